/*
 * Both lookups walk the chunks in order, so each costs one step per chunk. GetEntity subtracts
 * each chunk's size until the index falls inside one.
 */
#include "model/UndoItem.h"

#include "model/DiagramEntity.h"

CUndoItem::CUndoItem() = default;
CUndoItem::~CUndoItem() = default;

size_t CUndoItem::GetCount() const {
    size_t count = 0;
    for (const auto& chunk : m_chunks) {
        count += chunk->size();
    }
    return count;
}

const std::shared_ptr<const CDiagramEntity>& CUndoItem::GetEntity(size_t index) const {
    for (const auto& chunk : m_chunks) {
        if (index < chunk->size()) {
            return (*chunk)[index];
        }
        index -= chunk->size();
    }
    // An index past the last entity gets a reference to this null pointer, which lives until the
    // program ends.
    static const std::shared_ptr<const CDiagramEntity> none;
    return none;
}
