#include "export/SnapshotExport.h"

#include "export/BandImages.h"
#include "export/OrderedBandRunner.h"
#include "export/PngWriter.h"
#include "export/SnapshotBands.h"
#include "export/SvgCompactor.h"
#include "editor/DiagramEditor.h"
#include "framework/SafeSaveFile.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/PainterDC.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// PDF and SVG pages are measured in points; one point per pixel keeps the
// page exactly the picture's size, with no rounding of its edges.
constexpr int kVectorResolution = 72;

// Lends the container to a canvas for one snapshot: the canvas's print path
// draws exactly what a snapshot shows. The container gets its page size back.
class CSnapshotCanvas {
public:
    explicit CSnapshotCanvas(CDiagramEntityList& container)
        : m_container(container), m_pageSize(container.GetVirtualSize()) {
        m_canvas.Initialize(CRect(0, 0, 1, 1), &container);
        // Tables fit their height to their rows; they settle before the
        // extent is measured, so that the picture holds the fitted tables.
        for (int i = 0; i < container.GetCount(); ++i) {
            container.GetAt(i)->FitToDrawing(1.0);
        }
    }

    // The canvas keeps the container until it goes: binding it to a private
    // one instead would empty the entity clipboard when that one is destroyed.
    ~CSnapshotCanvas() { m_container.SetVirtualSize(m_pageSize); }

    CSnapshotCanvas(const CSnapshotCanvas&) = delete;
    CSnapshotCanvas& operator=(const CSnapshotCanvas&) = delete;

    // The margin keeps the right and bottom border lines inside.
    SnapshotSize Size(int scale, int margin = kSnapshotMargin) const {
        const CSize extent = m_canvas.GetObjectsExtent();
        return {std::max<qint64>(1, qint64(extent.cx) + margin) * scale,
                std::max<qint64>(1, qint64(extent.cy) + margin) * scale};
    }

    void Draw(CDC* dc, const SnapshotSize& size, int scale) {
        m_canvas.Print(dc, CRect(0, 0, int(size.width), int(size.height)), scale);
    }

    // The print path's picture in bands that threads may draw at once.
    std::unique_ptr<CSnapshotBands> Bands(const SnapshotSize& size, int scale) {
        m_canvas.UnselectAll();
        for (CDiagramEntity* entity : m_container.Entities()) {
            entity->FitToDrawing(1.0); // drawn at zoom 1, magnified by the surface
        }
        return std::make_unique<CSnapshotBands>(m_container, m_canvas.m_backgroundColor,
                                                QSize(int(size.width), int(size.height)), scale);
    }

private:
    CDiagramEntityList& m_container;
    CSize m_pageSize;
    CDiagramEditor m_canvas;
};

bool IsValidScale(int scale) {
    return scale >= kSmallestSnapshotScale && scale <= kLargestSnapshotScale;
}

bool Fail(QString* error, const QString& message) {
    if (error != nullptr) {
        *error = message;
    }
    return false;
}

QString CannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot write \"%1\": %2.").arg(path, reason);
}

// The file's own reason, when it has one, says more than the drawing's.
bool FailWriting(CSafeSaveFile& file, QString* error, const QString& otherwise) {
    const QString reason = file.HasFailed() ? file.Reason() : otherwise;
    file.Cancel();
    return Fail(error, CannotWrite(file.FileName(), reason));
}

bool Commit(CSafeSaveFile& file, QString* error) {
    return file.Commit() || FailWriting(file, error, QString());
}

// Draws through a painter on `device`; false when the painter could not start.
bool PaintVector(CSnapshotCanvas& canvas, const SnapshotSize& size, QPaintDevice* device) {
    CPainterDC dc(device);
    if (!dc.Painter().isActive()) {
        return false;
    }
    canvas.Draw(&dc, size, 1);
    return true;
}

QString NotStarted() {
    return QStringLiteral("the drawing could not be started");
}

// A view of `rows` rows of an image from row `top`, sharing its pixels.
// Threads get their views from the address of the pixels, taken once:
// asking the image itself for a line counts as a change of the image.
QImage RowsAt(uchar* bits, qsizetype bytesPerLine, int width, int top, int rows) {
    return QImage(bits + top * bytesPerLine, width, rows, bytesPerLine, QImage::Format_RGB32);
}

