/*
 * Paints the shared pieces of control pictures (framed boxes, scroll bars, spin and drop buttons,
 * triangles) with an outline pen and fill brush kept in per-thread slots, and splits and counts
 * separated list text. Lengths follow g_kitZoom through KitLength, and the box, bar and button
 * painters clamp their coordinates first. SelectOutlineAndFill builds a slot's object only when
 * the slot is empty, so an object stored there carries over to later pictures.
 */
#include "controls/DrawingKit.h"

#include "platform/DC.h"
#include "platform/Numbers.h"

#include <algorithm>

double g_kitZoom = 1.0;
// One outline pen is kept for zoom 1.0 and another for any other zoom; CurrentOutlinePenSlot picks
// between them by g_kitZoom.
thread_local std::unique_ptr<CPen> g_outlinePen;
thread_local std::unique_ptr<CPen> g_outlinePenZoomed;
thread_local std::unique_ptr<CBrush> g_fillBrush;
thread_local std::unique_ptr<CPen> g_widePen;
thread_local CFont* g_fontSlot = nullptr;

namespace {

// The three arrow offsets of the kit pictures: 4, 5 and 9 at g_kitZoom 1.0.
struct ArrowOffsets {
    int inset; // a
    int edge; // a + q
    int apex; // a + q + (q - 2a + 16) / 2
};

ArrowOffsets Arrow() {
    const int a = KitLength(4);
    const int q = KitLength(1);
    // At zoom 2.0: a = 8 and q = 2, so inset is 8, edge is 10, and apex is 10 + (2 - 16 + 16) / 2
    // = 11.
    return {a, a + q, a + q + (q - 2 * a + 16) / 2};
}

void ClampCoordinates(int& l, int& t, int& r, int& b) {
    for (int* v : {&l, &t, &r, &b}) {
        *v = ClampCoordinate(*v, kPictureCoordinateLimit);
    }
}

} // namespace

int KitLength(int length) {
    // Truncates toward zero: 4 at zoom 1.5 gives 6, and 1 at zoom 0.5 gives 0.
    return TruncToInt(length * g_kitZoom);
}

std::unique_ptr<CPen>& CurrentOutlinePenSlot() {
    return g_kitZoom == 1.0 ? g_outlinePen : g_outlinePenZoomed;
}

void SelectOutlineAndFill(CDC* dc) {
    std::unique_ptr<CPen>& pen = CurrentOutlinePenSlot();
    if (!pen) {
        pen = std::make_unique<CPen>(PS_SOLID, KitLength(2), 0x000000);
    }
    dc->SelectObject(pen.get());
    if (!g_fillBrush) {
        g_fillBrush = std::make_unique<CBrush>(0xFFFFFF);
    }
    dc->SelectObject(g_fillBrush.get());
}

void DrawTriangle(CDC* dc, int x1, int y1, int x2, int y2, int x3, int y3) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->LineTo(x3, y3);
    dc->LineTo(x1, y1);
}

void DrawFramedBox(CDC* dc, bool shadow, int l, int t, int r, int b) {
    ClampCoordinates(l, t, r, b);
    SelectOutlineAndFill(dc);
    dc->Rectangle(l, t, r, b);
    if (shadow) {
        // Fixed offsets: the shadow keeps its size at every zoom.
        dc->MoveTo(r + 1, b + 1);
        dc->LineTo(l + 3, b + 1);
        dc->MoveTo(r + 1, b + 1);
        dc->LineTo(r + 1, t + 4);
    }
}

void DrawHorzScrollBar(CDC* dc, int l, int t, int r, int b, bool corner, bool embedded) {
    ClampCoordinates(l, t, r, b);
    const int l0 = l;
    const int r0 = r;
    SelectOutlineAndFill(dc);
    if (embedded) {
        // An embedded bar is 16 high along the bottom; with the corner flag it also stops 16 short
        // of the right edge.
        t = b - 16;
        if (corner) {
            r -= 16;
        }
    }
    dc->Rectangle(l, t, r, b);

    // A short bar lets the two buttons meet; the right one takes the rest.
    const int h = b - t;
    const int d = (r0 - l0) - KitLength(4);
    int e = l + h;
    int c = r - h;
    // d comes from the unshortened width. A bar 30 wide and 16 high at zoom 1 gives d = 26 < 32,
    // so both buttons meet at l + 13.
    if (d < 2 * h) {
        e = l + d / 2;
        c = e;
    }
    DrawFramedBox(dc, false, l, t, e, b);
    DrawFramedBox(dc, false, c, t, r, b);
    if (!embedded) {
        // A free-standing bar gets one extra vertical line KitLength(16) past the left button.
        dc->MoveTo(e + KitLength(16), t);
        dc->LineTo(e + KitLength(16), b - KitLength(2));
    }
    const ArrowOffsets o = Arrow();
    DrawTriangle(dc, e - o.edge, t + o.inset, e - o.edge, b - o.edge, l + o.inset, b - o.apex);
    DrawTriangle(dc, c + o.inset, t + o.inset, c + o.inset, b - o.edge, r - o.edge, b - o.apex);
    SelectOutlineAndFill(dc);
}

