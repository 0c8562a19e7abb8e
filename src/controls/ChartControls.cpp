#include "controls/ChartControls.h"

#include "controls/ControlPainting.h"
#include "controls/DrawingKit.h"
#include "platform/DC.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

// numerator/denominator of a length, multiplied first, truncated toward zero.
int Share(int length, int numerator, int denominator) {
    return static_cast<int>(static_cast<long long>(length) * numerator / denominator);
}

void DrawAxes(CDC* dc, const CRect& rc) {
    dc->MoveTo(rc.left, rc.top);
    dc->LineTo(rc.left, rc.bottom);
    dc->MoveTo(rc.right, rc.bottom);
    dc->LineTo(rc.left, rc.bottom);
}

struct ColouredBox {
    COLORREF color;
    CRect box;
};

void DrawColouredBoxes(CDC* dc, std::initializer_list<ColouredBox> boxes) {
    for (const ColouredBox& shape : boxes) {
        ReplaceFillBrush(dc, shape.color);
        dc->Rectangle(shape.box);
    }
    ReplaceFillBrush(dc, kWhite);
}

void DrawSeries(CDC* dc, COLORREF color, std::initializer_list<CPoint> points) {
    ReplaceOutlinePen(dc, color);
    const CPoint* point = points.begin();
    dc->MoveTo(*point);
    while (++point != points.end()) {
        dc->LineTo(*point);
    }
}

} // namespace

void CDiagramLineChart::DrawContent(CDC* dc, CRect rect) {
    const CRect rc = WithinDrawingRange(rect);
    const int l = rc.left;
    const int t = rc.top;
    const int w = rc.Width();
    const int h = rc.Height();
    SelectOutlineAndFill(dc);
    DrawAxes(dc, rc);
    DrawSeries(dc, kRed,
               {{l + 1, t + Share(h, 1, 3)},
                {l + Share(w, 1, 3), t + Share(h, 2, 3)},
                {l + Share(w, 2, 3), t + Share(h, 1, 3)},
                {rc.right - 1, t + Share(h, 3, 5)}});
    DrawSeries(dc, kBlue,
               {{l + 1, t + Share(h, 4, 5)},
                {l + Share(w, 1, 3), t + Share(h, 1, 3)},
                {l + Share(w, 2, 3), t + Share(h, 2, 3)},
                {rc.right - 1, t + Share(h, 1, 5)}});
    DrawSeries(dc, kGreen,
               {{l + 1, rc.bottom - 2},
                {l + Share(w, 1, 4), t + Share(h, 4, 5)},
                {l + Share(w, 1, 2), t + Share(h, 3, 4)},
                {l + Share(w, 3, 4), t + Share(h, 9, 10)},
                {rc.right - 1, t + Share(h, 1, 4)}});
    ReplaceOutlinePen(dc, kBlack);
}

// Three bars from the vertical axis, each overlapping the one above by a pixel.
void CDiagramBarChart::DrawContent(CDC* dc, CRect rect) {
    const CRect rc = WithinDrawingRange(rect);
    const int l = rc.left;
    const int w = rc.Width();
    const int barHeight = rc.Height() / 5;
    const int top1 = rc.top + Share(rc.Height(), 2, 5);
    const int top2 = top1 + barHeight - 1;
    const int top3 = top2 + barHeight - 1;
    SelectOutlineAndFill(dc);
    DrawAxes(dc, rc);
    DrawColouredBoxes(dc, {{kRed, CRect(l, top1, l + Share(w, 2, 5), top1 + barHeight)},
                           {kGreen, CRect(l, top2, l + Share(w, 4, 5), top2 + barHeight)},
                           {kBlue, CRect(l, top3, l + Share(w, 3, 5), top3 + barHeight)}});
}

// Three columns on the bottom edge, each overlapping its left neighbour by a pixel.
void CDiagramColumnChart::DrawContent(CDC* dc, CRect rect) {
    const CRect rc = WithinDrawingRange(rect);
    const int t = rc.top;
    const int h = rc.Height();
    const int columnWidth = rc.Width() / 5;
    const int left1 = rc.left;
    const int left2 = left1 + columnWidth - 1;
    const int left3 = left2 + columnWidth - 1;
    SelectOutlineAndFill(dc);
    DrawAxes(dc, rc);
    DrawColouredBoxes(dc, {{kRed, CRect(left1, t + Share(h, 3, 5), left1 + columnWidth, rc.bottom)},
                           {kGreen, CRect(left2, t + h / 5, left2 + columnWidth, rc.bottom)},
                           {kBlue, CRect(left3, t + Share(h, 2, 5), left3 + columnWidth, rc.bottom)}});
}

namespace {

// The largest square that fits the rectangle, centred along its longer side.
CRect PieSquare(const CRect& rc) {
    const int w = rc.Width();
    const int h = rc.Height();
    const int side = std::min(w, h);
    CRect square = rc;
    if (w > h) {
        square.left = rc.left + (w - side) / 2;
        square.right = square.left + side;
    }
    if (h > w) {
        square.top = rc.top + (h - side) / 2;
        square.bottom = square.top + side;
    }
    return square;
}

} // namespace

// Red, green and blue sectors, counter-clockwise from the top of the circle.
void CDiagramPieChart::DrawContent(CDC* dc, CRect rect) {
    const CRect square = PieSquare(WithinDrawingRange(rect));
    const double radius = std::min(square.Width(), square.Height()) / 2;
    const double cx = square.left + radius;
    const double cy = square.top + radius;
    const CPoint top(TruncToInt(cx), square.top);
    const CPoint upperLeft(TruncToInt(cx - radius * std::sin(1.2)), TruncToInt(cy - radius * std::cos(1.2)));
    const CPoint lowerRight(TruncToInt(cx + radius * std::sin(0.8)), TruncToInt(cy + radius * std::cos(0.8)));

    SelectOutlineAndFill(dc);
    const struct {
        COLORREF color;
        CPoint from;
        CPoint to;
    } sectors[] = {{kRed, top, upperLeft}, {kGreen, upperLeft, lowerRight}, {kBlue, lowerRight, top}};
    for (const auto& sector : sectors) {
        ReplaceFillBrush(dc, sector.color);
        dc->Pie(square.left, square.top, square.right, square.bottom, sector.from.x, sector.from.y,
                sector.to.x, sector.to.y);
    }
    ReplaceFillBrush(dc, kWhite);
}
