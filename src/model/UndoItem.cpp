#include "model/UndoItem.h"

#include "model/DiagramEntity.h"

CUndoItem::CUndoItem() = default;
CUndoItem::~CUndoItem() = default;
