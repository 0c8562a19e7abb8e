#include "controls/ShapeControls.h"

#include "controls/ControlPainting.h"
#include "controls/DrawingKit.h"
#include "platform/DC.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <memory>

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kNoteYellow = 0x00FFFF;
// The wide pen keeps its width at every zoom.
constexpr int kWidePenWidth = 4;
constexpr int kNoteTextMargin = 2;

CRect WithinDrawingLimit(const CRect& rect) {
    const auto clamp = [](int v) { return ClampCoordinate(v, kPictureCoordinateLimit); };
    return CRect(clamp(rect.left), clamp(rect.top), clamp(rect.right), clamp(rect.bottom));
}

} // namespace

void CDiagramHLine::DrawContent(CDC* dc, CRect rect) {
    const CRect r = WithinDrawingLimit(rect);
    SelectOutlineAndFill(dc);
    // The bar stays in the middle rows of the 6-unit line at every zoom.
    dc->Rectangle(r.left, r.top + 3, r.right, r.top + 4);
}

void CDiagramVLine::DrawContent(CDC* dc, CRect rect) {
    const CRect r = WithinDrawingLimit(rect);
    SelectOutlineAndFill(dc);
    dc->Rectangle(r.left + 3, r.top, r.left + 4, r.bottom);
}

void CDiagramRectangle::DrawContent(CDC* dc, CRect rect) {
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);
}

void CDiagramRedX::DrawContent(CDC* dc, CRect rect) {
    const CRect r = WithinDrawingLimit(rect);
    SelectOutlineAndFill(dc);
    ReplaceAndSelect(dc, g_widePen, std::make_unique<CPen>(PS_SOLID, kWidePenWidth, kRed));
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right - 2, r.bottom - 2);
    dc->MoveTo(r.right - 2, r.top);
    dc->LineTo(r.left, r.bottom - 2);
    ReplaceAndSelect(dc, CurrentOutlinePenSlot(), std::make_unique<CPen>(PS_SOLID, KitLength(2), kBlack));
}

void CDiagramStickyNote::DrawContent(CDC* dc, CRect rect) {
    const CRect r = WithinDrawingLimit(rect);
    SelectOutlineAndFill(dc);
    ReplaceAndSelect(dc, g_fillBrush, std::make_unique<CBrush>(kNoteYellow));
    dc->Rectangle(r);

    TakeSystemFont(dc);
    dc->SetTextColor(kBlack);
    dc->SetBkMode(TRANSPARENT);
    CRect textRect = r;
    textRect.DeflateRect(kNoteTextMargin, kNoteTextMargin);
    // A note too small for any text shows only its colour.
    if (!GetText().isEmpty() && !textRect.IsRectEmpty()) {
        dc->DrawText(GetText(), textRect, DT_WORDBREAK | DT_EDITCONTROL);
    }

    // The next control must find the fill brush white again.
    ReplaceAndSelect(dc, g_fillBrush, std::make_unique<CBrush>(kWhite));
}
