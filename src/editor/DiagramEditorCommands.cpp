// The edit operations of the canvas, when each is enabled, and the routing
// of command ids to them.
#include "editor/DiagramEditor.h"

#include "editor/EditorCommandIds.h"
#include "editor/ContentRepaint.h"
#include "editor/EditorCommands.h"
#include "editor/SelectionRepaint.h"
#include "model/DiagramClipboardHandler.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "model/UndoItem.h"
#include "framework/CmdUI.h"


// --- Routing ---------------------------------------------------------------------------

bool CDiagramEditor::OnCommand(int id) {
    // Ids in the object range go to the selected entities; any other id goes to the command table,
    // and an id it does not handle returns false without the signal.
    if (id >= kFirstObjectCommand && id <= kLastObjectCommand) {
        OnObjectCommand(id);
    } else if (!EditorCommands().Run(id, *this)) {
        return false;
    }
    // Every handled command may change what is enabled, so the command states are refreshed.
    emit commandStateChanged();
    return true;
}

bool CDiagramEditor::OnUpdateCommand(int id, CCmdUI& state) {
    return EditorCommands().Update(id, *this, state);
}

// --- Selection queries -------------------------------------------------------------------

CDiagramEditor::SteadySelection::SteadySelection(const CDiagramEditor& editor) : m_editor(editor) {
    // Records the count and the front-most selected entity once. While this object lives,
    // GetSelectedObject, GetSelectCount and CurrentArrangeSelection answer from this record
    // without walking the container, so they do not see selection changes made in the meantime.
    m_editor.m_steadySelection =
        SelectionSummary{m_editor.m_container->CountSelected(), m_editor.m_container->GetFrontSelected()};
}

// Clears the arrange cache together with the summary, so no cached blocks outlive the record they
// were built from.
CDiagramEditor::SteadySelection::~SteadySelection() {
    m_editor.m_steadySelection.reset();
    m_editor.m_steadyArrange.reset();
}

CDiagramEntity* CDiagramEditor::GetSelectedObject() const {
    if (m_steadySelection) {
        return m_steadySelection->front;
    }
    return m_container->GetFrontSelected();
}

bool CDiagramEditor::IsAnySelected() const {
    return GetSelectedObject() != nullptr;
}

int CDiagramEditor::GetSelectCount() const {
    if (m_steadySelection) {
        return m_steadySelection->count;
    }
    return m_container->CountSelected();
}

// Walks every entity, not only the selected ones, and hides the property view of each unselected
// one.
void CDiagramEditor::CloseUnselectedProperties() {
    for (CDiagramEntity* entity : m_container->Entities()) {
        if (!entity->IsSelected()) {
            entity->ShowProperties(this, false);
        }
    }
}

// --- Enabling rules -------------------------------------------------------------------------

bool CDiagramEditor::CanPaste() const {
    return m_container->GetClipboardHandler()->GetPasteCount() > 0;
}

bool CDiagramEditor::CanSelectAll() const {
    return m_container->GetCount() > 0;
}

bool CDiagramEditor::CanUndo() const {
    return m_container->CanUndo();
}

bool CDiagramEditor::CanRedo() const {
    return m_container->CanRedo();
}

bool CDiagramEditor::CanGroup() const {
    return GetSelectCount() > 1;
}

bool CDiagramEditor::CanShowProperties() const {
    // A count of 1 guarantees that GetSelectedObject is not null here, because both values come
    // from the same source.
    return GetSelectCount() == 1 && GetSelectedObject()->m_record.hasProperties != 0;
}

bool CDiagramEditor::CanChangeZOrder() const {
    // One selected entity, and at least one other entity to change places with.
    return GetSelectCount() == 1 && m_container->GetCount() > 1;
}

bool CDiagramEditor::CanDuplicate() const {
    return GetSelectCount() == 1;
}

// --- Entities --------------------------------------------------------------------------------

void CDiagramEditor::AddObject(CDiagramEntity* entity) {
    m_container->Add(entity);
}

void CDiagramEditor::SetObjectRect(CDiagramEntity* entity, CRect rect) {
    if (entity != nullptr) {
        entity->SetRectNormalized(rect, true);
    }
}

void CDiagramEditor::StartDrawingObject(CDiagramEntity* prototype) {
    // The editor takes ownership of the prototype; passing null cancels drawing and restores the
    // arrow cursor.
    m_drawPrototype.reset(prototype);
    m_drawingPending = prototype != nullptr;
    m_interactMode = prototype != nullptr ? MODE_DRAWING : MODE_NONE;
    viewport()->setCursor(prototype != nullptr ? Qt::CrossCursor : Qt::ArrowCursor);
}

// Switching the mode also cancels any pending draw and drops the prototype.
void CDiagramEditor::ToggleMultiDraw() {
    m_multiDraw = !m_multiDraw;
    m_drawingPending = false;
    m_interactMode = MODE_NONE;
    m_drawPrototype.reset();
    viewport()->setCursor(Qt::ArrowCursor);
}

void CDiagramEditor::SetInteractMode(int mode, int subMode) {
    m_interactMode = mode;
    m_subMode = subMode;
}

// --- Operations -------------------------------------------------------------------------------

void CDiagramEditor::New() {
    // Painting is held off until the whole reset is done, so no half-cleared canvas is shown. The
    // new document starts with no undo history and unmodified.
    SetRedraw(false);
    Reset();
    m_container->RemoveAll();
    m_container->ClearUndo();
    m_container->SetModified(false);
    SetupScrollbars(); // the bars of the old document go with it
    SetRedraw(true);
    Redraw();
}

