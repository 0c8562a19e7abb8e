/*
 * Spreads boxes over a square grid of buckets covering their joint bounds, about the square root
 * of their count per side, and lists each box in every bucket it overlaps, packed as bucket
 * offsets (m_starts) into one index array (m_entries). Before and After walk the columns outward
 * from the query's limit, only over the rows the query spans, keep the nearest qualifying edge,
 * and stop at the first column past which nothing nearer can lie. The grid keeps a reference to
 * the caller's vector, which has to outlive it and stay unchanged while it is queried.
 */
#include "editor/NeighbourGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// About one box per bucket, but never so many buckets that an empty stretch
// of page costs more to walk than the boxes would.
constexpr int kMostCellsPerSide = 256;

// The bucket a coordinate falls in, for any double (NaN falls in the first).
int BucketOf(double offset, double cellSize, int count) {
    // Anything below 1 lands in bucket 0, including negative offsets and NaN, which fails the
    // comparison; anything past the last bucket is clamped, e.g. offset 450 with cells of 100 and
    // 3 buckets gives floor 4, clamped to 2.
    const double bucket = std::floor(offset / cellSize);
    return bucket >= 1.0 ? static_cast<int>(std::min(bucket, count - 1.0)) : 0;
}

bool SharesHeight(const CanvasBox& a, const CanvasBox& b) {
    // Strict, so a box whose bottom only touches the other's top does not share its height.
    return a.top < b.bottom && b.top < a.bottom;
}

} // namespace

CNeighbourGrid::CNeighbourGrid(const std::vector<CanvasBox>& boxes) : m_boxes(boxes) {
    if (boxes.empty()) {
        return;
    }
    m_bounds = boxes.front();
    for (const CanvasBox& box : boxes) {
        m_bounds = {std::min(m_bounds.left, box.left), std::min(m_bounds.top, box.top),
                    std::max(m_bounds.right, box.right), std::max(m_bounds.bottom, box.bottom)};
    }
    // E.g. 10 boxes give a 3 by 3 grid; 100000 give 316, clamped to 256.
    const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(boxes.size()))), 1,
                                kMostCellsPerSide);
    m_columns = side;
    m_rows = side;
    // At least 1, so that bounds with no width or height still give finite bucket numbers.
    m_cellWidth = std::max((m_bounds.right - m_bounds.left) / m_columns, 1.0);
    m_cellHeight = std::max((m_bounds.bottom - m_bounds.top) / m_rows, 1.0);

    // Two passes: count each bucket's boxes, then place them.
    m_starts.assign(static_cast<size_t>(m_columns * m_rows) + 1, 0);
    const auto forEachBucket = [this](const CanvasBox& box, auto&& action) {
        for (int column = ColumnOf(box.left); column <= ColumnOf(box.right); ++column) {
            for (int row = RowOf(box.top); row <= RowOf(box.bottom); ++row) {
                action(column * m_rows + row);
            }
        }
    };
    for (const CanvasBox& box : boxes) {
        // Each count goes one slot up, so the running sum below leaves m_starts[b] at bucket b's
        // first entry: counts 2, 0, 3 become 0, 2, 2, 5.
        forEachBucket(box, [this](int bucket) { ++m_starts[static_cast<size_t>(bucket) + 1]; });
    }
    for (size_t i = 1; i < m_starts.size(); ++i) {
        m_starts[i] += m_starts[i - 1];
    }
    m_entries.resize(static_cast<size_t>(m_starts.back()));
    // A write cursor per bucket; placing boxes in index order lists each bucket's indices
    // ascending.
    std::vector<int> filled(m_starts.begin(), m_starts.end() - 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
        forEachBucket(boxes[i], [&](int bucket) {
            m_entries[static_cast<size_t>(filled[static_cast<size_t>(bucket)]++)] = static_cast<int>(i);
        });
    }
}

int CNeighbourGrid::ColumnOf(double x) const {
    return BucketOf(x - m_bounds.left, m_cellWidth, m_columns);
}

int CNeighbourGrid::RowOf(double y) const {
    return BucketOf(y - m_bounds.top, m_cellHeight, m_rows);
}

double CNeighbourGrid::ColumnLeft(int column) const {
    return m_bounds.left + column * m_cellWidth;
}

template <typename Visit> void CNeighbourGrid::ForEachIn(int column, int row, Visit visit) const {
    const size_t bucket = static_cast<size_t>(column * m_rows + row);
    for (int i = m_starts[bucket]; i < m_starts[bucket + 1]; ++i) {
        visit(m_entries[static_cast<size_t>(i)]);
    }
}

int CNeighbourGrid::Before(const CanvasBox& box, double slack, int except) const {
    // A query wholly above or below every box can share no height, and an empty grid has no
    // buckets to walk.
    if (m_boxes.empty() || box.bottom <= m_bounds.top || box.top >= m_bounds.bottom) {
        return -1;
    }
    // The slack lets a box end up to `slack` past the query's left edge, e.g. left 100 and slack 2
    // accept right edges up to 102.
    const double limit = box.left + slack;
    int best = -1;
    // Walking the columns leftwards, a box met later can only end further
    // left than the columns already passed, so the walk stops at the first
    // column that holds the right edge of the best box so far.
    for (int column = ColumnOf(limit); column >= 0; --column) {
        for (int row = RowOf(box.top); row <= RowOf(box.bottom); ++row) {
            ForEachIn(column, row, [&](int index) {
                const CanvasBox& other = m_boxes[static_cast<size_t>(index)];
                // An equal right edge met later does not replace the one kept.
                if (index != except && other.right <= limit && SharesHeight(other, box) &&
                    (best < 0 || other.right > m_boxes[static_cast<size_t>(best)].right)) {
                    best = index;
                }
            });
        }
        // A box not yet seen lies only in columns further left, so it ends before this column's
        // left edge; e.g. with cells of 50 from 0, a best box ending at 130 found in column 2
        // (from 100) cannot be beaten.
        if (best >= 0 && m_boxes[static_cast<size_t>(best)].right >= ColumnLeft(column)) {
            break;
        }
    }
    return best;
}

int CNeighbourGrid::After(const CanvasBox& box, double slack, int except) const {
    if (m_boxes.empty() || box.bottom <= m_bounds.top || box.top >= m_bounds.bottom) {
        return -1;
    }
    const double limit = box.right - slack;
    int best = -1;
    for (int column = ColumnOf(limit); column < m_columns; ++column) {
        for (int row = RowOf(box.top); row <= RowOf(box.bottom); ++row) {
            ForEachIn(column, row, [&](int index) {
                const CanvasBox& other = m_boxes[static_cast<size_t>(index)];
                if (index != except && other.left >= limit && SharesHeight(other, box) &&
                    (best < 0 || other.left < m_boxes[static_cast<size_t>(best)].left)) {
                    best = index;
                }
            });
        }
        // Mirror of Before: any box not yet seen lies only in later columns, so it starts at or
        // after the next column's left edge.
        if (best >= 0 && m_boxes[static_cast<size_t>(best)].left < ColumnLeft(column + 1)) {
            break;
        }
    }
    return best;
}
