#pragma once

#include "editor/NeighbourGrid.h"
#include "editor/RestraintArea.h"
#include "model/HitCodes.h"

#include <vector>

// A line shown while a match holds, in canvas units: vertical at x = `at`
// from y = `from` to `to`, or horizontal at y = `at`. An alignment line runs
// across both matched boxes; a gap mark spans the space between two boxes.
struct GuideLine {
    bool vertical = true;
    double at = 0.0;
    double from = 0.0;
    double to = 0.0;
    bool gap = false;
    friend bool operator==(const GuideLine&, const GuideLine&) = default;
};

// How far a moved or resized box goes to meet the nearest lines in reach,
// per axis, and the lines that show the matches.
struct GuideSnap {
    double dx = 0.0;
    double dy = 0.0;
    bool snappedX = false;
    bool snappedY = false;
    std::vector<GuideLine> lines;
};

// The lines a dragged box snaps to: the left, centre and right (top, centre
// and bottom) lines of the other controls and of the page, and the places
// where its gap to a neighbour in the same row or column equals a gap beside
// it. Built once per gesture; every query is a few binary searches and a
// walk over nearby buckets, whatever the number of controls.
class CSmartGuides {
public:
    CSmartGuides(std::vector<CanvasBox> others, const CanvasBox& page);
    CSmartGuides(const CSmartGuides&) = delete;
    CSmartGuides& operator=(const CSmartGuides&) = delete;

    // The snap of `moving` for the edges that move: all four for a move,
    // which also lets the centre lines match; those of the dragged marker
    // for a resize. `tolerance` is in canvas units.
    GuideSnap Snap(const CanvasBox& moving, double tolerance, MovedEdges edges) const;
    static constexpr MovedEdges kAllEdges{true, true, true, true};

private:
    // One axis at a time, written for x: the y axis is the same with the
    // boxes' x and y swapped.
    struct Line {
        double at;   // where the line lies along the axis
        double from; // the box it belongs to, across the axis
        double to;
    };
    struct Axis {
        Axis(std::vector<CanvasBox> boxes, const CanvasBox& page);
        CanvasBox page;
        std::vector<CanvasBox> boxes; // before grid, which refers to it
        CNeighbourGrid grid;
        std::vector<Line> lines; // by `at`, then `from`
    };
    struct AxisSnap {
        double delta = 0.0;
        bool snapped = false;
    };
    // `low` and `high`: whether the box's left and right edges move.
    static AxisSnap SnapAxis(const Axis& axis, const CanvasBox& moving, double tolerance, bool low, bool high);
    // The lines that show what holds for the box where it went; a line is
    // `vertical` here when it runs across the axis.
    static void AddLines(const Axis& axis, const CanvasBox& moved, bool low, bool high,
                         std::vector<GuideLine>& lines);
    static void AddAlignment(const Axis& axis, double at, const CanvasBox& moved, std::vector<GuideLine>& lines);
    static void AddOnce(const GuideLine& line, std::vector<GuideLine>& lines);
    static void AddGap(const CanvasBox& before, const CanvasBox& after, std::vector<GuideLine>& lines);
    static CanvasBox Swapped(const CanvasBox& box);

    Axis m_x;
    Axis m_y;
};
