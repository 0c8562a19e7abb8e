#include "model/EntityRuns.h"

#include "model/DiagramEntity.h"
#include "model/EntityBatch.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_set>
#include <utility>

namespace {

constexpr size_t kFresh = std::numeric_limits<size_t>::max();

// Moves every item of `from` to the end of `to`, which has room for them,
// and leaves `from` empty; an empty `to` takes `from`'s storage as it is.
template <class Vector> void MoveToEnd(Vector& to, Vector& from) {
    if (to.empty()) {
        to.swap(from);
    } else {
        std::move(from.begin(), from.end(), std::back_inserter(to));
    }
    from.clear();
}

// Puts `replacement` in the place of [first, end) of `items`, moving what
// follows only once: a restore at the back of a long list moves almost
// nothing. The capacity must already hold the result, so nothing here fails.
template <typename Item>
void ReplaceRange(std::vector<Item>& items, size_t first, size_t end, std::vector<Item> replacement) {
    const auto at = [&items](size_t index) { return items.begin() + static_cast<std::ptrdiff_t>(index); };
    const size_t common = std::min(replacement.size(), end - first);
    std::move(replacement.begin(), replacement.begin() + static_cast<std::ptrdiff_t>(common), at(first));
    if (common < end - first) {
        items.erase(at(first + common), at(end));
    } else {
        items.insert(at(end), std::make_move_iterator(replacement.begin() + static_cast<std::ptrdiff_t>(common)),
                     std::make_move_iterator(replacement.end()));
    }
}

} // namespace

CEntityRuns::CEntityRuns(CDiagramEntityList& list, EntityVector& entities) : m_list(list), m_entities(entities) {}

CEntityRuns::~CEntityRuns() = default;

std::unique_ptr<CEntityRun> CEntityRuns::NewRun() {
    auto run = std::make_unique<CEntityRun>();
    run->owner = this;
    return run;
}

bool CEntityRuns::Holds(const CEntityRun& run, const std::shared_ptr<const CUndoChunk>& chunk) {
    return !run.changed && run.stored == chunk;
}

CEntityRun& CEntityRuns::RunForInsertAt(size_t index) {
    if (index + 1 < m_entities.size()) {
        // The run of the entity that was at `index` grows by one.
        size_t start = 0;
        for (const auto& run : m_runs) {
            if (index < start + run->count) {
                return *run;
            }
            start += run->count;
        }
    }
    if (m_runs.empty() || m_runs.back()->count >= kChunkSize) {
        m_runs.push_back(NewRun());
    }
    return *m_runs.back();
}

size_t CEntityRuns::Enter(CEntityRun& run, CDiagramEntity& entity) {
    ++run.count;
    entity.m_run = &run;
    const size_t selected = entity.m_selected != 0 ? 1 : 0;
    run.selected += selected;
    return selected;
}

void CEntityRuns::Inserted(size_t index) {
    CEntityRun& run = RunForInsertAt(index);
    m_selected += Enter(run, *m_entities[index]);
    ContentChanged(run);
}

void CEntityRuns::Removing(CDiagramEntity& entity) {
    CEntityRun* run = entity.m_run;
    if (run == nullptr) {
        return;
    }
    --run->count;
    ContentChanged(*run);
    if (entity.m_selected != 0) {
        --run->selected;
        --m_selected;
    }
    entity.m_run = nullptr;
}

void CEntityRuns::Swapped(CDiagramEntity& first, CDiagramEntity& second) {
    std::swap(first.m_run, second.m_run);
    ContentChanged(*first.m_run);
    ContentChanged(*second.m_run);
    if (first.m_selected == second.m_selected) {
        return;
    }
    // The selected one of the two moved from the other's run into its own.
    CDiagramEntity& selected = first.m_selected != 0 ? first : second;
    CDiagramEntity& unselected = first.m_selected != 0 ? second : first;
    ++selected.m_run->selected;
    --unselected.m_run->selected;
}

void CEntityRuns::Reset() {
    ++m_contentRevision;
    m_runs.clear();
    m_selected = 0;
    for (size_t first = 0; first < m_entities.size(); first += kChunkSize) {
        auto run = NewRun();
        run->count = std::min(kChunkSize, m_entities.size() - first);
        for (size_t i = first; i < first + run->count; ++i) {
            m_entities[i]->m_run = run.get();
            run->selected += m_entities[i]->m_selected != 0 ? 1 : 0;
        }
        m_selected += run->selected;
        m_runs.push_back(std::move(run));
    }
}

void CEntityRuns::Append(CEntityBatch& batch) {
    // Room first, so that nothing fails once the list starts to change. An
    // empty list takes the batch's vectors as they are.
    if (!m_entities.empty()) {
        m_entities.reserve(m_entities.size() + batch.m_entities.size());
    }
    if (!m_runs.empty()) {
        m_runs.reserve(m_runs.size() + batch.m_runs.size());
    }
    ++m_contentRevision;
    MoveToEnd(m_entities, batch.m_entities);
    MoveToEnd(m_runs, batch.m_runs);
    m_selected += std::exchange(batch.m_selected, 0);
}

