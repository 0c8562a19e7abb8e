/*
 * Tests the pure layout functions of CArrange. Apply takes a command, a list of blocks, a key
 * index (-1 for none) and a limit box, and returns new boxes in the input order. WouldChange and
 * MinimumBlocks support the enabling rules. The helpers build plain blocks, blocks with size
 * limits, and group blocks, whose false second field lets them move but not resize. Text prints
 * the boxes as integers so each row compares one exact string.
 */
#include "editor/Arrange.h"

#include <gtest/gtest.h>

namespace {

// A limit box large enough that only the two page rows below ever reach its edges.
constexpr CanvasBox kPage{0, 0, 1000, 1000};

ArrangeBlock Block(double l, double t, double r, double b) {
    return {CanvasBox{l, t, r, b}};
}

ArrangeBlock Limited(double l, double t, double r, double b, CSize minimum, CSize maximum) {
    return {CanvasBox{l, t, r, b}, true, minimum, maximum};
}

ArrangeBlock Group(double l, double t, double r, double b) {
    return {CanvasBox{l, t, r, b}, false};
}

// int() truncates toward zero, so a fractional coordinate from Apply would show up as a changed
// number.
std::string Text(const std::vector<CanvasBox>& boxes) {
    std::string text;
    for (const CanvasBox& box : boxes) {
        text += "(" + std::to_string(int(box.left)) + "," + std::to_string(int(box.top)) + "," +
                std::to_string(int(box.right)) + "," + std::to_string(int(box.bottom)) + ")";
    }
    return text;
}

} // namespace

