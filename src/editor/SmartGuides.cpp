/*
 * Works out how far a dragged or resized box must move to line up with the other controls and the
 * page, and which guide lines show the match. The constructor builds one Axis for x and one for
 * transposed boxes, so every search is written for x alone. Snap runs SnapAxis on each axis,
 * shifts only the moving edges, then asks AddLines what holds at the new place. Each Axis keeps
 * its boxes' edge and centre lines sorted along the axis for binary search, and passes spacing
 * questions to its neighbour grid, which works over the Axis's own box vector.
 */
#include "editor/SmartGuides.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Lines closer than this count as one: centres lie on halves, and a delta
// added back to an edge may not give the line's value to the last bit.
constexpr double kSameLine = 1e-6;

// How many controls on each side of the moved box's top are looked at when
// many share a line.
constexpr std::ptrdiff_t kNearestLooked = 16;

double Centre(double low, double high) {
    return (low + high) / 2.0;
}

// Keeps the smallest delta within reach.
void Consider(std::optional<double> delta, double tolerance, std::optional<double>& best) {
    // The strict < keeps the first of equal deltas, so ties go to the left edge, then the right,
    // the centre and the spacing cases, in the order SnapAxis tries them; an empty or out-of-reach
    // delta leaves best alone.
    if (delta && std::abs(*delta) <= tolerance && (!best || std::abs(*delta) < std::abs(*best))) {
        best = delta;
    }
}

} // namespace

CSmartGuides::Axis::Axis(std::vector<CanvasBox> all, const CanvasBox& pageBox)
    : page(pageBox), boxes(std::move(all)), grid(boxes) {
    lines.reserve(3 * (boxes.size() + 1));
    const auto addLines = [this](const CanvasBox& box) {
        for (const double at : {box.left, Centre(box.left, box.right), box.right}) {
            lines.push_back({at, box.top, box.bottom});
        }
    };
    for (const CanvasBox& box : boxes) {
        addLines(box);
    }
    addLines(page);
    // Ordering by from within one at lets AddAlignment binary-search the lines at one place by
    // their top.
    std::ranges::sort(lines, [](const Line& a, const Line& b) {
        return a.at < b.at || (a.at == b.at && a.from < b.from);
    });
}

CSmartGuides::CSmartGuides(std::vector<CanvasBox> others, const CanvasBox& page)
    : m_x(others, page), m_y([&] {
          std::ranges::transform(others, others.begin(), &CSmartGuides::Swapped);
          return std::move(others);
      }(),
          Swapped(page)) {}

CanvasBox CSmartGuides::Swapped(const CanvasBox& box) {
    return {box.top, box.left, box.bottom, box.right};
}

GuideSnap CSmartGuides::Snap(const CanvasBox& moving, double tolerance, MovedEdges edges) const {
    GuideSnap snap;
    const AxisSnap x = SnapAxis(m_x, moving, tolerance, edges.left, edges.right);
    const AxisSnap y = SnapAxis(m_y, Swapped(moving), tolerance, edges.top, edges.bottom);
    snap.dx = x.delta;
    snap.dy = y.delta;
    snap.snappedX = x.snapped;
    snap.snappedY = y.snapped;

    // Only moving edges take the delta, so a resize keeps its fixed edge before the lines are
    // worked out.
    CanvasBox moved = moving;
    moved.left += edges.left ? snap.dx : 0.0;
    moved.right += edges.right ? snap.dx : 0.0;
    moved.top += edges.top ? snap.dy : 0.0;
    moved.bottom += edges.bottom ? snap.dy : 0.0;
    if (x.snapped) {
        AddLines(m_x, moved, edges.left, edges.right, snap.lines);
    }
    if (y.snapped) {
        std::vector<GuideLine> across;
        // The y axis works on transposed boxes, so its lines come back turned; flipping vertical
        // makes its alignments horizontal and its gap marks vertical.
        AddLines(m_y, Swapped(moved), edges.top, edges.bottom, across);
        for (GuideLine& line : across) {
            line.vertical = !line.vertical;
            snap.lines.push_back(line);
        }
    }
    return snap;
}

CSmartGuides::AxisSnap CSmartGuides::SnapAxis(const Axis& axis, const CanvasBox& moving, double tolerance, bool low,
                                              bool high) {
    std::optional<double> best;
    const auto nearest = [&axis](double at) -> std::optional<double> {
        // Gives the signed distance to the closest line: the first line at or after the point, or
        // the one before it when strictly closer. With lines at 10 and 20, a point at 14 gives -4;
        // at 15 the tie keeps +5.
        const auto it = std::ranges::lower_bound(axis.lines, at, {}, &Line::at);
        std::optional<double> found;
        if (it != axis.lines.end()) {
            found = it->at - at;
        }
        if (it != axis.lines.begin() && (!found || at - std::prev(it)->at < *found)) {
            found = std::prev(it)->at - at;
        }
        return found;
    };
    if (low) {
        Consider(nearest(moving.left), tolerance, best);
    }
    if (high) {
        Consider(nearest(moving.right), tolerance, best);
    }
    if (low && high) {
        Consider(nearest(Centre(moving.left, moving.right)), tolerance, best);
    }

    // Equal spacing: the gap to the neighbour as wide as the gap beyond it,
    // or the box halfway between its two neighbours.
    const auto box = [&axis](int index) -> const CanvasBox& { return axis.boxes[static_cast<size_t>(index)]; };
    const int before = axis.grid.Before(moving, tolerance);
    const int after = axis.grid.After(moving, tolerance);
    if (low && before >= 0) {
        const int further = axis.grid.Before(box(before), 0.0, before);
        if (further >= 0) {
            // Places the left edge one neighbour gap past the neighbour: with further ending at 0,
            // before spanning 10 to 30 and the box's left at 43, the target is 40 and the delta
            // -3.
            Consider(box(before).right + (box(before).left - box(further).right) - moving.left, tolerance, best);
        }
    }
    if (high && after >= 0) {
        const int further = axis.grid.After(box(after), 0.0, after);
        if (further >= 0) {
            Consider(box(after).left - (box(further).left - box(after).right) - moving.right, tolerance, best);
        }
    }
    if (low && high && before >= 0 && after >= 0) {
        const double width = moving.right - moving.left;
        // With before ending at 100, after starting at 200 and a width of 40, left is 130, leaving
        // 30 each side; a box too wide for the space gives left below before.right and is skipped.
        const double left = Centre(box(before).right, box(after).left - width);
        if (left >= box(before).right) {
            Consider(left - moving.left, tolerance, best);
        }
    }
    return best ? AxisSnap{*best, true} : AxisSnap{};
}

