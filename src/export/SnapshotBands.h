#pragma once

#include "platform/DC.h"

#include <QSize>

#include <memory>
#include <vector>

class CDiagramEntity;
class CDiagramEntityList;
class QImage;

// A snapshot cut into horizontal bands of whole rows that different threads
// may draw at the same time, each band only the controls that reach it. The
// picture is the print path's: the background, then every control in
// z-order at zoom `scale`.
//
// A control that reaches several bands is drawn in each of them: the first
// draws the control itself and every other one a private copy made here,
// because drawing writes to the control (its zoom, a table's fitted rows).
// Every control is drawn from the state the band's surface starts with, as
// the canvas draws each entity, so no picture depends on the one before it.
// The controls must already be fitted to `scale` and deselected, and the
// container must not change while the bands exist.
class CSnapshotBands {
public:
    // `bandRows` 0 lets the picture's size and the number of cores decide.
    CSnapshotBands(const CDiagramEntityList& container, COLORREF background, QSize size, int scale,
                   int bandRows = 0);
    ~CSnapshotBands();
    CSnapshotBands(const CSnapshotBands&) = delete;
    CSnapshotBands& operator=(const CSnapshotBands&) = delete;

    int Count() const { return static_cast<int>(m_bands.size()); }
    int Top(int index) const { return index * m_bandRows; }
    int Rows(int index) const;

    // Draws band `index` into `rows`, an image of the picture's width and the
    // band's rows. Bands may be drawn on different threads at once.
    void Draw(int index, QImage& rows) const;

private:
    static int ChooseBandRows(QSize size);
    void Assign(CDiagramEntity* entity);

    COLORREF m_background;
    QSize m_size;
    int m_scale;
    int m_bandRows;
    std::vector<std::vector<CDiagramEntity*>> m_bands; // in z-order
    std::vector<std::unique_ptr<CDiagramEntity>> m_copies;
};
