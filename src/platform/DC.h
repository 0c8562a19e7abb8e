#pragma once

#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Pen.h"

#include <QString>

class CIcon;

// Text flags of DrawText.
enum DrawTextFlags : unsigned {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EDITCONTROL = 0x2000,
};

// Indexes of GetDeviceCaps.
enum DeviceCapsIndex { HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };

// The drawing surface every picture goes to. It keeps the selection state
// (pen, brush, font, text colour, background mode, window origin and current
// position) the way a device context does; the implementations only turn the
// primitives into pixels or log lines. Coordinates are logical: the window
// origin is subtracted before they reach the device.
class CDC {
public:
    CDC();
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Selecting returns the object selected before (null if it was none).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int id);

    // What one picture leaves on the surface for the next: the attributes of
    // the selected pen, brush and font, the text colours, the background
    // mode and the current position (not the window origin).
    struct DrawingState {
        LOGPEN pen;
        LOGBRUSH brush;
        LOGFONT font;
        COLORREF textColor = 0;
        COLORREF bkColor = 0;
        int bkMode = 0;
        CPoint position;
    };
    DrawingState GetDrawingState() const;
    // Takes on the attributes of `state`; the selected objects stay as they are.
    void SetDrawingState(const DrawingState& state);

    CPen* GetCurrentPen() const { return m_penObject; }
    CBrush* GetCurrentBrush() const { return m_brushObject; }
    CFont* GetCurrentFont() const { return m_fontObject; }
    const LOGPEN& GetPenState() const { return m_pen; }
    const LOGBRUSH& GetBrushState() const { return m_brush; }
    const LOGFONT& GetFontState() const { return m_font; }

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }

    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint origin) { return SetWindowOrg(origin.x, origin.y); }
    CPoint GetWindowOrg() const { return m_windowOrg; }
    // Pictures drawn from now on are scaled by this factor about the page's
    // origin, before the window origin shifts them: a point p lands on
    // p * scale - window origin. Pen widths, fonts and every length scale
    // with it. 1.0 draws as passed.
    double SetWindowScale(double scale);
    double GetWindowScale() const { return m_windowScale; }
    // Text whose lines would be lower than this many device pixels is left
    // out: zoomed far out no text is legible, and laying it out would cost
    // most of the picture. 0, the default, draws all text.
    void SetSmallestTextLine(double pixels) { m_smallestTextLine = pixels; }
    double GetSmallestTextLine() const { return m_smallestTextLine; }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_position; }
    // A line in the current pen from the current position; its end becomes current.
    void LineTo(int x, int y);
    void LineTo(CPoint p) { LineTo(p.x, p.y); }

    virtual void Rectangle(int l, int t, int r, int b) = 0;
    void Rectangle(const CRect& rc) { Rectangle(rc.left, rc.top, rc.right, rc.bottom); }
    virtual void Ellipse(int l, int t, int r, int b) = 0;
    void Ellipse(const CRect& rc) { Ellipse(rc.left, rc.top, rc.right, rc.bottom); }
    virtual void RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight) = 0;
    // Counter-clockwise from the radial through (x1, y1) to the one through (x2, y2).
    virtual void Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) = 0;
    virtual void Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) = 0;
    virtual void FillSolidRect(const CRect& rc, COLORREF color) = 0;
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
        FillSolidRect(CRect(x, y, SaturatedAdd(x, cx), SaturatedAdd(y, cy)), color);
    }
    // A dotted frame drawn by inversion: drawing it twice erases it.
    virtual void DrawFocusRect(const CRect& rc) = 0;
    // Draws text clipped to the rectangle; returns the height of the text drawn.
    virtual int DrawText(const QString& text, const CRect& rc, unsigned flags) = 0;
    virtual CSize GetTextExtent(const QString& text) const = 0;
    // DrawIconEx: a cx x cy picture at (x, y).
    virtual void DrawIcon(int x, int y, const CIcon& icon, int cx = 16, int cy = 16) = 0;
    virtual int GetDeviceCaps(int index) const = 0;
    // Whether the surface wants primitives that cannot show anything (in an
    // empty rectangle). A real surface does not, so a picture may stop laying
    // out items once they no longer fit; a recording surface keeps them all.
    virtual bool KeepsHiddenDrawing() const { return false; }

protected:
    virtual void DrawLine(CPoint from, CPoint to) = 0;
    // Lets a surface that caches device objects rebuild them.
    virtual void OnFontChanged() {}
    virtual void OnWindowOrgChanged() {}
    virtual void OnWindowScaleChanged() {}

private:
    CPen* m_penObject = nullptr;
    CBrush* m_brushObject = nullptr;
    CFont* m_fontObject = nullptr;
    LOGPEN m_pen;
    LOGBRUSH m_brush;
    LOGFONT m_font;
    COLORREF m_textColor = 0x000000;
    COLORREF m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    CPoint m_windowOrg;
    double m_windowScale = 1.0;
    double m_smallestTextLine = 0.0;
    CPoint m_position;
};
