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
    void FitToDrawing(double zoom) override;

private:
    // Fits the stored height to `rowCount` rows drawn from `deviceTop` at `zoom`.
    void FitHeightToRows(int deviceTop, int rowCount, double zoom);
    int RowCount();

    // The row count of the text last counted; the canvas asks on every
    // repaint, and the text rarely changes.
    QString m_countedText;
    int m_rowCount = 0;
};
