#include "controls/FormControls.h"

#include "controls/ControlPainting.h"
#include "controls/DrawingKit.h"
#include "platform/DC.h"
#include "platform/Numbers.h"

#include <cstdlib>

namespace {

} // namespace

void CDiagramButton::DrawContent(CDC* dc, CRect rect) {
    // The face gives up room at the right and bottom for its shadow.
    const int shadow = ZoomLength(2, m_zoom);
    const CRect face(rect.left, rect.top, SaturatedSub(rect.right, shadow),
                     SaturatedSub(rect.bottom, shadow));
    DrawFramedBox(dc, true, face.left, face.top, face.right, face.bottom);
    SelectTextStyle(dc);
    dc->DrawText(GetText(), face, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void CDiagramStatic::DrawContent(CDC* dc, CRect rect) {
    SelectOutlineAndFill(dc);
    SelectTextStyle(dc);
    dc->DrawText(GetText(), rect, DT_WORDBREAK | DT_EDITCONTROL);
}

void CDiagramEdit::DrawContent(CDC* dc, CRect rect) {
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);
    SelectTextStyle(dc);

    const bool horizontal = m_record.horizontalScrollBar != 0;
    const bool vertical = m_record.verticalScrollBar != 0;
    // The text margin follows the zoom; the bars themselves keep their 16 pixels.
    CRect textRect = rect;
    if (horizontal) {
        textRect.bottom = SaturatedSub(textRect.bottom, ZoomLength(20, m_zoom));
    }
    if (vertical) {
        textRect.right = SaturatedSub(textRect.right, ZoomLength(20, m_zoom));
    }
    const int margin = ZoomLength(2, m_zoom);
    textRect.DeflateRect(margin, margin);
    dc->DrawText(GetText(), textRect, DT_WORDBREAK | DT_EDITCONTROL);

    DrawEmbeddedScrollBars(dc, rect, horizontal, vertical);
}

void CDiagramCheckbox::DrawContent(CDC* dc, CRect rect) {
    SelectOutlineAndFill(dc);
    const int square = ZoomLength(12, m_zoom);
    dc->Rectangle(rect.left, rect.top, SaturatedAdd(rect.left, square), SaturatedAdd(rect.top, square));

    dc->SetBkMode(TRANSPARENT);
    TakeSystemFont(dc);
    dc->SetTextColor(0x000000);
    // Starting a little above the top lines the caption up with the square.
    const CRect textRect(SaturatedAdd(rect.left, ZoomLength(18, m_zoom)), SaturatedSub(rect.top, 2), rect.right,
                         rect.bottom);
    dc->DrawText(GetText(), textRect, DT_WORDBREAK);
}

void CDiagramRadiobutton::DrawContent(CDC* dc, CRect rect) {
    SelectOutlineAndFill(dc);
    TakeSystemFont(dc);
    dc->SetTextColor(0x000000);
    const int circle = ZoomLength(13, m_zoom);
    dc->Ellipse(rect.left, rect.top, SaturatedAdd(rect.left, circle), SaturatedAdd(rect.top, circle));

    dc->SetBkMode(TRANSPARENT);
    const CRect textRect(SaturatedAdd(rect.left, ZoomLength(18, m_zoom)), rect.top, rect.right, rect.bottom);
    dc->DrawText(GetText(), textRect, DT_WORDBREAK);
}

void CDiagramCombobox::DrawContent(CDC* dc, CRect rect) {
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);
    SelectTextStyle(dc);
    // The text may run under the drop button, which is drawn over it.
    const CRect textRect(SaturatedAdd(rect.left, ZoomLength(4, m_zoom)), rect.top, rect.right, rect.bottom);
    dc->DrawText(GetText(), textRect, DT_SINGLELINE | DT_VCENTER);
    DrawDropButton(dc, rect.left, rect.top, rect.right, rect.bottom);
    dc->SelectStockObject(DEFAULT_GUI_FONT);
}

void CDiagramGroupbox::DrawContent(CDC* dc, CRect rect) {
    SelectOutlineAndFill(dc);
    TakeSystemFont(dc);
    dc->SetTextColor(0x000000);

    // The frame starts half a text line below the top, so the caption sits on it.
    const int halfLine = ZoomLength(std::abs(SystemFontDescription().lfHeight), m_zoom) / 2;
    DrawFramedBox(dc, false, rect.left, SaturatedAdd(rect.top, halfLine), rect.right, rect.bottom);
    if (GetText().isEmpty()) {
        return;
    }

    // An opaque background hides the frame line behind the caption.
    dc->SetBkMode(OPAQUE);
    const int inset = ZoomLength(2, m_zoom);
    const CRect captionRect(SaturatedAdd(SaturatedAdd(rect.left, inset), halfLine), rect.top,
                            SaturatedSub(rect.right, inset), rect.bottom);
    dc->DrawText(QStringLiteral(" ") + GetText() + QStringLiteral(" "), captionRect, DT_SINGLELINE);
}
