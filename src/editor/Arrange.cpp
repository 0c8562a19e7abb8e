/*
 * Computes the boxes that the align, distribute, size-matching and typed-field commands give a set
 * of blocks, without changing the blocks. Apply checks the block count, drops a key index beyond
 * the list, hands the work to Align, Distribute or MatchSize, and then lets KeepMovedInside pull
 * each moved box inside the limits. Place does the same for one typed field. WouldChange runs
 * Apply and compares each result with its block's box through SameBox. Offsets and sizes are
 * rounded with Whole, and results always follow the blocks' order.
 */
#include "editor/Arrange.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

double Width(const CanvasBox& box) {
    return box.right - box.left;
}

double Height(const CanvasBox& box) {
    return box.bottom - box.top;
}

CanvasBox Shifted(const CanvasBox& box, double dx, double dy) {
    return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

// Moves are whole canvas units, as after a drag, so that aligned edges stay
// equal when they are saved and read again.
double Whole(double offset) {
    return std::round(offset);
}

// Starts from the first block, so the list must not be empty; Align only calls it once Apply has
// seen at least two blocks.
CanvasBox BoundingBox(const std::vector<ArrangeBlock>& blocks) {
    CanvasBox bounds = blocks.front().box;
    for (const ArrangeBlock& block : blocks) {
        bounds.left = std::min(bounds.left, block.box.left);
        bounds.top = std::min(bounds.top, block.box.top);
        bounds.right = std::max(bounds.right, block.box.right);
        bounds.bottom = std::max(bounds.bottom, block.box.bottom);
    }
    return bounds;
}

// A side length held within a block's limits (-1: none), the minimum first.
double Limited(double length, int minimum, int maximum) {
    if (maximum != -1 && length > maximum) {
        length = maximum;
    }
    if (minimum != -1 && length < minimum) {
        length = minimum;
    }
    return length;
}

} // namespace

// Distribution keeps its outer two blocks in place, so it needs a third block to move.
int CArrange::MinimumBlocks(ArrangeCommand command) {
    switch (command) {
    case ArrangeCommand::DistributeHorizontally:
    case ArrangeCommand::DistributeVertically: return 3;
    default: return 2;
    }
}

std::vector<CanvasBox> CArrange::Apply(ArrangeCommand command, const std::vector<ArrangeBlock>& blocks, int key,
                                       const CanvasBox& limits) {
    // Too few blocks yields copies of the current boxes, which also skips KeepMovedInside.
    if (static_cast<int>(blocks.size()) < MinimumBlocks(command)) {
        std::vector<CanvasBox> unchanged;
        for (const ArrangeBlock& block : blocks) {
            unchanged.push_back(block.box);
        }
        return unchanged;
    }
    // A key index past the end is treated as no key block. Negative keys pass through unchanged
    // and fall to the key >= 0 tests below.
    if (key >= static_cast<int>(blocks.size())) {
        key = -1;
    }
    std::vector<CanvasBox> boxes;
    switch (command) {
    case ArrangeCommand::DistributeHorizontally: boxes = Distribute(true, blocks); break;
    case ArrangeCommand::DistributeVertically: boxes = Distribute(false, blocks); break;
    case ArrangeCommand::SameWidth: boxes = MatchSize(true, false, blocks, key, limits); break;
    case ArrangeCommand::SameHeight: boxes = MatchSize(false, true, blocks, key, limits); break;
    case ArrangeCommand::SameSize: boxes = MatchSize(true, true, blocks, key, limits); break;
    default: boxes = Align(command, blocks, key); break;
    }
    KeepMovedInside(boxes, blocks, limits);
    return boxes;
}

