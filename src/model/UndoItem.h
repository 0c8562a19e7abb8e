#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <vector>

class CDiagramEntity;

// One whole-document snapshot: copies of every entity in z-order and the
// virtual page size of the moment.
class CUndoItem {
public:
    CUndoItem();
    virtual ~CUndoItem();
    CUndoItem(const CUndoItem&) = delete;
    CUndoItem& operator=(const CUndoItem&) = delete;

    std::vector<std::unique_ptr<CDiagramEntity>> m_entities;
    CSize m_virtualSize;
};
