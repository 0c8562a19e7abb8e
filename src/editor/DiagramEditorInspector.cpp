// The selection's shared fields as the inspector panel shows and sets them:
// every change to any number of controls is one undo step.
#include "editor/DiagramEditor.h"

#include "editor/DiagramPropertyDlg.h"
#include "editor/SelectionRepaint.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "model/EntityPropertyDialog.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <ranges>

namespace {

// One box per block, in block order, so index i still matches blocks[i].
std::vector<CanvasBox> BoxesOf(const std::vector<ArrangeBlock>& blocks) {
    std::vector<CanvasBox> boxes;
    boxes.reserve(blocks.size());
    for (const ArrangeBlock& block : blocks) {
        boxes.push_back(block.box);
    }
    return boxes;
}

// Flattens the blocks into one list, keeping the order of the blocks and of the entities within
// each block.
std::vector<CDiagramEntity*> EntitiesOf(const std::vector<std::vector<CDiagramEntity*>>& members) {
    std::vector<CDiagramEntity*> entities;
    for (const std::vector<CDiagramEntity*>& block : members) {
        entities.insert(entities.end(), block.begin(), block.end());
    }
    return entities;
}

// The record's switch for one scroll bar, to read or to write.
template <class Record>
auto& ScrollBarFlag(Record& record, bool horizontal) {
    // Returns a reference, so the same call serves both to read and to assign; Record may be const
    // for a read.
    return horizontal ? record.horizontalScrollBar : record.verticalScrollBar;
}

// An open property dialog shows what the inspector changed.
void ShowInDialog(CDiagramEntity& entity) {
    if (entity.m_propertyDialog != nullptr) {
        entity.m_propertyDialog->SetValues();
    }
}

} // namespace

SelectionProperties CDiagramEditor::GetSelectionProperties() const {
    std::optional<ArrangeSelection> local;
    const ArrangeSelection& selection = CurrentArrangeSelection(local);
    // The entities are listed one by one, while the boxes are per block, so a group shows as one
    // united box.
    return SelectionProperties::Of(EntitiesOf(selection.members), BoxesOf(selection.blocks));
}

bool CDiagramEditor::SetSelectionProperty(InspectorField field, const QVariant& value) {
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // Only these fields need a number. For them, text such as "abc", NaN or infinity returns false
    // before anything changes; the other fields skip this check.
    const bool numeric = field == InspectorField::X || field == InspectorField::Y || field == InspectorField::Width ||
                         field == InspectorField::Height || field == InspectorField::Group;
    if (numeric && (!isNumber || !std::isfinite(number))) {
        return false;
    }
    bool changed = false;
    switch (field) {
    case InspectorField::X: changed = SetSelectionBoxes(BoxField::Left, number); break;
    case InspectorField::Y: changed = SetSelectionBoxes(BoxField::Top, number); break;
    case InspectorField::Width: changed = SetSelectionBoxes(BoxField::Width, number); break;
    case InspectorField::Height: changed = SetSelectionBoxes(BoxField::Height, number); break;
    // Negative numbers become 0 and the rest are rounded to an int; for example, -3 gives 0.
    case InspectorField::Group: changed = SetSelectionGroup(RoundToInt(std::max(number, 0.0))); break;
    case InspectorField::Text: changed = SetSelectionText(value.toString()); break;
    case InspectorField::HorizontalScrollBar: changed = SetSelectionScrollBar(true, value.toBool()); break;
    case InspectorField::VerticalScrollBar: changed = SetSelectionScrollBar(false, value.toBool()); break;
    }
    // Only a real change marks the document modified and refreshes the command states.
    if (changed) {
        MarkModified();
        emit commandStateChanged();
    }
    return changed;
}

bool CDiagramEditor::SetSelectionBoxes(BoxField field, double value) {
    const ArrangeSelection groups = CollectArrangeSelection();
    const bool size = field == BoxField::Width || field == BoxField::Height;
    // X and Y move each group as one block, while Width and Height are set on each control alone;
    // the limits come from the grouped blocks in both cases.
    const ArrangeSelection selection = size ? ControlsOf(groups) : groups;
    const std::vector<CanvasBox> boxes = CArrange::Place(field, value, selection.blocks, ArrangeLimits(groups.blocks));
    // The check runs before the snapshot, so a value that moves nothing leaves no undo step.
    const bool changes = std::ranges::any_of(std::views::iota(size_t{0}, boxes.size()), [&](size_t i) {
        return !CArrange::SameBox(boxes[i], selection.blocks[i].box);
    });
    if (!changes) {
        return false;
    }
    const CSelectionRepaint repaint(*this);
    TakeSnapshot();
    PlaceBlocks(selection, boxes);
    return true;
}

bool CDiagramEditor::SetSelectionGroup(int group) {
    const std::vector<CDiagramEntity*> changing =
        SelectedWhere([group](const CDiagramEntity& entity) { return entity.GetGroup() != group; });
    if (changing.empty()) {
        return false;
    }
    TakeSnapshot();
    for (CDiagramEntity* entity : changing) {
        entity->SetGroup(group);
    }
    // Groups made later must not join this one by chance.
    g_groupCounter = std::max(g_groupCounter, group);
    return true;
}

bool CDiagramEditor::SetSelectionText(const QString& text) {
    // Only entities whose property dialog offers text and whose text differs are changed.
    const std::vector<CDiagramEntity*> changing = SelectedWhere([&text](const CDiagramEntity& entity) {
        const CDiagramPropertyDlg* dialog = CDiagramPropertyDlg::Of(entity);
        return dialog != nullptr && dialog->HasText() && entity.GetText() != text;
    });
    if (changing.empty()) {
        return false;
    }
    const CSelectionRepaint repaint(*this);
    TakeSnapshot();
    for (CDiagramEntity* entity : changing) {
        entity->SetText(text);
        ShowInDialog(*entity);
    }
    return true;
}

bool CDiagramEditor::SetSelectionScrollBar(bool horizontal, bool on) {
    // The record stores the flag as 1 or 0.
    const int state = on ? 1 : 0;
    const std::vector<CDiagramEntity*> changing = SelectedWhere([&](const CDiagramEntity& entity) {
        const CDiagramPropertyDlg* dialog = CDiagramPropertyDlg::Of(entity);
        // Only entities whose dialog offers this scroll bar are changed.
        const bool offered =
            dialog != nullptr && (horizontal ? dialog->m_showHorizontalScrollBar : dialog->m_showVerticalScrollBar);
        return offered && ScrollBarFlag(entity.m_record, horizontal) != state;
    });
    if (changing.empty()) {
        return false;
    }
    const CSelectionRepaint repaint(*this);
    TakeSnapshot();
    for (CDiagramEntity* entity : changing) {
        ScrollBarFlag(entity->m_record, horizontal) = state;
        entity->NoteChanged(); // a write past the setters: undo must see it
        ShowInDialog(*entity);
    }
    return true;
}

// Returns the selected entities that pass the test, in the container's selection order.
std::vector<CDiagramEntity*> CDiagramEditor::SelectedWhere(const std::function<bool(const CDiagramEntity&)>& test) const {
    std::vector<CDiagramEntity*> entities;
    for (CDiagramEntity* entity : m_container->SelectedEntities()) {
        if (test(*entity)) {
            entities.push_back(entity);
        }
    }
    return entities;
}
