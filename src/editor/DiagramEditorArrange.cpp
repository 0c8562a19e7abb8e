// The arrange commands of the canvas: align, distribute and match sizes of
// the selected controls, each group moving as one block.
#include "editor/DiagramEditor.h"

#include "editor/SelectionRepaint.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Orders each pair of coordinates so that left <= right and top <= bottom, even for an entity
// stored with its edges swapped; for example, left 50 and right 10 give a box from 10 to 50.
CanvasBox NormalizedBox(const CDiagramEntity& entity) {
    return {std::min(entity.GetLeft(), entity.GetRight()), std::min(entity.GetTop(), entity.GetBottom()),
            std::max(entity.GetLeft(), entity.GetRight()), std::max(entity.GetTop(), entity.GetBottom())};
}

// Beyond this many selected controls the enabling rules no longer work out
// whether an arrange command would change anything: that walk would cost
// every refresh of the command states as much as the command itself.
constexpr int kMostArrangeChecked = 1000;

// Smallest box that covers both boxes; for example, (0,0,10,10) and (5,-2,20,8) give (0,-2,20,10).
CanvasBox United(const CanvasBox& a, const CanvasBox& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

// Returns the key object only while it is still selected, so a key object that was deselected
// counts as no key; this walks the whole selection.
CDiagramEntity* CDiagramEditor::GetKeyObject() const {
    if (m_keyObject == nullptr) {
        return nullptr;
    }
    for (CDiagramEntity* entity : m_container->SelectedEntities()) {
        if (entity == m_keyObject) {
            return entity;
        }
    }
    return nullptr;
}

// Builds one block per ungrouped control and one block per group id; blockOfGroup maps a group id
// to the index of its block, so later members of the group join it.
CDiagramEditor::ArrangeSelection CDiagramEditor::CollectArrangeSelection() const {
    ArrangeSelection selection;
    std::unordered_map<int, size_t> blockOfGroup;
    // Most clicks leave one control selected, or none: while the selection
    // is steady its front-most entity is known, so no walk over the mockup.
    if (m_steadySelection && m_steadySelection->count <= 1) {
        if (m_steadySelection->front != nullptr) {
            AddToArrangeSelection(selection, blockOfGroup, *m_steadySelection->front);
        }
        return selection;
    }
    for (CDiagramEntity* entity : m_container->SelectedEntities()) {
        AddToArrangeSelection(selection, blockOfGroup, *entity);
    }
    return selection;
}

// Group 0 means ungrouped, so such an entity always opens its own block. For entities A (group 3),
// B (group 0) and C (group 3), the blocks become [A united with C, B] and the members become [[A,
// C], [B]]. If the key object is a group member, the whole group's block becomes the key.
void CDiagramEditor::AddToArrangeSelection(ArrangeSelection& selection, std::unordered_map<int, size_t>& blockOfGroup,
                                           CDiagramEntity& entity) const {
    const CanvasBox box = NormalizedBox(entity);
    size_t index = selection.blocks.size();
    // Group 0 is never looked up or stored in the map, so two ungrouped controls never share a
    // block.
    const auto group = entity.GetGroup() != 0 ? blockOfGroup.find(entity.GetGroup()) : blockOfGroup.end();
    if (group != blockOfGroup.end()) {
        index = group->second;
        ArrangeBlock& block = selection.blocks[index];
        block.box = United(block.box, box);
        // A merged group is only ever moved, never resized, so PlaceBlocks shifts its members
        // instead of stretching one of them.
        block.resizable = false;
        selection.members[index].push_back(&entity);
    } else {
        if (entity.GetGroup() != 0) {
            blockOfGroup.emplace(entity.GetGroup(), index);
        }
        // A new block starts as resizable, with the minimum and maximum size of this first entity.
        selection.blocks.push_back({box, true, entity.GetMinimumSize(), entity.GetMaximumSize()});
        selection.members.push_back({&entity});
    }
    if (&entity == m_keyObject) {
        selection.key = static_cast<int>(index);
    }
}

// Drops the grouping: every entity gets its own resizable block, and key keeps the default of a
// new ArrangeSelection.
CDiagramEditor::ArrangeSelection CDiagramEditor::ControlsOf(const ArrangeSelection& selection) {
    ArrangeSelection controls;
    for (const std::vector<CDiagramEntity*>& block : selection.members) {
        for (CDiagramEntity* entity : block) {
            controls.blocks.push_back(
                {NormalizedBox(*entity), true, entity->GetMinimumSize(), entity->GetMaximumSize()});
            controls.members.push_back({entity});
        }
    }
    return controls;
}

// While a SteadySelection is alive, the result is cached in m_steadyArrange and reused by every
// enabling check until its destructor clears it. Otherwise the result is built into the caller's
// local, so the returned reference is valid only as long as that local.
const CDiagramEditor::ArrangeSelection&
CDiagramEditor::CurrentArrangeSelection(std::optional<ArrangeSelection>& local) const {
    if (m_steadySelection) {
        if (!m_steadyArrange) {
            m_steadyArrange = CollectArrangeSelection();
        }
        return *m_steadyArrange;
    }
    local = CollectArrangeSelection();
    return *local;
}

// A bounded restraint area gives the limits directly. Otherwise the limits are the page from the
// origin, widened to cover every block, so a block already past the page is not treated as out of
// bounds; for example, a page 800 wide and a block reaching x = 900 give a right limit of 900.
CanvasBox CDiagramEditor::ArrangeLimits(const std::vector<ArrangeBlock>& blocks) const {
    const CRestraintArea area = GetRestraintArea();
    if (area.IsBounded()) {
        return area.Limits();
    }
    const CSize page = GetVirtualSize();
    CanvasBox limits{0.0, 0.0, double(page.cx), double(page.cy)};
    for (const ArrangeBlock& block : blocks) {
        limits = United(limits, block.box);
    }
    return limits;
}

bool CDiagramEditor::CanArrange(ArrangeCommand command) const {
    const int selected = GetSelectCount();
    // The cheap count check comes first, because the block count can only be lower than the
    // control count.
    if (selected < CArrange::MinimumBlocks(command)) {
        return false; // fewer controls than blocks needed: no walk over the mockup
    }
    if (selected > kMostArrangeChecked) {
        return true; // the command itself still does nothing if nothing would change
    }
    std::optional<ArrangeSelection> local;
    const ArrangeSelection& selection = CurrentArrangeSelection(local);
    // Grouped controls merge, so three selected controls in one group give one block and can still
    // fail MinimumBlocks.
    return static_cast<int>(selection.blocks.size()) >= CArrange::MinimumBlocks(command) &&
           CArrange::WouldChange(command, selection.blocks, selection.key, ArrangeLimits(selection.blocks));
}

void CDiagramEditor::Arrange(ArrangeCommand command) {
    const ArrangeSelection selection = CollectArrangeSelection();
    const CanvasBox limits = ArrangeLimits(selection.blocks);
    if (!CArrange::WouldChange(command, selection.blocks, selection.key, limits)) {
        return; // no undo step for a command that changes nothing
    }
    // Apply returns one box per block, in the same order as selection.blocks.
    const std::vector<CanvasBox> boxes = CArrange::Apply(command, selection.blocks, selection.key, limits);
    const CSelectionRepaint repaint(*this);
    // The snapshot comes before any placement, so the undo step holds the earlier positions.
    TakeSnapshot();
    PlaceBlocks(selection, boxes);
    MarkModified();
}

// boxes[i] belongs to blocks[i]. A block whose box is unchanged is skipped. A resizable block,
// which holds exactly one entity, takes the new box as its rectangle. A group is moved by the
// offset of its left and top edges, so its members keep their layout; for example, left 10 to 30
// moves every member by 20.
void CDiagramEditor::PlaceBlocks(const ArrangeSelection& selection, const std::vector<CanvasBox>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        const CanvasBox& box = boxes[i];
        if (CArrange::SameBox(box, selection.blocks[i].box)) {
            continue;
        }
        if (selection.blocks[i].resizable) {
            selection.members[i].front()->SetRect(box.left, box.top, box.right, box.bottom, true);
            continue;
        }
        const double dx = box.left - selection.blocks[i].box.left;
        const double dy = box.top - selection.blocks[i].box.top;
        for (CDiagramEntity* entity : selection.members[i]) {
            entity->MoveBy(dx, dy);
        }
    }
}
