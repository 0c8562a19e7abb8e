#pragma once

#include "model/UndoItem.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CDiagramEntity;
class CDiagramEntityList;
class CEntityBatch;
class CEntityRuns;

// Neighbouring entities of a container's list: the live side of one chunk
// of the last snapshot, and whether anything in it changed since.
struct CEntityRun {
    CEntityRuns* owner = nullptr;
    std::shared_ptr<const CUndoChunk> stored; // null until a snapshot stores the run
    size_t count = 0;
    size_t selected = 0;
    bool changed = true; // an entity changed, came, went or was selected since `stored`
};

// Follows a container's list as runs of a few hundred entities, so that the
// container knows what an edit touched instead of comparing every entity:
// a snapshot stores only the changed runs again and shares every other
// chunk with the snapshot before, and an undo replaces only the runs that
// differ from the snapshot it restores. Each entity knows its run, so an
// entity's own change is noted in constant time. The runs also count the
// selected entities.
class CEntityRuns {
public:
    // Entities per run when runs are made anew: a snapshot after an edit of
    // one entity copies one chunk of pointers and holds one pointer per
    // chunk, about 4 KB and 6 KB at 100,000 entities.
    static constexpr size_t kChunkSize = 256;

    using EntityVector = std::vector<std::unique_ptr<CDiagramEntity>>;

    // `entities` is the container's list, which the container changes and
    // then tells about.
    CEntityRuns(CDiagramEntityList& list, EntityVector& entities);
    ~CEntityRuns();
    CEntityRuns(const CEntityRuns&) = delete;
    CEntityRuns& operator=(const CEntityRuns&) = delete;

    // After the entity now at `index` came into the list.
    void Inserted(size_t index);
    // Before the entity leaves the list.
    void Removing(CDiagramEntity& entity);
    // After two entities changed places.
    void Swapped(CDiagramEntity& first, CDiagramEntity& second);
    // After the list was replaced or emptied as a whole.
    void Reset();
    // Moves the batch's entities, with the runs they already know, to the
    // end of the list; the batch is left empty.
    void Append(CEntityBatch& batch);
    // From an entity of the list whose selection flipped.
    void SelectionChanged(CEntityRun& run, bool selected);
    // Selects every entity of the list by itself: no group needs to
    // select its members when every entity is selected anyway.
    void SelectAll();
    // Selects the entities and every member of their groups in one walk,
    // instead of one walk per group.
    void SelectWithGroups(const std::vector<CDiagramEntity*>& entities);

    // From an entity of the list whose content changed.
    void ContentChanged(CEntityRun& run) {
        run.changed = true;
        ++m_contentRevision;
    }
    // Changes whenever an entity of the list changes or the list does
    // (entities come, go or change places); a change of selection alone
    // leaves it.
    std::uint64_t ContentRevision() const { return m_contentRevision; }

    size_t SelectedCount() const { return m_selected; }
    // The front-most selected entity, or null.
    CDiagramEntity* FrontSelected() const;

    // Walks the selected entities back to front, passing over every run
    // without one whole, so that a selection of a few among 100,000 costs
    // the runs and their few hundred neighbours.
    class SelectedIterator {
    public:
        SelectedIterator(const CEntityRuns& runs, bool atEnd);
        CDiagramEntity* operator*() const { return m_owner->m_entities[m_index].get(); }
        SelectedIterator& operator++() {
            ++m_index;
            Settle();
            return *this;
        }
        bool operator==(const SelectedIterator& other) const { return m_index == other.m_index; }

    private:
        // Moves on to the first selected entity at m_index or after it.
        void Settle();

        const CEntityRuns* m_owner;
        size_t m_index = 0;
        size_t m_nextRun = 0; // the run entered when m_index reaches m_runEnd
        size_t m_runEnd = 0; // the list index just past the run m_index is in
    };
    struct SelectedRange {
        SelectedIterator first;
        SelectedIterator last;
        SelectedIterator begin() const { return first; }
        SelectedIterator end() const { return last; }
    };
    // The selected entities, for range-for; the list must not change while
    // they are walked.
    SelectedRange Selected() const { return {SelectedIterator(*this, false), SelectedIterator(*this, true)}; }

    // The list as it is now; the changed runs become new chunks, the others
    // are shared.
    std::unique_ptr<CUndoItem> MakeSnapshot(CSize virtualSize);
    // Whether the list holds entities of the same content (selection
    // aside), in the same order, as the item.
    bool IsUnchangedSince(const CUndoItem& item) const;
    // Makes the list the item's entities: the runs that still hold the
    // item's chunks at the front and the back stay as they are, only those
    // in between are rebuilt.
    void Restore(const CUndoItem& item);

private:
    friend class CEntityBatch;

    using RunVector = std::vector<std::unique_ptr<CEntityRun>>;

    static bool Holds(const CEntityRun& run, const std::shared_ptr<const CUndoChunk>& chunk);
    static bool IsSelectedEntity(const CDiagramEntity& entity);
    // Makes the entity one of the run's; 1 when it is selected, else 0.
    static size_t Enter(CEntityRun& run, CDiagramEntity& entity);
    CEntityRun& RunForInsertAt(size_t index);
    std::unique_ptr<CEntityRun> NewRun();
    // Stores the entities [first, first + count) again as chunks of about
    // the chunk size, appending their runs to `runs`; the entities join
    // those runs only in Adopt, which cannot fail.
    void StoreAgain(size_t first, size_t count, RunVector& runs);
    void Adopt(size_t first, const RunVector& runs, size_t runIndex, size_t runCount);

    CDiagramEntityList& m_list;
    EntityVector& m_entities;
    RunVector m_runs;
    size_t m_selected = 0;
    std::uint64_t m_contentRevision = 0;
};
