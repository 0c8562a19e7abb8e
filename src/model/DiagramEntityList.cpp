/*
 * Keeps the canvas's ordered list of entities it owns. Every change to the list is mirrored into
 * m_runs and followed by MarkChanged, which sets the modified flag and tells the observer, or,
 * inside a ChangeBatch, defers a single notice to the batch's end. The undo history is a vector of
 * snapshots made by m_runs, and m_undoPosition marks the one last shown. g_groupCounter is shared
 * with the clipboard's Paste and is raised above the groups already present before any new group
 * number is issued.
 */
#include "model/DiagramEntityList.h"

#include "model/DiagramEntity.h"
#include "model/EntityBatch.h"
#include "model/UndoItem.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <new>
#include <utility>

// Shared by every list and by the clipboard's Paste; a new group number is one above it.
int g_groupCounter = 0;

CDiagramEntityList::CDiagramEntityList() {
    RemoveAll();
    ClearUndo();
}

CDiagramEntityList::~CDiagramEntityList() {
    // The observer is cleared first, so the MarkChanged inside RemoveAll never calls into an owner
    // that is being destroyed.
    m_observer = nullptr; // the owner is going away with us
    RemoveAll();
    ClearUndo();
    m_modified = 0;
}

void CDiagramEntityList::SetModified(bool modified) {
    const int flag = modified ? 1 : 0;
    // The observer hears OnModifiedChanged only on a flip, but every call with true also announces
    // a change.
    const bool flipped = flag != m_modified;
    m_modified = flag;
    if (flipped && m_observer != nullptr) {
        m_observer->OnModifiedChanged(modified);
    }
    if (modified) {
        AnnounceChange();
    }
}

void CDiagramEntityList::MarkChanged() {
    SetModified(true);
}

void CDiagramEntityList::AnnounceChange() {
    if (m_batchDepth > 0) {
        m_changedInBatch = true;
    } else if (m_observer != nullptr) {
        m_observer->OnEntitiesChanged();
    }
}

CDiagramEntityList::ChangeBatch::ChangeBatch(CDiagramEntityList& list) : m_list(list) {
    ++m_list.m_batchDepth;
}

CDiagramEntityList::ChangeBatch::~ChangeBatch() {
    // With nested batches, only the outermost end announces, once, and only if something changed.
    // The flag is cleared before AnnounceChange, so the notice goes straight to the observer.
    if (--m_list.m_batchDepth == 0 && m_list.m_changedInBatch) {
        m_list.m_changedInBatch = false;
        m_list.AnnounceChange();
    }
}

CDiagramEntity* CDiagramEntityList::GetAt(int index) const {
    // An index outside the list gives null, which makes Swap ignore moves past either end.
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_entities[static_cast<size_t>(index)].get();
}

int CDiagramEntityList::Find(const CDiagramEntity* entity) const {
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (m_entities[static_cast<size_t>(i)].get() == entity) {
            return i;
        }
    }
    return -1;
}

int CDiagramEntityList::CountSelected() const {
    return static_cast<int>(m_runs.SelectedCount());
}

CDiagramEntity* CDiagramEntityList::GetFrontSelected() const {
    return m_runs.FrontSelected();
}

CDiagramClipboardHandler* CDiagramEntityList::GetClipboardHandler() {
    if (m_clipboardHandler == nullptr) {
        m_clipboardHandler = &m_defaultClipboardHandler;
    }
    return m_clipboardHandler;
}

void CDiagramEntityList::Add(CDiagramEntity* entity) {
    if (entity == nullptr) {
        return;
    }
    // The entity is adopted and owned from here on; Remove, DeleteSelected or RemoveAll destroy
    // it.
    entity->m_container = this;
    m_entities.emplace_back(entity);
    m_runs.Inserted(m_entities.size() - 1);
    MarkChanged();
}

void CDiagramEntityList::AddBatch(CEntityBatch& batch) {
    if (batch.GetCount() == 0) {
        return;
    }
    m_runs.Append(batch);
    MarkChanged();
}

void CDiagramEntityList::RemoveAll() {
    if (m_entities.empty()) {
        return;
    }
    m_entities.clear();
    m_runs.Reset();
    MarkChanged();
}

