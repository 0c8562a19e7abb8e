#pragma once

#include "editor/RestraintArea.h"

#include <vector>

// Boxes sorted into a coarse grid of buckets over their bounds, so that the
// nearest box beside another in the same row is found by looking at the
// buckets next to it rather than at every box. Rows run along x; a caller
// that wants columns builds a grid of boxes with x and y swapped.
class CNeighbourGrid {
public:
    explicit CNeighbourGrid(const std::vector<CanvasBox>& boxes);

    // The box whose right edge is the largest at or before `box.left + slack`
    // among those that share some of the box's height; -1 when none does.
    // `except` is never returned (the box itself, when it is one of them).
    int Before(const CanvasBox& box, double slack, int except = -1) const;
    // The box whose left edge is the smallest at or after `box.right - slack`.
    int After(const CanvasBox& box, double slack, int except = -1) const;

private:
    int ColumnOf(double x) const;
    int RowOf(double y) const;
    double ColumnLeft(int column) const;
    // Calls visit(index) for every box in the bucket.
    template <typename Visit> void ForEachIn(int column, int row, Visit visit) const;

    const std::vector<CanvasBox>& m_boxes;
    CanvasBox m_bounds;
    int m_columns = 0;
    int m_rows = 0;
    double m_cellWidth = 1.0;
    double m_cellHeight = 1.0;
    // Bucket c * m_rows + r holds m_entries[m_starts[b] .. m_starts[b + 1]).
    std::vector<int> m_starts;
    std::vector<int> m_entries;
};