QImage PaintImage(CSnapshotCanvas& canvas, const SnapshotSize& size, int scale) {
    QImage image(int(size.width), int(size.height), QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    const std::unique_ptr<CSnapshotBands> bands = canvas.Bands(size, scale);
    uchar* const bits = image.bits();
    COrderedBandRunner<bool>::Run(
        bands->Count(),
        [&](int index) {
            QImage band = RowsAt(bits, image.bytesPerLine(), image.width(), bands->Top(index), bands->Rows(index));
            bands->Draw(index, band);
            return true;
        },
        [](int, bool&&) { return true; });
    return image;
}

QString NotEnoughMemory(const SnapshotSize& size) {
    return QStringLiteral("There is not enough memory for a picture of %1 x %2 pixels.")
        .arg(size.width)
        .arg(size.height);
}

QString NotEncoded() {
    return QStringLiteral("the picture could not be encoded");
}

// Each band is drawn and encoded on the thread pool and written as soon as
// the bands above it are, so the whole picture never exists at once.
bool DrawAndWritePng(CSnapshotCanvas& canvas, const SnapshotSize& size, int scale, CSafeSaveFile& file,
                     QString* error) {
    const std::unique_ptr<CSnapshotBands> bands = canvas.Bands(size, scale);
    CPngWriter writer(file, int(size.width), int(size.height));
    CBandImages images(int(size.width), bands->Rows(0));
    bool outOfMemory = false;
    const bool written =
        writer.Begin() &&
        COrderedBandRunner<std::optional<CPngWriter::Band>>::Run(
            bands->Count(),
            [&](int index) -> std::optional<CPngWriter::Band> {
                QImage image = images.Take();
                if (image.isNull()) {
                    return std::nullopt;
                }
                QImage band = RowsAt(image.bits(), image.bytesPerLine(), image.width(), 0, bands->Rows(index));
                bands->Draw(index, band);
                CPngWriter::Band encoded = CPngWriter::EncodeBand(band, index == bands->Count() - 1);
                images.Give(std::move(image));
                return encoded;
            },
            [&](int, std::optional<CPngWriter::Band>&& band) {
                outOfMemory = !band;
                return band && writer.Append(*band);
            }) &&
        writer.Finish();
    if (!written) {
        if (outOfMemory) {
            file.Cancel();
            return Fail(error, NotEnoughMemory(size));
        }
        return FailWriting(file, error, NotEncoded());
    }
    return Commit(file, error);
}

bool WritePdf(CSnapshotCanvas& canvas, const SnapshotSize& size, CSafeSaveFile& file, QString* error) {
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Skelvar"));
        writer.setResolution(kVectorResolution);
        writer.setPageSize(QPageSize(QSizeF(size.width, size.height), QPageSize::Point, QString(),
                                     QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!PaintVector(canvas, size, &writer)) {
            return FailWriting(file, error, NotStarted());
        }
    }
    return Commit(file, error);
}

// The generator's drawing is compacted before it is written.
bool WriteSvg(CSnapshotCanvas& canvas, const SnapshotSize& size, CSafeSaveFile& file, QString* error) {
    QBuffer drawing;
    drawing.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&drawing);
        generator.setResolution(kVectorResolution);
        generator.setSize(QSize(int(size.width), int(size.height)));
        generator.setViewBox(QRect(0, 0, int(size.width), int(size.height)));
        if (!PaintVector(canvas, size, &generator)) {
            return FailWriting(file, error, NotStarted());
        }
    }
    const QByteArray svg = CSvgCompactor::Compact(drawing.data());
    if (file.write(svg) != svg.size()) {
        return FailWriting(file, error, QStringLiteral("the drawing could not be written"));
    }
    return Commit(file, error);
}

} // namespace

SnapshotSize MeasureSnapshot(CDiagramEntityList& container, int scale) {
    return CSnapshotCanvas(container).Size(scale);
}

QString SnapshotSizeProblem(const SnapshotSize& size) {
    if (size.width <= kLargestSnapshotSide && size.height <= kLargestSnapshotSide &&
        size.width * size.height <= kLargestSnapshotPixels) {
        return QString();
    }
    return QStringLiteral("The picture would be %1 x %2 pixels; the largest allowed is %3 pixels on a side "
                          "and %4 pixels in all. Move the controls closer to the top left corner.")
        .arg(size.width)
        .arg(size.height)
        .arg(kLargestSnapshotSide)
        .arg(kLargestSnapshotPixels);
}

QImage RenderSnapshot(CDiagramEntityList& container, int margin, int scale) {
    if (!IsValidScale(scale)) {
        return QImage();
    }
    CSnapshotCanvas canvas(container);
    const SnapshotSize size = canvas.Size(scale, margin);
    if (!SnapshotSizeProblem(size).isEmpty()) {
        return QImage();
    }
    return PaintImage(canvas, size, scale);
}

QString SnapshotPathFor(const QString& mockupPath, SnapshotFormat format) {
    QString path = mockupPath;
    while (path.endsWith(QLatin1Char('/')) && path.size() > 1) {
        path.chop(1);
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? path.left(slash) : QString();
    QString base = slash >= 0 ? path.mid(slash + 1) : path;
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        base.truncate(dot);
    }
    const QString name = base + QLatin1Char('.') + SnapshotExtension(format);
    // A bare name stays in the current folder, not at the root.
    return slash < 0 ? name : folder + QLatin1Char('/') + name;
}

QString SnapshotExtension(SnapshotFormat format) {
    switch (format) {
    case SnapshotFormat::Png: return QStringLiteral("png");
    case SnapshotFormat::Pdf: return QStringLiteral("pdf");
    case SnapshotFormat::Svg: return QStringLiteral("svg");
    }
    return QString();
}

bool SaveSnapshot(const QImage& snapshot, const QString& path, QString* error) {
    if (snapshot.isNull()) {
        return Fail(error, QStringLiteral("There is no picture to write."));
    }
    // Written beside the old picture and swapped in only when complete.
    CSafeSaveFile file(path);
    if (!file.Open()) {
        return Fail(error, CannotWrite(path, file.Reason()));
    }
    if (!CPngWriter::Write(snapshot, file)) {
        return FailWriting(file, error, NotEncoded());
    }
    return Commit(file, error);
}

bool ExportSnapshot(CDiagramEntityList& container, const QString& path, SnapshotFormat format, int scale,
                    QString* error) {
    if (!IsValidScale(scale)) {
        return Fail(error, QStringLiteral("The scale must be 1, 2 or 3."));
    }
    CSnapshotCanvas canvas(container);
    const SnapshotSize size = canvas.Size(format == SnapshotFormat::Png ? scale : 1);
    if (const QString problem = SnapshotSizeProblem(size); !problem.isEmpty()) {
        return Fail(error, problem);
    }
    CSafeSaveFile file(path);
    if (!file.Open()) {
        return Fail(error, CannotWrite(path, file.Reason()));
    }
    switch (format) {
    case SnapshotFormat::Pdf: return WritePdf(canvas, size, file, error);
    case SnapshotFormat::Svg: return WriteSvg(canvas, size, file, error);
    case SnapshotFormat::Png: break;
    }
    return DrawAndWritePng(canvas, size, scale, file, error);
}
