#pragma once

#include "editor/RestraintArea.h"
#include "platform/Geometry.h"

#include <vector>

// The layout commands of the Arrange menu.
enum class ArrangeCommand {
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignTop,
    AlignMiddle,
    AlignBottom,
    DistributeHorizontally,
    DistributeVertically,
    SameWidth,
    SameHeight,
    SameSize,
};

// One side of a box that is set to a typed value.
enum class BoxField { Left, Top, Width, Height };

// What the arrange commands move as a whole: one control, or a group of
// them. A group moves but never stretches, since stretching the box of a
// group would not say how its members should change.
struct ArrangeBlock {
    CanvasBox box; // normalized: left <= right, top <= bottom
    bool resizable = true;
    CSize minimum{1, 1};   // -1: no limit
    CSize maximum{-1, -1}; // -1: no limit
};

// The arithmetic of aligning, distributing and matching sizes: pure
// functions from blocks to the boxes they should take. Every result is
// shifted by whole canvas units, keeps each resizable block within its size
// limits and stays inside `limits`.
class CArrange {
public:
    // How many blocks the command needs before it can change anything.
    static int MinimumBlocks(ArrangeCommand command);

    // The boxes after the command, one per block, in the blocks' order.
    // `key` is the index of the key block, or -1. Alignment goes to the key
    // block, or without one to the bounding box of all blocks; sizes go to
    // the key block's, or without one to the largest. Distribution keeps the
    // outermost two blocks (by their centres) where they are and makes the
    // gaps between neighbours equal; it has no use for a key block.
    static std::vector<CanvasBox> Apply(ArrangeCommand command, const std::vector<ArrangeBlock>& blocks, int key,
                                        const CanvasBox& limits);

    // Whether the command would move or resize any block.
    static bool WouldChange(ArrangeCommand command, const std::vector<ArrangeBlock>& blocks, int key,
                            const CanvasBox& limits);

    // The boxes after one field of every block is set to `value`: Left and
    // Top move each block so that edge lies there; Width and Height size
    // each resizable block from its left or top edge, within its size limits
    // and the room to the limits' far edge (a block that cannot stay whole
    // moves back inside). A group keeps its size.
    static std::vector<CanvasBox> Place(BoxField field, double value, const std::vector<ArrangeBlock>& blocks,
                                        const CanvasBox& limits);

    static bool SameBox(const CanvasBox& a, const CanvasBox& b);

private:
    // Pulls inside the limits every box that differs from its block's.
    static void KeepMovedInside(std::vector<CanvasBox>& boxes, const std::vector<ArrangeBlock>& blocks,
                                const CanvasBox& limits);
    static std::vector<CanvasBox> Align(ArrangeCommand command, const std::vector<ArrangeBlock>& blocks, int key);
    static std::vector<CanvasBox> Distribute(bool horizontally, const std::vector<ArrangeBlock>& blocks);
    static std::vector<CanvasBox> MatchSize(bool width, bool height, const std::vector<ArrangeBlock>& blocks, int key,
                                            const CanvasBox& limits);
};
