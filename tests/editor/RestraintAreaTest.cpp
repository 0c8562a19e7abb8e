/*
 * Tests CRestraintArea. An area built by Within clamps points, boxes and move offsets to its
 * limits, and Allows accepts a point on or inside the edges. An area built by Anywhere accepts
 * every point.
 */
#include "editor/RestraintArea.h"

#include <gtest/gtest.h>

TEST(RestraintAreaTest, ClampsKeepThingsInsideTheLimits) {
    const CRestraintArea area = CRestraintArea::Within({0, 0, 100, 50});

    double x = -5;
    double y = 70;
    area.ClampPoint(x, y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 50);

    struct Row {
        const char* name;
        CanvasBox box;
        CanvasBox expected;
    };
    // A box is shifted rather than shrunk. One wider than the area keeps its width of 140 and is
    // aligned at the right edge, so its left goes to 100 - 140 = -40.
    const Row rows[] = {
        {"inside stays", {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"left of the area shifts right", {-5, 10, 5, 20}, {0, 10, 10, 20}},
        {"below shifts up", {10, 45, 20, 55}, {10, 40, 20, 50}},
        {"wider than the area ends at the right", {-10, 0, 130, 10}, {-40, 0, 100, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CanvasBox clamped = area.ClampBox(row.box);
        EXPECT_DOUBLE_EQ(clamped.left, row.expected.left);
        EXPECT_DOUBLE_EQ(clamped.top, row.expected.top);
        EXPECT_DOUBLE_EQ(clamped.right, row.expected.right);
        EXPECT_DOUBLE_EQ(clamped.bottom, row.expected.bottom);
    }

    double dx = -30;
    double dy = 40;
    // The offset is cut so the box stays inside: left 10 can move at most -10, and bottom 20 can
    // move at most +30 before it reaches 50.
    area.ClampOffset({10, 10, 30, 20}, dx, dy);
    EXPECT_DOUBLE_EQ(dx, -10);
    EXPECT_DOUBLE_EQ(dy, 30);

    // The edges themselves count as inside, so (100, 50) is allowed but 100.5 is not.
    EXPECT_TRUE(area.Allows(100, 50));
    EXPECT_FALSE(area.Allows(100.5, 10));
    EXPECT_TRUE(CRestraintArea::Anywhere().Allows(-1e9, 1e9));
}