TEST(ArrangeTest, CommandsGiveTheBoxesWorkedOutByHand) {
    using enum ArrangeCommand;
    // The three blocks together span 10 to 200 across and 10 to 140 down.
    const std::vector<ArrangeBlock> three = {Block(10, 10, 50, 30), Block(100, 40, 130, 100), Block(60, 120, 200, 140)};
    struct Row {
        const char* name;
        ArrangeCommand command;
        std::vector<ArrangeBlock> blocks;
        int key;
        CanvasBox limits;
        const char* expected;
    };
    // Worked example for centre: the bounds are 10 to 200, so the centre is 105, and the 40-wide
    // first block becomes 85 to 125. In the whole-units row, the 3-wide box centred on 15 would
    // start at 13.5. The expected 14 shows that Apply itself rounds, since Text would truncate
    // 13.5 to 13. For the overlapping distribute row, the span is 70 and the widths total 100, so
    // the gap is −15 and the middle block starts at 40 − 15 = 25.
    const Row rows[] = {
        {"left to the bounds", AlignLeft, three, -1, kPage, "(10,10,50,30)(10,40,40,100)(10,120,150,140)"},
        {"right to the bounds", AlignRight, three, -1, kPage, "(160,10,200,30)(170,40,200,100)(60,120,200,140)"},
        {"centre to the bounds", AlignCentre, three, -1, kPage, "(85,10,125,30)(90,40,120,100)(35,120,175,140)"},
        {"top to the bounds", AlignTop, three, -1, kPage, "(10,10,50,30)(100,10,130,70)(60,10,200,30)"},
        {"middle to the bounds", AlignMiddle, three, -1, kPage, "(10,65,50,85)(100,45,130,105)(60,65,200,85)"},
        {"bottom to the bounds", AlignBottom, three, -1, kPage, "(10,120,50,140)(100,80,130,140)(60,120,200,140)"},
        {"left to the key", AlignLeft, three, 1, kPage, "(100,10,140,30)(100,40,130,100)(100,120,240,140)"},
        {"centre in whole units", AlignCentre, {Block(0, 0, 3, 3), Block(10, 0, 20, 10)}, 1, kPage,
         "(14,0,17,3)(10,0,20,10)"},
        {"distribute across, given out of order", DistributeHorizontally,
         {Block(60, 0, 80, 10), Block(15, 0, 25, 10), Block(0, 0, 10, 10)}, -1, kPage,
         "(60,0,80,10)(30,0,40,10)(0,0,10,10)"},
        {"distribute down, the key ignored", DistributeVertically,
         {Block(0, 0, 10, 10), Block(0, 15, 10, 25), Block(0, 60, 10, 80)}, 1, kPage,
         "(0,0,10,10)(0,30,10,40)(0,60,10,80)"},
        {"distribute overlapping blocks", DistributeHorizontally,
         {Block(0, 0, 40, 10), Block(20, 0, 60, 10), Block(50, 0, 70, 10)}, -1, kPage,
         "(0,0,40,10)(25,0,65,10)(50,0,70,10)"},
        {"width of the widest", SameWidth, three, -1, kPage, "(10,10,150,30)(100,40,240,100)(60,120,200,140)"},
        {"size of the key", SameSize, three, 1, kPage, "(10,10,40,70)(100,40,130,100)(60,120,90,180)"},
        {"height within a maximum and a minimum", SameHeight,
         {Limited(0, 0, 10, 10, {1, 1}, {-1, 25}), Block(20, 0, 30, 40), Limited(40, 0, 50, 60, {1, 50}, {-1, -1})},
         1, kPage, "(0,0,10,25)(20,0,30,40)(40,0,50,50)"},
        {"a group moves but keeps its size", SameSize, {Group(0, 0, 50, 50), Block(100, 0, 110, 10)}, -1, kPage,
         "(0,0,50,50)(100,0,150,50)"},
        {"grown past the page, pulled back inside", SameWidth,
         {Block(150, 0, 190, 10), Block(0, 20, 100, 30)}, -1, CanvasBox{0, 0, 200, 200},
         "(100,0,200,10)(0,20,100,30)"},
        {"never wider than the page", SameWidth, {Block(0, 0, 10, 10), Block(0, 20, 300, 30)}, -1,
         CanvasBox{0, 0, 200, 200}, "(0,0,200,10)(0,20,200,30)"},
        {"too few blocks change nothing", DistributeHorizontally, {Block(0, 0, 10, 10), Block(50, 0, 60, 10)}, -1,
         kPage, "(0,0,10,10)(50,0,60,10)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Results come back in the input order, even for distribute, where the blocks are placed
        // by their position.
        EXPECT_EQ(Text(CArrange::Apply(row.command, row.blocks, row.key, row.limits)), row.expected);
    }
}

TEST(ArrangeTest, WouldChangeOnlyWhenSomethingMoves) {
    using enum ArrangeCommand;
    const std::vector<ArrangeBlock> lined = {Block(10, 0, 50, 10), Block(10, 20, 30, 30)};
    // Both left edges are 10, so AlignLeft changes nothing. The right edges 50 and 30 differ, so
    // AlignRight would change something. Both blocks are 10 high.
    EXPECT_FALSE(CArrange::WouldChange(AlignLeft, lined, -1, kPage));
    EXPECT_TRUE(CArrange::WouldChange(AlignRight, lined, -1, kPage));
    EXPECT_FALSE(CArrange::WouldChange(SameHeight, lined, -1, kPage));
    EXPECT_FALSE(CArrange::WouldChange(SameWidth, {Group(0, 0, 50, 10), Block(0, 20, 50, 30)}, -1, kPage));
    // The gaps are already 10 and 10, so distributing changes nothing.
    EXPECT_FALSE(CArrange::WouldChange(DistributeHorizontally,
                                       {Block(0, 0, 10, 10), Block(20, 0, 30, 10), Block(40, 0, 50, 10)}, -1, kPage));
    EXPECT_EQ(CArrange::MinimumBlocks(AlignLeft), 2);
    EXPECT_EQ(CArrange::MinimumBlocks(SameSize), 2);
    EXPECT_EQ(CArrange::MinimumBlocks(DistributeVertically), 3);
}
