#include "controls/TextControls.h"

#include "controls/ControlPainting.h"
#include "controls/DrawingKit.h"
#include "platform/DC.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kWhite = 0xFFFFFF;

// Takes the system font and returns its description, to derive a font from.
LOGFONT TakeSystemFontDescription(CDC* dc) {
    TakeSystemFont(dc);
    return g_fontSlot->GetLogFont();
}

LOGFONT UnderlinedSystemFont(CDC* dc) {
    LOGFONT lf = TakeSystemFontDescription(dc);
    lf.lfUnderline = true;
    return lf;
}

// Draws with a font made for this one picture, in the given colour on a
// transparent background. The system font and black text are selected again
// before the font is destroyed.
template <class Drawing> void DrawInFont(CDC* dc, const LOGFONT& description, COLORREF color, Drawing draw) {
    CFont font(description);
    dc->SelectObject(&font);
    dc->SetTextColor(color);
    dc->SetBkMode(TRANSPARENT);
    draw();
    TakeSystemFont(dc);
    dc->SetTextColor(kBlack);
}

} // namespace

// The title's font keeps its size at every zoom, as a page title would.
void CDiagramTitle::DrawContent(CDC* dc, CRect rect) {
    SelectOutlineAndFill(dc);
    LOGFONT lf = TakeSystemFontDescription(dc);
    lf.lfFaceName = QStringLiteral("Arial");
    lf.lfHeight = -24;
    lf.lfWidth = -12;
    DrawInFont(dc, lf, kBlack, [&] { dc->DrawText(GetText(), rect, DT_SINGLELINE); });
}

// Unlike the title, the link's font follows the zoom.
void CDiagramLink::DrawContent(CDC* dc, CRect rect) {
    SelectOutlineAndFill(dc);
    LOGFONT lf = UnderlinedSystemFont(dc);
    lf.lfHeight = TruncToInt(lf.lfHeight * GetZoom());
    lf.lfWidth = TruncToInt(lf.lfWidth * GetZoom());
    DrawInFont(dc, lf, kBlue, [&] { dc->DrawText(GetText(), rect, DT_SINGLELINE); });
}

// Captions side by side, 12 pixels apart, cut off at the right edge.
void CDiagramLinkBar::DrawContent(CDC* dc, CRect rect) {
    const CRect rc = WithinDrawingRange(rect);
    DrawInFont(dc, UnderlinedSystemFont(dc), kBlue, [&] {
        CRect box(rc.left + 2, rc.top + 2, rc.right - 2, SaturatedAdd(rc.top, SaturatedAdd(LineHeight(dc), 4)));
        VisitItems(GetText(), QStringLiteral(","), [&](QStringView item) {
            // The box only narrows, so nothing after an empty one would show.
            if (box.IsRectEmpty()) {
                return false;
            }
            const QString caption = TrimItem(item.toString());
            dc->DrawText(caption, box, DT_SINGLELINE);
            box.left = SaturatedAdd(box.left, SaturatedAdd(CaptionWidth(dc, caption, box.Width()), 12));
            return true;
        });
    });    // Nothing here is framed, but the next picture expects the kit's pen and brush.
    SelectOutlineAndFill(dc);
}

// One caption per line, each a text height plus 6 pixels below the last.
void CDiagramVLinkBar::DrawContent(CDC* dc, CRect rect) {
    const CRect rc = WithinDrawingRange(rect);
    DrawInFont(dc, UnderlinedSystemFont(dc), kBlue, [&] {
        const int lineHeight = LineHeight(dc);
        int y = rc.top + 2;
        VisitItems(GetText(), QStringLiteral("\r\n"), [&](QStringView item) {
            const CRect box(rc.left + 2, y, rc.right, rc.bottom - 2);
            // The box only shrinks, so nothing after an empty one would show.
            if (box.IsRectEmpty()) {
                return false;
            }
            const QString caption = TrimItem(item.toString());
            dc->DrawText(caption, box, DT_SINGLELINE);
            y = std::min(SaturatedAdd(y, SaturatedAdd(lineHeight, 6)), rc.bottom);
            return true;
        });
    });    SelectOutlineAndFill(dc);
}

// A rounded balloon whose top 6 pixels hold the pointer at its top-left.
void CDiagramTooltip::DrawContent(CDC* dc, CRect rect) {
    const CRect rc = WithinDrawingRange(rect);
    const int l = rc.left;
    const int t = rc.top;
    SelectOutlineAndFill(dc);
    TakeSystemFont(dc);
    dc->SetTextColor(kBlack);
    dc->RoundRect(l, t + 6, rc.right, rc.bottom, 6, 6);

    // Open the border where the pointer joins the balloon, then draw the pointer.
    ReplaceOutlinePen(dc, kWhite);
    dc->MoveTo(l + 12, t + 6);
    dc->LineTo(l + 20, t + 6);
    ReplaceOutlinePen(dc, kBlack);
    dc->MoveTo(l + 12, t + 6);
    dc->LineTo(l + 10, t);
    dc->LineTo(l + 20, t + 6);

    // Opaque, so the text stays legible over whatever the balloon covers.
    if (!GetText().isEmpty()) {
        dc->SetBkMode(OPAQUE);
        const CRect box(l + 2, t + 8, rc.right - 2, rc.bottom - 2);
        if (!box.IsRectEmpty()) {
            dc->DrawText(GetText(), box, DT_WORDBREAK | DT_EDITCONTROL);
        }
    }
}
