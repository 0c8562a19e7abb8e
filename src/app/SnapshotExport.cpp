#include "app/SnapshotExport.h"

#include "editor/DiagramEditor.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/PainterDC.h"

#include <QImageWriter>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>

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

bool Commit(QSaveFile& file, QString* error) {
    if (!file.commit()) {
        return Fail(error, CannotWrite(file.fileName(), file.errorString()));
    }
    return true;
}

// Draws through a painter on `device` and commits the file when the painter
// has finished writing it.
bool PaintVector(CSnapshotCanvas& canvas, const SnapshotSize& size, QPaintDevice* device, QSaveFile& file,
                 QString* error) {
    {
        CPainterDC dc(device);
        if (!dc.Painter().isActive()) {
            file.cancelWriting();
            return Fail(error, CannotWrite(file.fileName(), QStringLiteral("the drawing could not be started")));
        }
        canvas.Draw(&dc, size, 1);
    }
    return Commit(file, error);
}

QImage PaintImage(CSnapshotCanvas& canvas, const SnapshotSize& size, int scale) {
    QImage image(int(size.width), int(size.height), QImage::Format_RGB32);
    if (!image.isNull()) {
        CPainterDC dc(&image);
        canvas.Draw(&dc, size, scale);
    }
    return image;
}

// Qt maps a PNG quality of 40 to zlib level 5. On mostly white mockups that
// encodes in about half the time of the default level for files under a
// tenth larger; below level 4 the files grow by half for little more speed.
constexpr int kPngQuality = 40;

bool WritePng(const QImage& image, QSaveFile& file, QString* error) {
    QImageWriter writer(&file, "png");
    writer.setQuality(kPngQuality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return Fail(error, CannotWrite(file.fileName(), QStringLiteral("the picture could not be encoded")));
    }
    return Commit(file, error);
}

bool WritePdf(CSnapshotCanvas& canvas, const SnapshotSize& size, QSaveFile& file, QString* error) {
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Skelvar"));
    writer.setResolution(kVectorResolution);
    writer.setPageSize(QPageSize(QSizeF(size.width, size.height), QPageSize::Point, QString(),
                                 QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return PaintVector(canvas, size, &writer, file, error);
}

bool WriteSvg(CSnapshotCanvas& canvas, const SnapshotSize& size, QSaveFile& file, QString* error) {
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setResolution(kVectorResolution);
    generator.setSize(QSize(int(size.width), int(size.height)));
    generator.setViewBox(QRect(0, 0, int(size.width), int(size.height)));
    return PaintVector(canvas, size, &generator, file, error);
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

bool SaveSnapshot(const QImage& snapshot, const QString& path) {
    if (snapshot.isNull()) {
        return false;
    }
    // Written beside the old picture and swapped in only when complete.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && WritePng(snapshot, file, nullptr);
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Fail(error, CannotWrite(path, file.errorString()));
    }
    switch (format) {
    case SnapshotFormat::Pdf: return WritePdf(canvas, size, file, error);
    case SnapshotFormat::Svg: return WriteSvg(canvas, size, file, error);
    case SnapshotFormat::Png: break;
    }
    const QImage image = PaintImage(canvas, size, scale);
    if (image.isNull()) {
        file.cancelWriting();
        return Fail(error, QStringLiteral("There is not enough memory for a picture of %1 x %2 pixels.")
                               .arg(size.width)
                               .arg(size.height));
    }
    return WritePng(image, file, error);
}
