#include "editor/SmartGuides.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr MovedEdges kAll = CSmartGuides::kAllEdges;
constexpr MovedEdges kRightOnly{false, false, true, false};

// Two controls 100 apart in a row, one below, on an 800 x 600 page.
CSmartGuides MakeGuides() {
    return CSmartGuides({{100, 100, 200, 150}, {300, 100, 400, 150}, {100, 400, 160, 440}}, {0, 0, 800, 600});
}

bool Shows(const GuideSnap& snap, const GuideLine& expected) {
    return std::ranges::find(snap.lines, expected) != snap.lines.end();
}

} // namespace

TEST(SmartGuidesTest, SnapsToTheNearestLineWithinReach) {
    struct Row {
        const char* name;
        CanvasBox moving;
        double zoom; // the tolerance is 5 window pixels at this zoom
        MovedEdges edges;
        bool snappedX;
        double dx;
        bool snappedY;
        double dy;
        GuideLine shown; // ignored when nothing snapped
    };
    const Row rows[] = {
        {"left edge to a right edge", {203, 200, 253, 230}, 1.0, kAll, true, -3, false, 0, {true, 200, 100, 230}},
        {"centre to centre", {127, 250, 177, 280}, 1.0, kAll, true, -2, false, 0, {true, 150, 100, 280}},
        {"page centre, at the edge of reach", {380, 500, 430, 520}, 1.0, kAll, true, -5, false, 0,
         {true, 400, 0, 600}},
        {"top edge to a bottom edge, across", {600, 153, 650, 183}, 1.0, kAll, false, 0, true, -3,
         {false, 150, 300, 650}},
        {"nothing in reach", {600, 200, 650, 230}, 1.0, kAll, false, 0, false, 0, {}},
        {"8 units at zoom 0.5 are 4 pixels", {208, 200, 258, 230}, 0.5, kAll, true, -8, false, 0,
         {true, 200, 100, 230}},
        {"8 units at zoom 1 are out of reach", {208, 200, 258, 230}, 1.0, kAll, false, 0, false, 0, {}},
        {"2 units at zoom 2 are 4 pixels", {202, 200, 252, 230}, 2.0, kAll, true, -2, false, 0,
         {true, 200, 100, 230}},
        {"3 units at zoom 2 are out of reach", {203, 200, 253, 230}, 2.0, kAll, false, 0, false, 0, {}},
        {"a resized right edge; the fixed left edge does not count", {100, 200, 297, 230}, 1.0, kRightOnly,
         true, 3, false, 0, {true, 300, 100, 230}},
    };
    const CSmartGuides guides = MakeGuides();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const GuideSnap snap = guides.Snap(row.moving, 5.0 / row.zoom, row.edges);
        EXPECT_EQ(snap.snappedX, row.snappedX);
        EXPECT_DOUBLE_EQ(snap.dx, row.dx);
        EXPECT_EQ(snap.snappedY, row.snappedY);
        EXPECT_DOUBLE_EQ(snap.dy, row.dy);
        if (row.snappedX || row.snappedY) {
            EXPECT_TRUE(Shows(snap, row.shown));
        } else {
            EXPECT_TRUE(snap.lines.empty());
        }
    }
}

TEST(SmartGuidesTest, EqualSpacingSnapsAndShowsBothGaps) {
    const CSmartGuides guides = MakeGuides();
    // In the row of the two controls, 97 after the second: the gap between
    // them is 100.
    GuideSnap snap = guides.Snap({497, 108, 547, 138}, 5.0, kAll);
    EXPECT_TRUE(snap.snappedX);
    EXPECT_DOUBLE_EQ(snap.dx, 3);
    EXPECT_TRUE(Shows(snap, {false, 125, 200, 300, true}));
    EXPECT_TRUE(Shows(snap, {false, 125, 400, 500, true}));

    // Halfway between them: 23 each side of a box 54 wide.
    snap = guides.Snap({225, 110, 279, 140}, 5.0, kAll);
    EXPECT_TRUE(snap.snappedX);
    EXPECT_DOUBLE_EQ(snap.dx, -2);
    EXPECT_TRUE(Shows(snap, {false, 125, 200, 223, true}));
    EXPECT_TRUE(Shows(snap, {false, 125, 277, 300, true}));

    // Below the row, nothing is beside it: no gaps to match.
    snap = guides.Snap({497, 208, 547, 238}, 5.0, kAll);
    EXPECT_FALSE(snap.snappedX);
}

TEST(SmartGuidesTest, FindsNeighboursAmongManyControls) {
    // A grid of 100 x 100 controls 20 apart: the one dragged into the
    // middle row with a gap of 18 snaps to the grid's gap of 20.
    std::vector<CanvasBox> boxes;
    for (int row = 0; row < 100; ++row) {
        for (int column = 0; column < 100; ++column) {
            const double left = column * 60.0;
            const double top = row * 50.0;
            boxes.push_back({left, top, left + 40, top + 30});
        }
    }
    const CSmartGuides guides(boxes, {0, 0, 6000, 5000});
    // After the last column's box (5940..5980), 18 further: x = 5998.
    const GuideSnap snap = guides.Snap({5998, 2500, 6038, 2530}, 5.0, kAll);
    EXPECT_TRUE(snap.snappedX);
    EXPECT_DOUBLE_EQ(snap.dx, 2);
    EXPECT_TRUE(Shows(snap, {false, 2515, 5980, 6000, true}));
}
