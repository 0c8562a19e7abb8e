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
    const QStringList items = SplitText(GetText(), QStringLiteral("\r\n"));
    const int left = SaturatedAdd(rect.left, ZoomLength(2, m_zoom));
    int y = SaturatedAdd(rect.top, ZoomLength(2, m_zoom));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString item = i == 0 ? WithoutLeadingWhiteSpace(items[i]) : items[i];
        const int x = SaturatedAdd(left, ZoomLength(12.0 * CountLeadingSpaces(item), m_zoom));
        // Rows keep their pitch; those below the bottom get an empty rectangle.
        const CRect row(x, y, rect.right, std::min(SaturatedAdd(y, rowHeight), rect.bottom));
        dc->DrawText(item, row, DT_SINGLELINE);
        y = SaturatedAdd(y, rowHeight);
    }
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
