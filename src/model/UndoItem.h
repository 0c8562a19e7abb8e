#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <memory>
#include <vector>

class CDiagramEntity;

// The stored copies of a run of neighbouring entities, in z-order. A chunk
// never changes once made, so every snapshot in which none of its entities
// changed shares it with the one before.
using CUndoChunk = std::vector<std::shared_ptr<const CDiagramEntity>>;

// One whole-document snapshot: unchangeable copies of every entity in
// z-order, held in shared chunks, and the virtual page size of the moment.
// An edit of one entity costs the next snapshot one new chunk and a pointer
// per chunk, not a copy of the document.
class CUndoItem {
public:
    CUndoItem();
    virtual ~CUndoItem();
    CUndoItem(const CUndoItem&) = delete;
    CUndoItem& operator=(const CUndoItem&) = delete;

    // The number of entities, and one of them by its index in z-order.
    size_t GetCount() const;
    const std::shared_ptr<const CDiagramEntity>& GetEntity(size_t index) const;

    std::vector<std::shared_ptr<const CUndoChunk>> m_chunks;
    CSize m_virtualSize;
};
