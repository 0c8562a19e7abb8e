/*
 * Keeps the device-context state that every surface shares. Selecting an object records both the
 * object and a copy of its description, and later drawing reads the copy. GetDrawingState and
 * SetDrawingState move those copies between pictures without changing which objects are selected.
 * Setters return the old value. The virtual hooks let subclasses rebuild cached device objects
 * after the font, origin or scale changes.
 */
#include "platform/DC.h"

#include <cmath>

CDC::CDC() {
    // A fresh surface starts as a device context does: black pen, white brush,
    // the system font.
    SelectStockObject(BLACK_PEN);
    SelectStockObject(WHITE_BRUSH);
    // The font is set directly rather than through SelectObject, so OnFontChanged is not called
    // here; during construction only the base version would run anyway.
    m_fontObject = static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT));
    m_font = m_fontObject->GetLogFont();
}

CPen* CDC::SelectObject(CPen* pen) {
    CPen* previous = m_penObject;
    // A null object leaves the selection unchanged but still returns the current one.
    if (pen != nullptr) {
        m_penObject = pen;
        m_pen = pen->GetLogPen();
    }
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    CBrush* previous = m_brushObject;
    if (brush != nullptr) {
        m_brushObject = brush;
        m_brush = brush->GetLogBrush();
    }
    return previous;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* previous = m_fontObject;
    if (font != nullptr) {
        m_fontObject = font;
        m_font = font->GetLogFont();
        OnFontChanged();
    }
    return previous;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    switch (object->GetKind()) {
    case CGdiObject::Kind::Pen: return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::Brush: return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::Font: return SelectObject(static_cast<CFont*>(object));
    // A bitmap cannot be selected here: it returns null and changes nothing.
    case CGdiObject::Kind::Bitmap: return nullptr;
    }
    return nullptr;
}

CDC::DrawingState CDC::GetDrawingState() const {
    return {m_pen, m_brush, m_font, m_textColor, m_bkColor, m_bkMode, m_position};
}

void CDC::SetDrawingState(const DrawingState& state) {
    m_pen = state.pen;
    m_brush = state.brush;
    m_textColor = state.textColor;
    m_bkColor = state.bkColor;
    m_bkMode = state.bkMode;
    m_position = state.position;
    // Only a different font triggers OnFontChanged, so restoring an equal state costs no rebuild.
    if (!(m_font == state.font)) {
        m_font = state.font;
        OnFontChanged();
    }
}

CGdiObject* CDC::SelectStockObject(int id) {
    return SelectObject(CGdiObject::GetStockObject(id));
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF previous = m_textColor;
    // Only the low 24 bits are kept; any bits above the RGB value are dropped.
    m_textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF previous = m_bkColor;
    m_bkColor = color & 0xFFFFFF;
    return previous;
}

int CDC::SetBkMode(int mode) {
    const int previous = m_bkMode;
    // Any other mode is ignored, yet the old mode is still returned.
    if (mode == TRANSPARENT || mode == OPAQUE) {
        m_bkMode = mode;
    }
    return previous;
}

double CDC::SetWindowScale(double scale) {
    const double previous = m_windowScale;
    // A factor that is not a finite positive number would draw nowhere.
    m_windowScale = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
    OnWindowScaleChanged();
    return previous;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    const CPoint previous = m_windowOrg;
    m_windowOrg = {x, y};
    OnWindowOrgChanged();
    return previous;
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint previous = m_position;
    m_position = {x, y};
    return previous;
}

void CDC::LineTo(int x, int y) {
    const CPoint from = m_position;
    m_position = {x, y};
    DrawLine(from, m_position);
}