std::vector<CanvasBox> CArrange::Place(BoxField field, double value, const std::vector<ArrangeBlock>& blocks,
                                       const CanvasBox& limits) {
    // The value is rounded once, so Left and Top put the edge exactly on a whole unit. Width and
    // Height clamp the value into 1 to the room left before the limits' far edge, then into the
    // block's own limits. For example, left 90, limits.right 100 and value 30 give a width of 10
    // and a right edge of 100. The room is at least 1 so that std::clamp never gets a lower bound
    // above its upper one. A block minimum larger than the room can still push the box past the
    // far edge, and KeepMovedInside then moves it back.
    value = Whole(value);
    std::vector<CanvasBox> boxes;
    boxes.reserve(blocks.size());
    for (const ArrangeBlock& block : blocks) {
        CanvasBox box = block.box;
        switch (field) {
        case BoxField::Left: box = Shifted(box, value - box.left, 0.0); break;
        case BoxField::Top: box = Shifted(box, 0.0, value - box.top); break;
        case BoxField::Width:
            if (block.resizable) {
                const double room = std::max(limits.right - box.left, 1.0);
                box.right = box.left + Whole(Limited(std::clamp(value, 1.0, room), block.minimum.cx, block.maximum.cx));
            }
            break;
        case BoxField::Height:
            if (block.resizable) {
                const double room = std::max(limits.bottom - box.top, 1.0);
                box.bottom = box.top + Whole(Limited(std::clamp(value, 1.0, room), block.minimum.cy, block.maximum.cy));
            }
            break;
        }
        boxes.push_back(box);
    }
    KeepMovedInside(boxes, blocks, limits);
    return boxes;
}

void CArrange::KeepMovedInside(std::vector<CanvasBox>& boxes, const std::vector<ArrangeBlock>& blocks,
                               const CanvasBox& limits) {
    // Only the top-left offset of the clamped box is used, so boxes are shifted, never resized,
    // and the shift is rounded to whole units.
    const CRestraintArea area = CRestraintArea::Within(limits);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const CanvasBox inside = area.ClampBox(boxes[i]);
        // Only a block the command moved is pulled inside: one that already
        // lay partly outside and stays put is left alone.
        if (!SameBox(boxes[i], blocks[i].box)) {
            boxes[i] = Shifted(boxes[i], Whole(inside.left - boxes[i].left), Whole(inside.top - boxes[i].top));
        }
    }
}

bool CArrange::WouldChange(ArrangeCommand command, const std::vector<ArrangeBlock>& blocks, int key,
                           const CanvasBox& limits) {
    // This runs the full command, so it agrees with Apply in every case, including the count check
    // and the pull inside the limits.
    const std::vector<CanvasBox> boxes = Apply(command, blocks, key, limits);
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!SameBox(boxes[i], blocks[i].box)) {
            return true;
        }
    }
    return false;
}

