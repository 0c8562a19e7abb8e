#include "controls/NavigationControls.h"

#include "controls/ControlPainting.h"
#include "controls/DrawingKit.h"
#include "platform/DC.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kComma = QStringLiteral(",");

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void CDiagramMenuBar::DrawContent(CDC* dc, CRect rect) {
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);
    SelectTextStyle(dc);
    CRect itemRect = rect;
    const int margin = ZoomLength(2, m_zoom);
    itemRect.DeflateRect(margin, margin);
    // The captions keep their size, but their spacing follows the zoom. The
    // room only narrows, so nothing after an empty one would show.
    VisitItems(GetText(), kComma, [&](QStringView item) {
        if (NothingMoreShows(dc, itemRect)) {
            return false;
        }
        const QString caption = TrimItem(item.toString());
        dc->DrawText(caption, itemRect, DT_SINGLELINE | DT_VCENTER);
        const int width = CaptionWidth(dc, caption, UnzoomedRoom(itemRect.Width(), m_zoom));
        itemRect.left = SaturatedAdd(itemRect.left, ZoomLength(width + 12.0, m_zoom));
        return true;
    });
}

void CDiagramPopupMenu::DrawContent(CDC* dc, CRect rect) {
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);
    dc->SetBkMode(TRANSPARENT);
    SelectTextStyle(dc);

    const int x = SaturatedAdd(rect.left, ZoomLength(3, m_zoom));
    const int lineHeight = LineHeight(dc);
    int y = rect.top;
    VisitItems(GetText(), kLineBreak, [&](QStringView item) {
        // Rows only move down, and those that reach the bottom are squeezed
        // to nothing there.
        if (y >= rect.bottom && !dc->KeepsHiddenDrawing()) {
            return false;
        }
        const bool separator = item == u"-";

        y = SaturatedAdd(y, ZoomLength(2, m_zoom));
        if (separator) {
            y = SaturatedAdd(y, ZoomLength(4, m_zoom));
        }
        // Rows past the bottom are squeezed to nothing at the bottom edge.
        y = std::min(y, rect.bottom);

        const QString caption = separator ? QString() : item.toString();
        const int width =
            separator ? 0 : CaptionWidth(dc, caption, UnzoomedRoom(SaturatedSub(rect.right, x), m_zoom));
        const int right = separator ? SaturatedSub(rect.right, ZoomLength(3, m_zoom))
                                    : SaturatedAdd(x, ZoomLength(width + 12.0, m_zoom));
        const int rowHeight = separator ? ZoomLength(1, m_zoom) : ZoomLength(lineHeight + 4.0, m_zoom);
        const CRect row(x, y, std::min(right, rect.right), std::min(SaturatedAdd(y, rowHeight), rect.bottom));
        if (separator) {
            dc->Rectangle(row); // a thin bar in the outline pen and fill brush
        } else {
            dc->DrawText(caption, row, DT_SINGLELINE);
        }
        y = SaturatedAdd(y, separator ? ZoomLength(4, m_zoom) : rowHeight);
        return true;
    });
}

void CDiagramToolBar::DrawContent(CDC* dc, CRect rect) {
    SelectOutlineAndFill(dc);
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);

    // Up to ten empty buttons, as many as fit; the text is not shown.
    const int inset = ZoomLength(3, m_zoom);
    const int buttonWidth = ZoomLength(22, m_zoom);
    const int top = SaturatedAdd(rect.top, inset);
    const int bottom = SaturatedSub(rect.bottom, inset);
    const int end = SaturatedSub(rect.right, 3);
    int x = SaturatedAdd(rect.left, inset);
    for (int button = 0; button < 10; ++button) {
        const int right = SaturatedAdd(x, buttonWidth);
        if (right < end) {
            DrawFramedBox(dc, false, x, top, right, bottom);
        }
        x = SaturatedAdd(x, ZoomLength(24, m_zoom));
    }
}

