#pragma once

#include <QImage>
#include <QString>

class CDiagramEntityList;

// A snapshot is the whole mockup at zoom 1.0 on its background, without grid,
// margins or selection markers: (w + 2) x (h + 2) pixels, where (w, h) is the
// largest right and bottom edge of the controls. Rendering deselects every
// control, as the canvas's print path does. Printing draws the same picture
// with a wider margin.
constexpr int kSnapshotMargin = 2;
QImage RenderSnapshot(CDiagramEntityList& container, int margin = kSnapshotMargin);

// The picture path for a mockup path: the same folder and base name, ".png".
// A path without a folder gives a name in the current folder.
QString SnapshotPathFor(const QString& mockupPath);

// Writes the snapshot as PNG; false when the file cannot be written.
bool SaveSnapshot(const QImage& snapshot, const QString& path);