void CDiagramEntityList::TakeEntitiesFrom(CDiagramEntityList& other) {
    if (&other == this) {
        return;
    }
    // Entities this list held before are destroyed by the assignment. The other list is marked
    // changed only when it actually gave entities up, and both run sets are reset because neither
    // matches its list any more.
    m_entities = std::exchange(other.m_entities, {});
    other.m_runs.Reset();
    for (const auto& entity : m_entities) {
        entity->m_container = this;
    }
    m_runs.Reset();
    if (!m_entities.empty()) {
        other.MarkChanged();
    }
    MarkChanged();
}

void CDiagramEntityList::Remove(CDiagramEntity* entity) {
    const int index = Find(entity);
    if (index < 0) {
        return;
    }
    // The runs are told while the entity still exists, since the erase destroys it.
    m_runs.Removing(*entity);
    m_entities.erase(m_entities.begin() + index);
    MarkChanged();
}

void CDiagramEntityList::DeleteSelected() {
    // Each selected entity is reported before remove_if reorders the pointers and erase destroys
    // the entities.
    for (const auto& entity : m_entities) {
        if (entity->IsSelected()) {
            m_runs.Removing(*entity);
        }
    }
    const auto removed = std::remove_if(m_entities.begin(), m_entities.end(),
                                        [](const auto& e) { return e->IsSelected(); });
    if (removed != m_entities.end()) {
        m_entities.erase(removed, m_entities.end());
        MarkChanged();
    }
}

void CDiagramEntityList::Duplicate(CDiagramEntity* entity) {
    if (Find(entity) < 0) {
        return;
    }
    CDiagramEntity* copy = entity->CreateCopy();
    copy->SetRect(entity->GetLeft() + 10.0, entity->GetTop() + 10.0, entity->GetRight() + 10.0,
                  entity->GetBottom() + 10.0, true);
    Add(copy);
}

void CDiagramEntityList::Swap(int first, int second) {
    if (GetAt(first) == nullptr || GetAt(second) == nullptr) {
        return;
    }
    // After the exchange, the runs are told of the entities now sitting at each index.
    std::swap(m_entities[static_cast<size_t>(first)], m_entities[static_cast<size_t>(second)]);
    m_runs.Swapped(*m_entities[static_cast<size_t>(first)], *m_entities[static_cast<size_t>(second)]);
    MarkChanged();
}

void CDiagramEntityList::MoveForward(CDiagramEntity* entity) {
    const int index = Find(entity);
    if (index >= 0) {
        Swap(index, index + 1);
    }
}

void CDiagramEntityList::MoveBackward(CDiagramEntity* entity) {
    const int index = Find(entity);
    if (index >= 0) {
        Swap(index, index - 1);
    }
}

void CDiagramEntityList::MoveToFront(CDiagramEntity* entity) {
    const int index = Find(entity);
    if (index < 0) {
        return;
    }
    m_runs.Removing(*entity);
    auto it = m_entities.begin() + index;
    // For example, moving A in [A, B, C] gives [B, C, A], and the runs see a removal and an
    // insertion at the last index.
    std::rotate(it, it + 1, m_entities.end());
    m_runs.Inserted(m_entities.size() - 1);
    MarkChanged();
}

void CDiagramEntityList::MoveToBack(CDiagramEntity* entity) {
    const int index = Find(entity);
    if (index < 0) {
        return;
    }
    m_runs.Removing(*entity);
    auto it = m_entities.begin() + index;
    // For example, moving C in [A, B, C] gives [C, A, B], inserted at index 0.
    std::rotate(m_entities.begin(), it, it + 1);
    m_runs.Inserted(0);
    MarkChanged();
}

void CDiagramEntityList::CopyToClipboard(CDiagramEntity* entity) {
    GetClipboardHandler()->CopyEntity(entity);
}

void CDiagramEntityList::SelectAll() {
    m_runs.SelectAll();
}

void CDiagramEntityList::SelectWithGroups(const std::vector<CDiagramEntity*>& entities) {
    m_runs.SelectWithGroups(entities);
}

void CDiagramEntityList::RaiseGroupCounterAboveGroups() const {
    for (const CDiagramEntity* entity : Entities()) {
        g_groupCounter = std::max(g_groupCounter, entity->GetGroup());
    }
}

void CDiagramEntityList::GroupSelected() {
    RaiseGroupCounterAboveGroups();
    // Every selected entity gets the same new number; the selection itself is left as it is.
    const int group = g_groupCounter = SaturatedAdd(g_groupCounter, 1);
    for (CDiagramEntity* entity : SelectedEntities()) {
        entity->SetGroup(group);
    }
}

