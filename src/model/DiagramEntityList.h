#pragma once

#include "model/DiagramClipboardHandler.h"
#include "model/EntityListObserver.h"
#include "model/EntityListXml.h"
#include "model/EntityRuns.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <ranges>
#include <vector>

class CDiagramEntity;
class CEntityBatch;
class CUndoItem;
class QWidget;

// The next group number is ++g_groupCounter; shared by every container and by paste.
extern int g_groupCounter;

// The entities of one document in z-order (index 0 at the back), with the
// modified flag, the virtual page size and the whole-document undo history.
//
// Every edit reaches the observer: the list changes below announce
// themselves, and an editor that changes an entity in place calls
// SetModified(true), which counts as an edit too.
class CDiagramEntityList {
public:
    CDiagramEntityList();
    virtual ~CDiagramEntityList();
    CDiagramEntityList(const CDiagramEntityList&) = delete;
    CDiagramEntityList& operator=(const CDiagramEntityList&) = delete;

    // Queries
    int GetCount() const { return static_cast<int>(m_entities.size()); }
    CDiagramEntity* GetAt(int index) const;
    // Every entity, back to front, and the selected ones only, for range-for.
    // The list must not change while one of them is walked.
    auto Entities() const {
        return m_entities | std::views::transform([](const auto& entity) { return entity.get(); });
    }
    auto SelectedEntities() const { return m_runs.Selected(); }
    int Find(const CDiagramEntity* entity) const;
    // Kept as the selection changes: no walk over the list.
    int CountSelected() const;
    // The front-most selected entity, or null; walks the runs and at most
    // one run's entities.
    CDiagramEntity* GetFrontSelected() const;
    // Changes whenever an entity changes (through its setters or
    // NoteChanged) or the list does; selection aside. A view may keep what
    // it worked out from the entities while this stays.
    std::uint64_t GetContentRevision() const { return m_runs.ContentRevision(); }
    CSize GetVirtualSize() const { return m_virtualSize; }
    void SetVirtualSize(CSize size) { m_virtualSize = size; }
    bool IsModified() const { return m_modified != 0; }
    // true also announces an edit; false only clears the flag (saved, loaded).
    void SetModified(bool modified);
    CDiagramClipboardHandler* GetClipboardHandler();
    void SetClipboardHandler(CDiagramClipboardHandler* handler) { m_clipboardHandler = handler; }

    // List changes; each marks the document modified when it changes the list.
    void Add(CDiagramEntity* entity); // takes ownership
    // Adds the batch's entities at the end as one change; the batch is left
    // empty.
    void AddBatch(CEntityBatch& batch);
    void RemoveAll();
    // Replaces the entities with other's, which is left without any, as one
    // change: what was read aside becomes the document without a second read.
    void TakeEntitiesFrom(CDiagramEntityList& other);
    void Remove(CDiagramEntity* entity); // deletes the entity
    void DeleteSelected();
    void Duplicate(CDiagramEntity* entity);
    void Swap(int first, int second);
    void MoveForward(CDiagramEntity* entity);
    void MoveBackward(CDiagramEntity* entity);
    void MoveToFront(CDiagramEntity* entity);
    void MoveToBack(CDiagramEntity* entity);
    void CopyToClipboard(CDiagramEntity* entity);

    // Selects every entity; a group's members need no broadcast of their
    // group then.
    void SelectAll();
    // Selects the entities and their groups' members, in one walk however
    // many groups they belong to.
    void SelectWithGroups(const std::vector<CDiagramEntity*>& entities);

    // Grouping; callers take the undo snapshot first.
    void GroupSelected();
    // Lifts the shared group counter above every group of this container: a
    // mockup read from a file brings numbers the counter has not handed out,
    // and a new group must never join one of them.
    void RaiseGroupCounterAboveGroups() const;
    void UngroupSelected();

    // Calls HandleCommand on the entities from the back until one accepts.
    void SendCommand(int command, bool selectedOnly, CDiagramEntity* sender, QWidget* window);

    // Undo history
    void Snapshot();
    // A snapshot of the current state that is not yet in the history,
    // sharing every chunk in which no entity changed since the last one: a
    // gesture takes one when it starts and adds it with AddSnapshot only if
    // the gesture changed the document (IsUnchangedSince tells).
    std::unique_ptr<CUndoItem> MakeSnapshot() const;
    void AddSnapshot(std::unique_ptr<CUndoItem> item);
    // The same entities in the same order with the same content and page
    // size as in the snapshot; selection does not count.
    bool IsUnchangedSince(const CUndoItem& item) const;
    void Undo(bool redo = false);
    void ClearUndo();
    bool CanUndo() const;
    bool CanRedo() const;
    int GetUndoCount() const { return static_cast<int>(m_undoItems.size()); }
    int GetUndoPosition() const { return m_undoPosition; }
    bool IsUndoPending() const { return m_undoPending != 0; }
    // Changes whenever the history does (a step added, undone or redone,
    // the history cleared), so that an editor that lets later changes join
    // its step can tell whether that step is still the newest.
    std::uint64_t GetUndoRevision() const { return m_undoRevision; }
    int GetMaxUndo() const { return m_maxUndo; }
    void SetMaxUndo(int maxUndo) { m_maxUndo = maxUndo; }

    IEntityListXml* GetXml() const { return m_xml.get(); }
    void SetXml(std::unique_ptr<IEntityListXml> xml) { m_xml = std::move(xml); }

    // The one listener to edits; not owned. Null stops the notices.
    void SetObserver(IEntityListObserver* observer) { m_observer = observer; }
    IEntityListObserver* GetObserver() const { return m_observer; }

    // Holds back edit notices while it lives and sends one at its end if
    // anything changed, so that reading or pasting thousands of entities
    // does not repaint thousands of times. Batches nest.
    class ChangeBatch {
    public:
        explicit ChangeBatch(CDiagramEntityList& list);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        CDiagramEntityList& m_list;
    };

    // The canvas window that shows the container, if one does.
    QWidget* GetOwnerWindow() const { return m_ownerWindow; }
    void SetOwnerWindow(QWidget* window) { m_ownerWindow = window; }

private:
    friend class CEntityBatch;

    void DropOldestUndoItemForOneMore();
    // Sets the flag and announces the edit.
    void MarkChanged();
    void AnnounceChange();

    std::vector<std::unique_ptr<CDiagramEntity>> m_entities;
    // What each edit touched, for the next snapshot and undo; a snapshot
    // only takes note, so a const one may update it.
    mutable CEntityRuns m_runs{*this, m_entities};
    std::vector<std::unique_ptr<CUndoItem>> m_undoItems;
    int m_undoPosition = -1;
    int m_undoPending = 0;
    int m_maxUndo = 0;
    std::uint64_t m_undoRevision = 0;
    CSize m_virtualSize;
    CDiagramClipboardHandler* m_clipboardHandler = nullptr;
    CDiagramClipboardHandler m_defaultClipboardHandler;
    int m_modified = 0;
    std::unique_ptr<IEntityListXml> m_xml; // destroyed before the clipboard handler
    QWidget* m_ownerWindow = nullptr; // not owned
    IEntityListObserver* m_observer = nullptr; // not owned
    int m_batchDepth = 0;
    bool m_changedInBatch = false;
};
