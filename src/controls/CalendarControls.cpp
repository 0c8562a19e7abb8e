#include "controls/CalendarControls.h"

#include "controls/ControlPainting.h"
#include "controls/DrawingKit.h"
#include "platform/DC.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace {

constexpr unsigned kCentred = DT_SINGLELINE | DT_CENTER | DT_VCENTER;

// The calendar always shows February 2010, which starts on a Monday: a row of
// weekday initials, then the 28 days.
QString DayCellText(int row, int column) {
    if (row == 0) {
        static const char* const initials[] = {"S", "M", "T", "W", "T", "F", "S"};
        return QString::fromLatin1(initials[column]);
    }
    const int day = 7 * (row - 1) + column;
    return day >= 1 && day <= 28 ? QString::number(day) : QString();
}

// Six rows of seven cells under the title bar. The seventh column may end up
// to two pixels past the right edge, as the rounding gives it.
void DrawDayGrid(CDC* dc, const CRect& rc) {
    const int left = rc.left + 2;
    const int top = rc.top + 22;
    const long long height = static_cast<long long>(rc.bottom) - rc.top - 24;
    const int columnWidth = (rc.right - rc.left) / 7;
    for (int row = 0; row < 6; ++row) {
        const int rowTop = top + static_cast<int>(row * height / 6);
        const int rowBottom = rowTop + static_cast<int>(height / 6);
        for (int column = 0; column < 7; ++column) {
            const QString text = DayCellText(row, column);
            if (!text.isEmpty()) {
                DrawTextIfRoom(
                    dc, text,
                    CRect(left + column * columnWidth, rowTop, left + (column + 1) * columnWidth, rowBottom),
                    kCentred);
            }
        }
    }
}

} // namespace

// The calendar keeps its pixel sizes at every zoom, and draws with whatever
// font and text colour the surface holds.
void CDiagramCalendar::DrawContent(CDC* dc, CRect rect) {
    const CRect rc = WithinDrawingRange(rect);
    DrawFramedBox(dc, false, rc.left, rc.top, rc.right, rc.bottom);
    dc->Rectangle(rc.left, rc.top, rc.right, rc.top + 20);
    DrawTextIfRoom(dc, QStringLiteral("<"), CRect(rc.left + 4, rc.top + 2, rc.left + 16, rc.top + 18),
                    DT_SINGLELINE);
    DrawTextIfRoom(dc, QStringLiteral(">"), CRect(rc.right - 14, rc.top + 2, rc.right - 4, rc.top + 18),
                    DT_SINGLELINE);
    DrawTextIfRoom(dc, QStringLiteral("Feb 2010"),
                    CRect(rc.left + 20, rc.top + 2, rc.right - 19, rc.top + 18), kCentred);
    DrawDayGrid(dc, rc);
}

void CDiagramDatePicker::DrawContent(CDC* dc, CRect rect) {
    const CRect rc = WithinDrawingRange(rect);
    const int l = rc.left;
    const int t = rc.top;
    const int r = rc.right;
    const int b = rc.bottom;
    DrawFramedBox(dc, false, l, t, r, b);

    // The text runs under the button, which is drawn over it.
    TakeSystemFont(dc);
    dc->SetTextColor(0x000000);
    dc->SetBkMode(TRANSPARENT);
    DrawTextIfRoom(dc, GetText(), CRect(SaturatedAdd(l, TruncToInt(4 * GetZoom())), t, r, b),
                    DT_SINGLELINE | DT_VCENTER);

    // The button with a small month pattern, in fixed pixels.
    dc->Rectangle(r - 20, t, r, b);
    dc->MoveTo(r - 20, t + 6);
    dc->LineTo(r - 1, t + 6);
    for (const int y : {t + 6, t + 10, t + 14, t + 18}) {
        dc->MoveTo(r - 20, y);
        dc->LineTo(r - 1, y);
    }
    for (const int x : {r - 20, r - 16, r - 12, r - 8, r - 4}) {
        dc->MoveTo(x, t + 6);
        dc->LineTo(x, b - 1);
    }
}