void DrawVertScrollBar(CDC* dc, int l, int t, int r, int b, bool corner, bool embedded) {
    ClampCoordinates(l, t, r, b);
    const int t0 = t;
    const int b0 = b;
    SelectOutlineAndFill(dc);
    if (embedded) {
        l = r - 16;
        if (corner) {
            b -= 16;
        }
    }
    dc->Rectangle(l, t, r, b);

    // A short bar makes both buttons d / 2 high.
    const int w = r - l;
    int f = t + w;
    int bottomTop = std::max(b - w, t);
    int bottomEnd = b;
    const int d = (b0 - t0) - KitLength(4);
    // A bar 30 high and 16 wide at zoom 1 has d = 26 < 16 + 16, so the buttons span t to t + 13
    // and t + 13 to t + 26.
    if (d < (b - bottomTop) + w) {
        bottomTop = t + d / 2;
        f = bottomTop;
        bottomEnd = t + 2 * (d / 2);
    }
    DrawFramedBox(dc, false, l, t, r, f);
    DrawFramedBox(dc, false, l, bottomTop, r, bottomEnd);
    if (!embedded) {
        dc->MoveTo(l, f + KitLength(16));
        dc->LineTo(r - KitLength(2), f + KitLength(16));
    }
    const ArrowOffsets o = Arrow();
    DrawTriangle(dc, l + o.inset, f - o.edge, r - o.edge, f - o.edge, r - o.apex, t + o.inset);
    DrawTriangle(dc, l + o.inset, bottomTop + o.inset, r - o.edge, bottomTop + o.inset, r - o.apex,
                 b - o.edge);
    SelectOutlineAndFill(dc);
}

void DrawSpinButtons(CDC* dc, int l, int t, int r, int b) {
    ClampCoordinates(l, t, r, b);
    SelectOutlineAndFill(dc);
    const int w = KitLength(20);
    const int x = r - w;
    DrawFramedBox(dc, false, x, t, r, b);
    const int p = KitLength(2);
    const int q = KitLength(1);
    // At zoom 1 the up base is t + 8, the down base is b - 8, and the apex column is r - 2 - 1 -
    // (20 + 1 - 4) / 2 = r - 11.
    const int upBase = t - TruncToInt(-9 * g_kitZoom) - q;
    const int downBase = b - KitLength(9) + q;
    const int apexX = r - p - q - (w + q - 2 * p) / 2;
    DrawTriangle(dc, x + p, upBase, r - p - q, upBase, apexX, t + p);
    DrawTriangle(dc, x + p, downBase, r - p - q, downBase, apexX, b - p - q);
}

void DrawDropButton(CDC* dc, int l, int t, int r, int b) {
    ClampCoordinates(l, t, r, b);
    const int w = KitLength(20);
    const int x = r - w;
    DrawFramedBox(dc, false, x, t, r, b);
    const int a = KitLength(4);
    const int q = KitLength(1);
    // At zoom 1 the down arrow spans x + 4 to r - 5 at t + 4 and points at (r - 11, b - 5).
    DrawTriangle(dc, x + a, t + a, r - (a + q), t + a, r - (a + q) - (q + w - 2 * a) / 2, b - (a + q));
}

void TakeSystemFont(CDC* dc) {
    // Releasing the slot never destroys the stock font itself.
    g_fontSlot = static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT));
    dc->SelectObject(g_fontSlot);
}

QStringList SplitText(const QString& text, const QString& separator) {
    QStringList items;
    VisitItems(text, separator, [&items](QStringView item) {
        items << item.toString();
        return true;
    });
    return items;
}

void VisitItems(const QString& text, const QString& separator, const std::function<bool(QStringView)>& visit) {
    if (text.isEmpty()) {
        return;
    }
    // Empty text visits nothing; an empty or absent separator visits the whole text once.
    if (separator.isEmpty() || !text.contains(separator)) {
        visit(text);
        return;
    }
    qsizetype itemStart = 0;
    qsizetype from = 0;
    qsizetype position;
    while ((position = text.indexOf(separator, from)) != -1) {
        bool more = true;
        if (position > 0) {
            const QStringView item = QStringView(text).mid(itemStart, std::max<qsizetype>(0, position - itemStart));
            // An empty inner item becomes a lone blank, and a separator at the very start gives a
            // null view: "a,,b" visits "a", " ", "b". A false return stops the walk, and a
            // trailing separator adds no last item.
            more = visit(item.isEmpty() ? QStringView(u" ") : item);
        } else {
            more = visit(QStringView());
        }
        if (!more) {
            return;
        }
        itemStart = position + separator.size();
        // from moves one past the match start, so a multi-character separator can match
        // overlapping itself: "a---b" with "--" visits "a", " " (the max keeps that length at 0),
        // then "b".
        from = position + 1;
    }
    if (itemStart < text.size()) {
        visit(QStringView(text).mid(itemStart));
    }
}

int CountText(const QString& text, const QString& separator) {
    if (text.isEmpty() || separator.isEmpty()) {
        return 0;
    }
    int count = 0;
    qsizetype position = text.indexOf(separator);
    while (position != -1) {
        // Counts separators, not items, and overlapping ones are included: "aaa" holds "aa" twice.
        ++count;
        position = text.indexOf(separator, position + 1);
    }
    return count;
}

int CountLeadingSpaces(const QString& text) {
    int count = 0;
    // Only the plain blank counts; a tab ends the run.
    while (count < text.size() && text[count] == QLatin1Char(' ')) {
        ++count;
    }
    return count;
}