void CDiagramEditor::SelectAll() {
    // After Select All there is no key object, so arrange commands that use one have no key block.
    m_keyObject = nullptr;
    m_container->SelectAll();
    Redraw();
}

void CDiagramEditor::UnselectAll() {
    // Deselects without redrawing; the callers redraw. m_keyObject is left as it is, but
    // GetKeyObject returns null for it once it is unselected.
    for (CDiagramEntity* entity : m_container->SelectedEntities()) {
        entity->Select(false);
    }
}

void CDiagramEditor::DeleteAllSelected() {
    const CSelectionRepaint repaint(*this);
    TakeSnapshot();
    // Cleared before the delete, so no pointer to a deleted entity is kept.
    m_keyObject = nullptr;
    m_container->DeleteSelected();
}

void CDiagramEditor::Cut() {
    TakeSnapshot();
    // The copy must be taken before DeleteAllSelected removes the entities.
    m_container->GetClipboardHandler()->CopySelected(m_container);
    DeleteAllSelected();
}

void CDiagramEditor::Copy() {
    TakeSnapshot();
    m_container->GetClipboardHandler()->CopySelected(m_container);
}

void CDiagramEditor::Paste() {
    SetRedraw(false);
    TakeSnapshot();
    // Deselects the existing controls before the clipboard content is added.
    UnselectAll();
    m_keyObject = nullptr;
    m_container->GetClipboardHandler()->Paste(m_container);
    SetRedraw(true);
    Redraw();
}

// redo picks the direction. EndGesture first stores a running drag as its own step, so that step
// is not lost or undone halfway.
void CDiagramEditor::Undo(bool redo) {
    const CContentRepaint repaint(*this);
    EndGesture();
    m_keyObject = nullptr; // undo brings back other entity objects
    m_container->Undo(redo);
}

void CDiagramEditor::Group() {
    SetRedraw(false);
    TakeSnapshot();
    m_container->GroupSelected();
    MarkModified(); // group numbers are saved with the mockup
    SetRedraw(true);
    Redraw();
}

void CDiagramEditor::Ungroup() {
    SetRedraw(false);
    TakeSnapshot();
    m_container->UngroupSelected();
    MarkModified();
    SetRedraw(true);
    Redraw();
}

void CDiagramEditor::DuplicateSelected() {
    if (GetSelectCount() != 1) {
        return;
    }
    CDiagramEntity* entity = GetSelectedObject();
    TakeSnapshot();
    m_container->Duplicate(entity);
    // After the duplicate is made, the original is deselected.
    entity->Select(false);
    Redraw();
}

void CDiagramEditor::BringToFront() {
    Reorder(&CDiagramEntityList::MoveToFront, true);
}

void CDiagramEditor::BringForward() {
    Reorder(&CDiagramEntityList::MoveForward, true);
}

void CDiagramEditor::SendBackward() {
    Reorder(&CDiagramEntityList::MoveBackward, false);
}

void CDiagramEditor::SendToBack() {
    Reorder(&CDiagramEntityList::MoveToBack, false);
}

// move is a member of CDiagramEntityList that is called on the container. end is the index the
// entity would already hold; with 5 entities, BringToFront on index 4 returns without a snapshot.
void CDiagramEditor::Reorder(ZOrderMove move, bool towardFront) {
    if (GetSelectCount() != 1) {
        return;
    }
    CDiagramEntity* entity = GetSelectedObject();
    // The front-most entity cannot go further forward, nor the back-most
    // further back: such a command changes nothing and leaves no undo step.
    const int end = towardFront ? m_container->GetCount() - 1 : 0;
    if (m_container->Find(entity) == end) {
        return;
    }
    TakeSnapshot();
    (m_container->*move)(entity);
    Redraw();
}

void CDiagramEditor::ShowSelectedProperties() {
    if (GetSelectCount() == 1) {
        GetSelectedObject()->ShowProperties(this, true);
    }
}

void CDiagramEditor::OnObjectCommand(int id) {
    // The snapshot comes before the entities receive the command, so the command can be undone.
    TakeSnapshot();
    m_container->SendCommand(id, true, nullptr, this);
    Redraw();
}

void CDiagramEditor::TakeSnapshot() {
    // A key pressed during a drag (Delete, Ctrl+V) goes after the drag's step.
    EndGesture();
    m_container->Snapshot();
}

void CDiagramEditor::BeginGesture() {
    // Nothing changes before the first mouse move, so the starting state is
    // taken then: a click that never moves costs no snapshot at all.
    m_gestureStartPending = true;
}

// Called on every mouse move, but the snapshot is taken only on the first move after BeginGesture.
void CDiagramEditor::KeepGestureStart() {
    if (m_gestureStartPending) {
        m_gestureStartPending = false;
        m_gestureStart = m_container->MakeSnapshot();
    }
}

// The saved start becomes an undo step only if the container differs from it; an unchanged drag is
// thrown away. Moving it out leaves m_gestureStart null, so a second call returns at once.
void CDiagramEditor::EndGesture() {
    m_gestureStartPending = false;
    if (m_gestureStart == nullptr) {
        return;
    }
    std::unique_ptr<CUndoItem> start = std::move(m_gestureStart);
    if (!m_container->IsUnchangedSince(*start)) {
        m_container->AddSnapshot(std::move(start));
        MarkModified();
    }
}

void CDiagramEditor::MarkModified() {
    m_container->SetModified(true);
}
