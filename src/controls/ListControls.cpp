#include "controls/ListControls.h"

#include "controls/ControlPainting.h"
#include "controls/DrawingKit.h"
#include "platform/DC.h"
#include "platform/Numbers.h"

#include <cstdint>

namespace {

// from + (to - from) / parts, computed without overflow; it lies between the two.
int PartWay(int from, int to, int parts) {
    return static_cast<int>(from + (std::int64_t{to} - from) / parts);
}

} // namespace

void CDiagramListbox::DrawContent(CDC* dc, CRect rect) {
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);
    dc->SetBkMode(TRANSPARENT);

    const bool vertical = m_record.verticalScrollBar != 0;
    CRect textRect = rect;
    if (vertical) {
        textRect.right = SaturatedSub(textRect.right, 18);
    }
    SelectTextStyle(dc);
    const int margin = ZoomLength(2, m_zoom);
    textRect.DeflateRect(margin, margin);
    textRect.left = SaturatedAdd(textRect.left, margin);
    // One item per line, drawn whole: no wrapping, no centring.
    dc->DrawText(GetText(), textRect, DT_EDITCONTROL);

    if (vertical) {
        DrawVertScrollBar(dc, rect.left, rect.top, rect.right, rect.bottom, false, true);
    }
}

void CDiagramHScrollBar::DrawContent(CDC* dc, CRect rect) {
    DrawHorzScrollBar(dc, rect.left, rect.top, rect.right, rect.bottom, false, false);
}

void CDiagramVScrollBar::DrawContent(CDC* dc, CRect rect) {
    DrawVertScrollBar(dc, rect.left, rect.top, rect.right, rect.bottom, false, false);
}

void CDiagramSpin::DrawContent(CDC* dc, CRect rect) {
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);
    SelectTextStyle(dc);
    // The value stands right-aligned before the button column.
    const int inset = ZoomLength(4, m_zoom);
    const CRect valueRect(SaturatedAdd(rect.left, inset), rect.top,
                          SaturatedSub(SaturatedSub(rect.right, inset), ZoomLength(20, m_zoom)), rect.bottom);
    dc->DrawText(GetText(), valueRect, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    DrawSpinButtons(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void CDiagramSlider::DrawContent(CDC* dc, CRect rect) {
    SelectOutlineAndFill(dc);
    const int trackTop = SaturatedAdd(rect.top, ZoomLength(6, m_zoom));
    dc->Rectangle(rect.left, trackTop, rect.right, SaturatedAdd(trackTop, ZoomLength(4, m_zoom)));
    // The thumb always sits at a quarter of the length.
    const int thumbLeft = PartWay(rect.left, rect.right, 4);
    dc->Rectangle(thumbLeft, rect.top, SaturatedAdd(thumbLeft, ZoomLength(12, m_zoom)), rect.bottom);
}

void CDiagramVSlider::DrawContent(CDC* dc, CRect rect) {
    SelectOutlineAndFill(dc);
    const int trackLeft = SaturatedAdd(rect.left, ZoomLength(6, m_zoom));
    dc->Rectangle(trackLeft, rect.top, SaturatedAdd(trackLeft, ZoomLength(4, m_zoom)), rect.bottom);
    const int thumbTop = PartWay(rect.top, rect.bottom, 4);
    dc->Rectangle(rect.left, thumbTop, rect.right, SaturatedAdd(thumbTop, ZoomLength(12, m_zoom)));
}

void CDiagramProgressBar::DrawContent(CDC* dc, CRect rect) {
    SelectOutlineAndFill(dc);
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);

    // Blocks fill the first third; at a zoom too small for a pitch there are none.
    const std::int64_t pitch = ZoomLength(8, m_zoom);
    if (pitch <= 0) {
        return;
    }
    const std::int64_t blockWidth = ZoomLength(5, m_zoom);
    const std::int64_t limit = PartWay(rect.left, rect.right, 3);
    std::int64_t x = std::int64_t{rect.left} + ZoomLength(4, m_zoom);

    // A bar millions of pixels long would take ages block by block, so only the
    // blocks over the surface's own columns are drawn; the others cannot show.
    const std::int64_t firstColumn = dc->GetWindowOrg().x;
    const std::int64_t endColumn = firstColumn + dc->GetDeviceCaps(HORZRES);
    if (x + blockWidth < firstColumn) {
        x += (firstColumn - x - blockWidth + pitch - 1) / pitch * pitch;
    }
    for (; x + blockWidth <= limit && x < endColumn; x += pitch) {
        if (x + blockWidth < rect.right) {
            // Both edges lie between the bar's own edges, so they fit an int.
            DrawFramedBox(dc, false, static_cast<int>(x), rect.top, static_cast<int>(x + blockWidth),
                          rect.bottom);
        }
    }
}