void CSmartGuides::AddLines(const Axis& axis, const CanvasBox& moved, bool low, bool high,
                            std::vector<GuideLine>& lines) {
    if (low) {
        AddAlignment(axis, moved.left, moved, lines);
    }
    if (high) {
        AddAlignment(axis, moved.right, moved, lines);
    }
    if (low && high) {
        AddAlignment(axis, Centre(moved.left, moved.right), moved, lines);
    }

    const auto box = [&axis](int index) -> const CanvasBox& { return axis.boxes[static_cast<size_t>(index)]; };
    const auto same = [](double a, double b) { return std::abs(a - b) <= kSameLine; };
    // Checked again at the snapped place with only rounding slack, so lines show what the snap
    // achieved rather than everything within tolerance.
    const int before = axis.grid.Before(moved, kSameLine);
    const int after = axis.grid.After(moved, kSameLine);
    const double gapBefore = before >= 0 ? moved.left - box(before).right : 0.0;
    const double gapAfter = after >= 0 ? box(after).left - moved.right : 0.0;
    if (low && before >= 0) {
        const int further = axis.grid.Before(box(before), 0.0, before);
        if (further >= 0 && same(box(before).left - box(further).right, gapBefore)) {
            AddGap(box(further), box(before), lines);
            AddGap(box(before), moved, lines);
        }
    }
    if (high && after >= 0) {
        const int further = axis.grid.After(box(after), 0.0, after);
        if (further >= 0 && same(box(further).left - box(after).right, gapAfter)) {
            AddGap(moved, box(after), lines);
            AddGap(box(after), box(further), lines);
        }
    }
    // The first test keeps overlapping neighbours from showing as centred.
    if (low && high && before >= 0 && after >= 0 && gapBefore >= -kSameLine && same(gapBefore, gapAfter)) {
        AddGap(box(before), moved, lines);
        AddGap(moved, box(after), lines);
    }
}

void CSmartGuides::AddAlignment(const Axis& axis, double at, const CanvasBox& moved, std::vector<GuideLine>& lines) {
    // With no line within kSameLine, the edge matched nothing here and gets no line.
    const auto first = std::ranges::lower_bound(axis.lines, at - kSameLine, {}, &Line::at);
    const auto last = std::ranges::upper_bound(first, axis.lines.end(), at + kSameLine, {}, &Line::at);
    if (first == last) {
        return;
    }
    // The page's lines run across the page.
    const CanvasBox& page = axis.page;
    for (const double pageAt : {page.left, Centre(page.left, page.right), page.right}) {
        if (std::abs(pageAt - at) <= kSameLine) {
            AddOnce({true, at, std::min(page.top, moved.top), std::max(page.bottom, moved.bottom)}, lines);
        }
    }
    // A control's line runs across it and the moved box: of the controls on
    // the line, the one nearest the moved box across the axis, looked for
    // among the few whose tops are nearest its top, however many share it.
    const auto distance = [&moved](const Line& line) {
        // Zero when the line's box overlaps the moved box across the axis, otherwise the gap
        // between them.
        return std::max({0.0, line.from - moved.bottom, moved.top - line.to});
    };
    const auto middle = std::ranges::lower_bound(first, last, moved.top, {}, &Line::from);
    // At most kNearestLooked lines each side of the first one whose top is not above the box's
    // top; since first differs from last, the window is never empty and nearest can be
    // dereferenced.
    const auto from = middle - std::min<std::ptrdiff_t>(middle - first, kNearestLooked);
    const auto to = middle + std::min<std::ptrdiff_t>(last - middle, kNearestLooked);
    const auto nearest = std::ranges::min_element(from, to, {}, distance);
    AddOnce({true, at, std::min(nearest->from, moved.top), std::max(nearest->to, moved.bottom)}, lines);
}

void CSmartGuides::AddOnce(const GuideLine& line, std::vector<GuideLine>& lines) {
    // Field-by-field equality keeps an alignment that the page and a control both give only once.
    if (std::ranges::find(lines, line) == lines.end()) {
        lines.push_back(line);
    }
}

void CSmartGuides::AddGap(const CanvasBox& before, const CanvasBox& after, std::vector<GuideLine>& lines) {
    // Along the axis, through the middle of the height the two boxes share.
    const double middle = Centre(std::max(before.top, after.top), std::min(before.bottom, after.bottom));
    // Runs along the axis from before's right to after's left, at the middle of the shared height.
    AddOnce({false, middle, before.right, after.left, true}, lines);
}