void CDiagramEntityList::UngroupSelected() {
    for (CDiagramEntity* entity : SelectedEntities()) {
        entity->SetGroup(0);
    }
}

void CDiagramEntityList::SendCommand(int command, bool selectedOnly, CDiagramEntity* sender, QWidget* window) {
    // The batch folds the per-entity MarkChanged calls into one notice. The count is read once,
    // and the null check stops the loop if the list has shrunk meanwhile.
    const ChangeBatch batch(*this);
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CDiagramEntity* entity = GetAt(i);
        if (entity == nullptr) {
            break;
        }
        if (selectedOnly && !entity->IsSelected()) {
            continue;
        }
        // Selecting a group's members is not a change of the document.
        if (command != CMD_SELECT_GROUP) {
            MarkChanged();
        }
        if (entity->HandleCommand(command, sender, window)) {
            // The first entity that handles the command ends the loop, so Cut, Copy and Properties
            // act on the first selected entity only.
            break;
        }
    }
}

std::unique_ptr<CUndoItem> CDiagramEntityList::MakeSnapshot() const {
    return m_runs.MakeSnapshot(m_virtualSize);
}

void CDiagramEntityList::DropOldestUndoItemForOneMore() {
    // A limit of zero or less keeps every item; at the limit, the oldest item is dropped before
    // one more is added.
    if (m_maxUndo > 0 && GetUndoCount() >= m_maxUndo) {
        m_undoItems.erase(m_undoItems.begin());
    }
}

void CDiagramEntityList::Snapshot() {
    DropOldestUndoItemForOneMore();
    // When memory runs out, older history gives way to the newest state.
    for (;;) {
        // On bad_alloc, the oldest item is dropped and the snapshot tried again. With no items
        // left, the attempt is given up and the position becomes -1.
        try {
            m_undoItems.push_back(MakeSnapshot());
            m_undoPending = 1;
            break;
        } catch (const std::bad_alloc&) {
            if (m_undoItems.empty()) {
                break;
            }
            m_undoItems.erase(m_undoItems.begin());
        }
    }
    m_undoPosition = GetUndoCount() - 1;
    ++m_undoRevision;
}

void CDiagramEntityList::AddSnapshot(std::unique_ptr<CUndoItem> item) {
    if (item == nullptr) {
        return;
    }
    DropOldestUndoItemForOneMore();
    m_undoItems.push_back(std::move(item));
    m_undoPending = 1;
    m_undoPosition = GetUndoCount() - 1;
    ++m_undoRevision;
}

bool CDiagramEntityList::IsUnchangedSince(const CUndoItem& item) const {
    return item.m_virtualSize == m_virtualSize && m_runs.IsUnchangedSince(item);
}

void CDiagramEntityList::Undo(bool redo) {
    if (m_undoItems.empty()) {
        return;
    }
    if (!redo) {
        if (m_undoPending != 0) {
            // Pending edits are first stored as the newest item so that Redo can return to them.
            // For example, with [S0] pending, Undo makes [S0, S1] and moves to 0, restoring S0,
            // and Redo then restores S1.
            Snapshot();
            m_undoPending = 0;
        }
        // Clamped at 0, so Undo at the oldest item restores that item again.
        m_undoPosition = std::max(m_undoPosition - 1, 0);
    } else {
        m_undoPosition = std::min(m_undoPosition + 1, GetUndoCount() - 1);
    }
    ++m_undoRevision;
    if (m_undoPosition < 0) {
        return;
    }
    const ChangeBatch batch(*this); // one notice for the whole restore
    const CUndoItem& item = *m_undoItems[static_cast<size_t>(m_undoPosition)];
    m_runs.Restore(item);
    m_virtualSize = item.m_virtualSize;
    MarkChanged();
}

void CDiagramEntityList::ClearUndo() {
    m_undoItems.clear();
    m_undoPosition = -1;
    ++m_undoRevision;
}

bool CDiagramEntityList::CanUndo() const {
    const int count = GetUndoCount();
    // For example, one item at position 0 still allows Undo, since the pending edits would be
    // stored first, while three items at position 0 do not.
    return count > 0 && !(count > 1 && m_undoPosition <= 0);
}

bool CDiagramEntityList::CanRedo() const {
    const int count = GetUndoCount();
    return count > 0 && m_undoPosition < count - 1;
}
