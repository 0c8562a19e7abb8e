#include "controls/TreeWindowControls.h"

#include "controls/DrawingKit.h"
#include "platform/DC.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A control length that follows the zoom: trunc(length x zoom).
int Zoomed(double length, double zoom) {
    return TruncToInt(length * zoom);
}

// Black text in the system font, without a background box.
void SelectTextStyle(CDC* dc) {
    TakeSystemFont(dc);
    dc->SetTextColor(0x000000);
    dc->SetBkMode(TRANSPARENT);
}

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
    const int rowHeight = Zoomed(std::abs(g_fontSlot->GetLogFont().lfHeight) + 4.0, m_zoom);
    dc->SetTextColor(0x000000);
    dc->SetBkMode(TRANSPARENT);

    // The outline shows by indentation only: one level per leading space. The
    // root is never indented, whatever its line starts with.
    const QStringList items = SplitText(GetText(), QStringLiteral("\r\n"));
    const int left = SaturatedAdd(rect.left, Zoomed(2, m_zoom));
    int y = SaturatedAdd(rect.top, Zoomed(2, m_zoom));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString item = i == 0 ? WithoutLeadingWhiteSpace(items[i]) : items[i];
        const int x = SaturatedAdd(left, Zoomed(12.0 * CountLeadingSpaces(item), m_zoom));
        // Rows keep their pitch; those below the bottom get an empty rectangle.
        const CRect row(x, y, rect.right, std::min(SaturatedAdd(y, rowHeight), rect.bottom));
        dc->DrawText(item, row, DT_SINGLELINE);
        y = SaturatedAdd(y, rowHeight);
    }
}

void CDiagramWindow::DrawContent(CDC* dc, CRect rect) {
    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, rect.bottom);

    // The bars keep their 16 pixels at every zoom; the title bar follows the zoom.
    const int titleBottom = SaturatedAdd(rect.top, Zoomed(20, m_zoom));
    const CRect client(rect.left, titleBottom, rect.right, rect.bottom);
    const bool horizontal = m_record.horizontalScrollBar != 0;
    const bool vertical = m_record.verticalScrollBar != 0;
    const bool corner = horizontal && vertical;
    if (horizontal) {
        DrawHorzScrollBar(dc, client.left, client.top, client.right, client.bottom, corner, true);
    }
    if (vertical) {
        DrawVertScrollBar(dc, client.left, client.top, client.right, client.bottom, corner, true);
    }

    DrawFramedBox(dc, false, rect.left, rect.top, rect.right, titleBottom);
    SelectTextStyle(dc);
    CRect titleText(rect.left, rect.top, rect.right, titleBottom);
    titleText.DeflateRect(Zoomed(3, m_zoom), Zoomed(1, m_zoom));
    dc->DrawText(GetText(), titleText, DT_SINGLELINE);
}
