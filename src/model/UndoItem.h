#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <vector>

class CDiagramEntity;

// One whole-document snapshot: copies of every entity in z-order and the
// virtual page size of the moment. The copies never change, so snapshots
// share the copies of the entities that did not change between them.
class CUndoItem {
public:
    CUndoItem();
    virtual ~CUndoItem();
    CUndoItem(const CUndoItem&) = delete;
    CUndoItem& operator=(const CUndoItem&) = delete;

    std::vector<std::shared_ptr<const CDiagramEntity>> m_entities;
    CSize m_virtualSize;
};
