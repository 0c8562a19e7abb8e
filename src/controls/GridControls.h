#pragma once

#include "controls/DiagramControl.h"

// Data grid and table.

class CDiagramDataGrid : public CControlKind<CDiagramDataGrid, ControlKindId::DataGrid> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramTable : public CControlKind<CDiagramTable, ControlKindId::Table> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};
