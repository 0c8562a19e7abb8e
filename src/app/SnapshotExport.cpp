#include "app/SnapshotExport.h"

#include "controls/DrawingKit.h"
#include "editor/DiagramEditor.h"
#include "model/DiagramEntityList.h"
#include "platform/PainterDC.h"

#include <QSaveFile>

QImage RenderSnapshot(CDiagramEntityList& container, int margin) {
    // The canvas's print path draws exactly what the snapshot shows; it
    // borrows the container and must leave its page size as it was.
    const CSize pageSize = container.GetVirtualSize();
    CDiagramEditor canvas;
    canvas.Initialize(CRect(0, 0, 1, 1), &container);
    // Tables fit their height to their rows while they are drawn; a first
    // pass on a scratch surface settles them, so that the extent and the
    // picture show the fitted tables.
    {
        QImage scratch(1, 1, QImage::Format_RGB32);
        CPainterDC dc(&scratch);
        canvas.Print(&dc, CRect(0, 0, 1, 1), 1.0);
    }
    const CSize extent = canvas.GetObjectsExtent();
    // A mockup whose controls lie absurdly far out would ask for gigabytes;
    // the picture keeps a size an image can have.
    constexpr int kLargestSide = 32767;
    const int width = std::clamp(SaturatedAdd(extent.cx, margin), 1, kLargestSide);
    const int height = std::clamp(SaturatedAdd(extent.cy, margin), 1, kLargestSide);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        container.SetVirtualSize(pageSize);
        return image;
    }
    {
        g_kitZoom = 1.0;
        CPainterDC dc(&image);
        canvas.Print(&dc, CRect(0, 0, width, height), 1.0);
    }
    g_kitZoom = 1.0;
    // The canvas keeps the container until it goes: binding it to a private
    // one instead would empty the entity clipboard when that one is destroyed.
    container.SetVirtualSize(pageSize);
    return image;
}

QString SnapshotPathFor(const QString& mockupPath) {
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
    if (slash < 0) {
        return base + QStringLiteral(".png"); // a bare name stays in the current folder, not at the root
    }
    return folder + QLatin1Char('/') + base + QStringLiteral(".png");
}

bool SaveSnapshot(const QImage& snapshot, const QString& path) {
    if (snapshot.isNull()) {
        return false;
    }
    // Written beside the old picture and swapped in only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (!snapshot.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
