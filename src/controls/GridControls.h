#pragma once

#include "controls/DiagramControl.h"

// Data grid and table.

class CDiagramDataGrid : public CControlKind<CDiagramDataGrid, ControlKindId::DataGrid> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

// The one kind whose drawing changes the model: it stores the height of the
// rows it drew, so that the canvas selects and saves what is shown.
class CDiagramTable : public CControlKind<CDiagramTable, ControlKindId::Table> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
    // Drawing fits the stored height to the rows, so the canvas must draw the
    // table even where it lies outside the painted area.
    bool DrawChangesEntity() const override { return true; }

private:
    void FitHeightToRows(int drawnHeight);
};