bool CArrange::SameBox(const CanvasBox& a, const CanvasBox& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::vector<CanvasBox> CArrange::Align(ArrangeCommand command, const std::vector<ArrangeBlock>& blocks, int key) {
    // The key block's box is the target when there is one. Otherwise the target is the box around
    // all blocks, so AlignLeft, for instance, moves every block to the leftmost left edge.
    const CanvasBox target = key >= 0 ? blocks[static_cast<size_t>(key)].box : BoundingBox(blocks);
    std::vector<CanvasBox> boxes;
    boxes.reserve(blocks.size());
    for (const ArrangeBlock& block : blocks) {
        const CanvasBox& box = block.box;
        double dx = 0.0;
        double dy = 0.0;
        switch (command) {
        case ArrangeCommand::AlignLeft: dx = target.left - box.left; break;
        case ArrangeCommand::AlignRight: dx = target.right - box.right; break;
        // The difference of the two centres, computed without halving each one. A target of 0..100
        // and a box of 10..30 give dx = 30, so the box lands at 40..60. std::round rounds a half
        // unit away from zero.
        case ArrangeCommand::AlignCentre: dx = (target.left + target.right - box.left - box.right) / 2; break;
        case ArrangeCommand::AlignTop: dy = target.top - box.top; break;
        case ArrangeCommand::AlignBottom: dy = target.bottom - box.bottom; break;
        case ArrangeCommand::AlignMiddle: dy = (target.top + target.bottom - box.top - box.bottom) / 2; break;
        default: break;
        }
        boxes.push_back(Shifted(box, Whole(dx), Whole(dy)));
    }
    return boxes;
}

std::vector<CanvasBox> CArrange::Distribute(bool horizontally, const std::vector<ArrangeBlock>& blocks) {
    const auto start = [horizontally](const CanvasBox& box) { return horizontally ? box.left : box.top; };
    const auto length = [horizontally](const CanvasBox& box) { return horizontally ? Width(box) : Height(box); };
    std::vector<size_t> order(blocks.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // By centre, so that a wide block is placed by where most of it lies.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Comparing 2*start + length orders by centre without halving. The stable sort keeps equal
        // centres in their input order.
        return 2 * start(blocks[a].box) + length(blocks[a].box) < 2 * start(blocks[b].box) + length(blocks[b].box);
    });
    const CanvasBox& first = blocks[order.front()].box;
    const CanvasBox& last = blocks[order.back()].box;
    double inner = 0.0;
    for (size_t i = 1; i + 1 < order.size(); ++i) {
        inner += length(blocks[order[i]].box);
    }
    // The free space between the end of the first block and the start of the last, shared into
    // order.size() - 1 equal gaps. For example, first 0..10, last 90..100 and one middle block of
    // width 20 give span 80 and gap 30, so the middle block starts at 40. Overlapping blocks can
    // make the gap negative.
    const double span = start(last) - (start(first) + length(first));
    const double gap = (span - inner) / static_cast<double>(order.size() - 1);

    std::vector<CanvasBox> boxes;
    for (const ArrangeBlock& block : blocks) {
        boxes.push_back(block.box);
    }
    // The next position advances by the unrounded gap and each block's length, so the rounding of
    // one block's offset is not carried into the next.
    double next = start(first) + length(first) + gap;
    for (size_t i = 1; i + 1 < order.size(); ++i) {
        CanvasBox& box = boxes[order[i]];
        const double offset = Whole(next - start(box));
        box = horizontally ? Shifted(box, offset, 0.0) : Shifted(box, 0.0, offset);
        next += length(box) + gap;
    }
    return boxes;
}

std::vector<CanvasBox> CArrange::MatchSize(bool width, bool height, const std::vector<ArrangeBlock>& blocks, int key,
                                           const CanvasBox& limits) {
    double targetWidth = 0.0;
    double targetHeight = 0.0;
    // Without a key, the target is the largest width and height among all blocks, counting those
    // that cannot be resized.
    if (key >= 0) {
        targetWidth = Width(blocks[static_cast<size_t>(key)].box);
        targetHeight = Height(blocks[static_cast<size_t>(key)].box);
    } else {
        for (const ArrangeBlock& block : blocks) {
            targetWidth = std::max(targetWidth, Width(block.box));
            targetHeight = std::max(targetHeight, Height(block.box));
        }
    }
    // Never wider or taller than the room the blocks must stay in.
    targetWidth = std::min(targetWidth, std::max(Width(limits), 1.0));
    // The room is at least 1, so empty limits still leave a positive size.
    targetHeight = std::min(targetHeight, std::max(Height(limits), 1.0));

    std::vector<CanvasBox> boxes;
    boxes.reserve(blocks.size());
    for (const ArrangeBlock& block : blocks) {
        CanvasBox box = block.box;
        // A block that cannot be resized keeps its box, even when the other blocks change size.
        if (block.resizable) {
            // The left and top edges stay; sizes are whole units.
            if (width) {
                box.right = box.left + Whole(Limited(targetWidth, block.minimum.cx, block.maximum.cx));
            }
            if (height) {
                box.bottom = box.top + Whole(Limited(targetHeight, block.minimum.cy, block.maximum.cy));
            }
        }
        boxes.push_back(box);
    }
    return boxes;
}
