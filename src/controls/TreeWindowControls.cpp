#include "controls/TreeWindowControls.h"

#include "controls/ControlPainting.h"
#include "controls/DrawingKit.h"
#include "platform/DC.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cstdlib>

namespace {

QString WithoutLeadingWhiteSpace(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace()) {
        ++start;
    }
    return text.mid(start);
}

} // namespace

void CDiagramTree::DrawContent(CDC* dc, CRect rect) {
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);
    TakeSystemFont(dc);
    const int rowHeight = ZoomLength(std::abs(g_fontSlot->GetLogFont().lfHeight) + 4.0, m_zoom);
    dc->SetTextColor(0x000000);
    dc->SetBkMode(TRANSPARENT);

    // The outline shows by indentation only: one level per leading space. The
    // root is never indented, whatever its line starts with.
    const int left = SaturatedAdd(rect.left, ZoomLength(2, m_zoom));
    int y = SaturatedAdd(rect.top, ZoomLength(2, m_zoom));
    bool first = true;
    VisitItems(GetText(), QStringLiteral("\r\n"), [&](QStringView line) {
        // Rows keep their pitch and only move down: once one has no height
        // left above the bottom, none after it shows.
        const int bottom = std::min(SaturatedAdd(y, rowHeight), rect.bottom);
        if (NothingMoreShows(dc, CRect(rect.left, y, rect.right, bottom))) {
            return false;
        }
        const QString item = first ? WithoutLeadingWhiteSpace(line.toString()) : line.toString();
        first = false;
        const int x = SaturatedAdd(left, ZoomLength(12.0 * CountLeadingSpaces(item), m_zoom));
        dc->DrawText(item, CRect(x, y, rect.right, bottom), DT_SINGLELINE);
        y = SaturatedAdd(y, rowHeight);
        return true;
    });
}

void CDiagramWindow::DrawContent(CDC* dc, CRect rect) {
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);

    // The bars keep their 16 pixels at every zoom; the title bar follows the zoom.
    const int titleBottom = SaturatedAdd(rect.top, ZoomLength(20, m_zoom));
    const CRect client(rect.left, titleBottom, rect.right, rect.bottom);
    const bool horizontal = m_record.horizontalScrollBar != 0;
    const bool vertical = m_record.verticalScrollBar != 0;
    DrawEmbeddedScrollBars(dc, client, horizontal, vertical);

    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, titleBottom);
    SelectTextStyle(dc);
    CRect titleText(rect.left, rect.top, rect.right, titleBottom);
    titleText.DeflateRect(ZoomLength(3, m_zoom), ZoomLength(1, m_zoom));
    dc->DrawText(GetText(), titleText, DT_SINGLELINE);
}