void CEntityRuns::SelectionChanged(CEntityRun& run, bool selected) {
    run.changed = true;
    if (selected) {
        ++run.selected;
        ++m_selected;
    } else {
        --run.selected;
        --m_selected;
    }
}

void CEntityRuns::SelectAll() {
    size_t position = 0;
    for (const auto& run : m_runs) {
        if (run->selected < run->count) {
            for (size_t i = position; i < position + run->count; ++i) {
                m_entities[i]->m_selected = 1;
            }
            run->selected = run->count;
            run->changed = true;
        }
        position += run->count;
    }
    m_selected = m_entities.size();
}

void CEntityRuns::SelectWithGroups(const std::vector<CDiagramEntity*>& entities) {
    std::unordered_set<int> groups;
    for (CDiagramEntity* entity : entities) {
        entity->SetSelectedFlag(true);
        if (entity->GetGroup() != 0) {
            groups.insert(entity->GetGroup());
        }
    }
    if (groups.empty()) {
        return;
    }
    for (const auto& entity : m_entities) {
        if (entity->m_selected == 0 && groups.contains(entity->GetGroup())) {
            entity->SetSelectedFlag(true);
        }
    }
}

bool CEntityRuns::IsSelectedEntity(const CDiagramEntity& entity) {
    return entity.m_selected != 0;
}

CEntityRuns::SelectedIterator::SelectedIterator(const CEntityRuns& runs, bool atEnd) : m_owner(&runs) {
    if (atEnd) {
        m_index = runs.m_entities.size();
    } else {
        Settle();
    }
}

void CEntityRuns::SelectedIterator::Settle() {
    const EntityVector& entities = m_owner->m_entities;
    const RunVector& runs = m_owner->m_runs;
    while (m_index < entities.size()) {
        if (m_index == m_runEnd) {
            if (m_nextRun == runs.size()) {
                m_index = entities.size(); // the runs always cover the list; never walk past them
                return;
            }
            // Into the next run; one without a selected entity is passed whole.
            const CEntityRun& run = *runs[m_nextRun++];
            m_runEnd += run.count;
            if (run.selected == 0) {
                m_index = m_runEnd;
            }
            continue;
        }
        if (IsSelectedEntity(*entities[m_index])) {
            return;
        }
        ++m_index;
    }
}

CDiagramEntity* CEntityRuns::FrontSelected() const {
    size_t end = m_entities.size();
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run) {
        const size_t start = end - (*run)->count;
        if ((*run)->selected > 0) {
            for (size_t i = end; i > start; --i) {
                if (m_entities[i - 1]->m_selected != 0) {
                    return m_entities[i - 1].get();
                }
            }
        }
        end = start;
    }
    return nullptr;
}

void CEntityRuns::StoreAgain(size_t first, size_t count, RunVector& runs) {
    const size_t pieces = (count + kChunkSize - 1) / kChunkSize;
    for (size_t piece = 0; piece < pieces; ++piece) {
        // Even pieces, so that no sliver of a chunk is left at the end.
        const size_t size = count / pieces + (piece < count % pieces ? 1 : 0);
        auto chunk = std::make_shared<CUndoChunk>();
        chunk->reserve(size);
        auto run = NewRun();
        for (size_t i = first; i < first + size; ++i) {
            chunk->push_back(m_entities[i]->StoredCopy());
            run->selected += m_entities[i]->m_selected != 0 ? 1 : 0;
        }
        run->count = size;
        run->stored = std::move(chunk);
        run->changed = false;
        runs.push_back(std::move(run));
        first += size;
    }
}

void CEntityRuns::Adopt(size_t first, const RunVector& runs, size_t runIndex, size_t runCount) {
    for (size_t r = runIndex; r < runIndex + runCount; ++r) {
        for (size_t i = first; i < first + runs[r]->count; ++i) {
            m_entities[i]->m_run = runs[r].get();
        }
        first += runs[r]->count;
    }
}

std::unique_ptr<CUndoItem> CEntityRuns::MakeSnapshot(CSize virtualSize) {
    auto item = std::make_unique<CUndoItem>();
    item->m_virtualSize = virtualSize;
    item->m_chunks.reserve(m_runs.size() + 1);

    // First everything that may fail: the new chunks and their runs. A
    // changed run takes its neighbours after it along while together they
    // are under half a chunk, so that deletions leave no slivers behind.
    struct Piece {
        size_t keptRun; // kFresh for new runs
        size_t first; // list index of the first entity
        size_t freshIndex;
        size_t freshCount;
    };
    std::vector<Piece> pieces;
    RunVector fresh;
    size_t position = 0;
    for (size_t r = 0; r < m_runs.size();) {
        if (!m_runs[r]->changed) {
            pieces.push_back({r, position, 0, 0});
            item->m_chunks.push_back(m_runs[r]->stored);
            position += m_runs[r]->count;
            ++r;
            continue;
        }
        size_t count = m_runs[r]->count;
        size_t next = r + 1;
        while (count < kChunkSize / 2 && next < m_runs.size()) {
            count += m_runs[next++]->count;
        }
        const size_t freshIndex = fresh.size();
        StoreAgain(position, count, fresh);
        for (size_t i = freshIndex; i < fresh.size(); ++i) {
            item->m_chunks.push_back(fresh[i]->stored);
        }
        pieces.push_back({kFresh, position, freshIndex, fresh.size() - freshIndex});
        position += count;
        r = next;
    }
    RunVector runs;
    runs.reserve(item->m_chunks.size());

    // Then the entities join their new runs; nothing here can fail.
    for (const Piece& piece : pieces) {
        if (piece.keptRun != kFresh) {
            runs.push_back(std::move(m_runs[piece.keptRun]));
            continue;
        }
        Adopt(piece.first, fresh, piece.freshIndex, piece.freshCount);
        for (size_t i = piece.freshIndex; i < piece.freshIndex + piece.freshCount; ++i) {
            runs.push_back(std::move(fresh[i]));
        }
    }
    m_runs = std::move(runs);
    return item;
}

