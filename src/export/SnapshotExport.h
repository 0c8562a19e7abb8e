#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

class CDiagramEntityList;

// A snapshot is the whole mockup at zoom 1.0 on its background, without grid,
// margins or selection markers: (w + 2) x (h + 2) pixels, where (w, h) is the
// largest right and bottom edge of the controls. Every format draws it
// through the canvas's print path, which deselects every control. Printing
// draws the same picture with a wider margin.
constexpr int kSnapshotMargin = 2;

enum class SnapshotFormat { Png, Pdf, Svg };

// A picture larger than this is refused rather than cut: beyond 2^15 pixels a
// side the image formats and painters misbehave, and beyond 2^28 pixels the
// picture takes gigabytes and minutes.
inline constexpr qint64 kLargestSnapshotSide = 32767;
inline constexpr qint64 kLargestSnapshotPixels = 268435456;

// The pixel scales a high-resolution PNG may be drawn at.
inline constexpr int kSmallestSnapshotScale = 1;
inline constexpr int kLargestSnapshotScale = 3;

struct SnapshotSize {
    qint64 width = 0;
    qint64 height = 0;
    friend bool operator==(const SnapshotSize&, const SnapshotSize&) = default;
};

// The snapshot's size in pixels at `scale`, before any limit. Measuring
// draws the mockup once, so tables have fitted their height to their rows.
SnapshotSize MeasureSnapshot(CDiagramEntityList& container, int scale = 1);

// Empty when a picture of this size may be made; otherwise the sentence that
// says why not, with the size and the largest size allowed.
QString SnapshotSizeProblem(const SnapshotSize& size);

// The snapshot with `margin` pixels beyond the controls' extent, at `scale`
// (1 to 3: every length, line and letter drawn that many times larger); a
// null image when the picture would be too large.
QImage RenderSnapshot(CDiagramEntityList& container, int margin = kSnapshotMargin, int scale = 1);

// The picture path for a mockup path: the same folder and base name with the
// format's extension (".png", ".pdf", ".svg"). A path without a folder gives
// a name in the current folder.
QString SnapshotPathFor(const QString& mockupPath, SnapshotFormat format = SnapshotFormat::Png);

// The extension of the format's files, without the dot.
QString SnapshotExtension(SnapshotFormat format);

// Writes the snapshot as PNG; the file appears only when complete. False,
// with the reason in `error` when given, when it cannot be written.
bool SaveSnapshot(const QImage& snapshot, const QString& path, QString* error = nullptr);

// Writes the mockup's snapshot to `path` in `format`: PNG at `scale`, PDF as
// one vector page of the snapshot's size, SVG as a drawing of that size.
// The file appears only when complete. On failure returns false and, when
// `error` is given, sets it to one sentence saying why.
bool ExportSnapshot(CDiagramEntityList& container, const QString& path, SnapshotFormat format, int scale = 1,
                    QString* error = nullptr);