void CDiagramTabs::DrawContent(CDC* dc, CRect rect) {
    const int stripHeight = ZoomLength(20, m_zoom);
    DrawFramedBox(dc, false, rect.left, SaturatedAdd(rect.top, stripHeight), rect.right, rect.bottom);
    SelectTextStyle(dc);

    // Tabs reach one pixel into the page frame and overlap their neighbour by one.
    const int stripBottom = SaturatedAdd(SaturatedAdd(rect.top, stripHeight), ZoomLength(1, m_zoom));
    const int captionInsetX = ZoomLength(4, m_zoom);
    const int captionInsetY = ZoomLength(2, m_zoom);
    int x = SaturatedAdd(rect.left, ZoomLength(6, m_zoom));
    VisitItems(GetText(), kComma, [&](QStringView item) {
        // Once the tabs reach the right edge, the rest have no width.
        if (x == rect.right && NothingMoreShows(dc, CRect(x, rect.top, x, stripBottom))) {
            return false;
        }
        const QString caption = TrimItem(item.toString());
        const int width = CaptionWidth(dc, caption, UnzoomedRoom(SaturatedSub(rect.right, x), m_zoom));
        const CRect tab(x, rect.top, std::min(SaturatedAdd(x, ZoomLength(width + 17.0, m_zoom)), rect.right),
                        stripBottom);
        dc->Rectangle(tab);
        CRect captionRect = tab;
        captionRect.DeflateRect(captionInsetX, captionInsetY);
        dc->DrawText(caption, captionRect, DT_SINGLELINE | DT_VCENTER);
        x = std::min(SaturatedAdd(x, ZoomLength(width + 16.0, m_zoom)), rect.right);
        return true;
    });
}

void CDiagramAccordion::DrawContent(CDC* dc, CRect rect) {
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);
    dc->SetBkMode(TRANSPARENT);
    SelectTextStyle(dc);

    // The first item is the open section at the top; the others are closed
    // headers stacked at the bottom, their borders overlapping by one pixel.
    // Headers that find no room are squeezed to nothing just below the open
    // section.
    const QString text = GetText();
    std::int64_t count = 0;
    VisitItems(text, kLineBreak, [&count](QStringView) { return ++count > 0; });
    const std::int64_t height = LineHeight(dc);
    int firstBottom = rect.bottom;
    std::int64_t i = 0;
    VisitItems(text, kLineBreak, [&](QStringView item) {
        CRect header = rect;
        if (i == 0) {
            header.bottom = ClampToInt(std::min<std::int64_t>(rect.top + height + 6, rect.bottom));
            firstBottom = header.bottom;
        } else {
            const std::int64_t floor = std::int64_t{firstBottom} - 1;
            const std::int64_t bottom = std::max<std::int64_t>(rect.bottom - (height + 6) * (count - 1 - i), floor);
            header.bottom = ClampToInt(bottom);
            header.top = ClampToInt(std::max(bottom - height - 7, floor));
            if (NothingMoreShows(dc, header)) {
                ++i;
                return true;
            }
        }
        dc->Rectangle(header);
        CRect textRect = header;
        textRect.DeflateRect(2, 2);
        dc->DrawText(item.toString(), textRect, DT_SINGLELINE);
        ++i;
        return true;
    });
}

void CDiagramBreadcrumb::DrawContent(CDC* dc, CRect rect) {
    TakeSystemFont(dc);
    LOGFONT description = g_fontSlot->GetLogFont();
    description.lfUnderline = true;
    CFont linkFont(description);
    dc->SelectObject(&linkFont);
    dc->SetTextColor(0xFF0000);
    dc->SetBkMode(TRANSPARENT);

    const QString separator = QStringLiteral(">");
    const int lineHeight = LineHeight(dc);
    CRect itemRect(rect.left, rect.top, rect.right, SaturatedAdd(SaturatedAdd(rect.top, lineHeight), 6));
    itemRect.DeflateRect(2, 2);

    // Every item but the last is a link followed by ">"; the last is where
    // the user is. An item is known not to be the last once the next comes.
    std::optional<QString> previous;
    VisitItems(GetText(), kComma, [&](QStringView item) {
        if (previous) {
            // The room only narrows: once it is gone, nothing after shows.
            if (NothingMoreShows(dc, itemRect)) {
                previous.reset();
                return false;
            }
            dc->SelectObject(&linkFont);
            dc->SetTextColor(0xFF0000);
            dc->DrawText(*previous, itemRect, DT_SINGLELINE);
            itemRect.left =
                SaturatedAdd(itemRect.left, SaturatedAdd(CaptionWidth(dc, *previous, itemRect.Width()), 6));
            TakeSystemFont(dc);
            dc->SetTextColor(0x000000);
            dc->DrawText(separator, itemRect, DT_SINGLELINE);
            itemRect.left = SaturatedAdd(itemRect.left, SaturatedAdd(dc->GetTextExtent(separator).cx, 6));
        }
        previous = TrimItem(item.toString());
        return true;
    });
    if (previous) {
        TakeSystemFont(dc);
        dc->SetTextColor(0x000000);
        dc->DrawText(*previous, itemRect, DT_SINGLELINE);
    }

    // The link font dies with this function, so it must not stay selected.
    TakeSystemFont(dc);
    dc->SetTextColor(0x000000);
    // Nothing here is framed, but the next picture expects the kit's pen and brush.
    SelectOutlineAndFill(dc);
}