bool CEntityRuns::IsUnchangedSince(const CUndoItem& item) const {
    if (item.GetCount() != m_entities.size()) {
        return false;
    }
    size_t position = 0;
    size_t r = 0;
    size_t runStart = 0;
    for (const auto& chunk : item.m_chunks) {
        while (r < m_runs.size() && runStart + m_runs[r]->count <= position) {
            runStart += m_runs[r]->count;
            ++r;
        }
        if (r < m_runs.size() && runStart == position && Holds(*m_runs[r], chunk)) {
            position += chunk->size();
            continue;
        }
        for (const auto& stored : *chunk) {
            if (!m_entities[position]->HasSameContent(*stored)) {
                return false;
            }
            ++position;
        }
    }
    return true;
}

void CEntityRuns::Restore(const CUndoItem& item) {
    const auto& chunks = item.m_chunks;
    // The runs that still hold the item's chunks at both ends stay.
    size_t frontRuns = 0;
    size_t frontChunks = 0;
    size_t first = 0;
    while (frontRuns < m_runs.size() && frontChunks < chunks.size() &&
           Holds(*m_runs[frontRuns], chunks[frontChunks])) {
        first += m_runs[frontRuns++]->count;
        ++frontChunks;
    }
    size_t backRuns = m_runs.size();
    size_t backChunks = chunks.size();
    size_t end = m_entities.size();
    while (backRuns > frontRuns && backChunks > frontChunks &&
           Holds(*m_runs[backRuns - 1], chunks[backChunks - 1])) {
        end -= m_runs[--backRuns]->count;
        --backChunks;
    }

    // The stored copies are never handed out: every restore works on fresh
    // entities, so an item can be restored again. A live entity between
    // the kept runs that is still exactly the copy it was stored as is as
    // good as a fresh one, so it is kept; only the others are made anew. A
    // stored copy knows its live entity, and the entity its slot.
    for (size_t i = first; i < end; ++i) {
        m_entities[i]->m_restoreSlot = i - first;
    }
    std::vector<size_t> sources;
    EntityVector made;
    RunVector runs;
    size_t selected = 0;
    for (size_t c = frontChunks; c < backChunks; ++c) {
        auto run = NewRun();
        run->stored = chunks[c];
        run->count = chunks[c]->size();
        run->changed = false;
        for (const auto& stored : *chunks[c]) {
            const CDiagramEntity* owner = stored->GetLiveEntity();
            if (owner != nullptr && owner->m_restoreSlot < end - first &&
                m_entities[first + owner->m_restoreSlot].get() == owner && owner->IsStoredCopy(stored.get())) {
                sources.push_back(first + owner->m_restoreSlot);
            } else {
                sources.push_back(kFresh);
                made.emplace_back(stored->CreateCopy());
            }
            run->selected += stored->m_selected != 0 ? 1 : 0;
        }
        selected += run->selected;
        runs.push_back(std::move(run));
    }
    EntityVector restored;
    restored.reserve(sources.size());
    m_entities.reserve(m_entities.size() - (end - first) + sources.size());
    m_runs.reserve(m_runs.size() - (backRuns - frontRuns) + runs.size());

    // Nothing from here on can fail.
    ++m_contentRevision;
    size_t nextMade = 0;
    size_t runIndex = 0;
    size_t inRun = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        while (inRun == runs[runIndex]->count) {
            ++runIndex;
            inRun = 0;
        }
        std::unique_ptr<CDiagramEntity> entity;
        if (sources[i] != kFresh) {
            entity = std::move(m_entities[sources[i]]);
        } else {
            entity = std::move(made[nextMade++]);
            entity->SetStoredCopy((*runs[runIndex]->stored)[inRun]);
        }
        entity->m_container = &m_list;
        entity->m_run = runs[runIndex].get();
        restored.push_back(std::move(entity));
        ++inRun;
    }
    for (size_t r = frontRuns; r < backRuns; ++r) {
        m_selected -= m_runs[r]->selected;
    }
    m_selected += selected;
    ReplaceRange(m_entities, first, end, std::move(restored));
    ReplaceRange(m_runs, frontRuns, backRuns, std::move(runs));
}
