// Feeds arbitrary bytes through the loading path of a mockup file and draws
// what was read as a snapshot does: through the canvas's print path, on the
// painter surface over an image. The drawing code of every control kind then
// meets coordinates, sizes and texts that no palette would make.
#include "document/MockupFormat.h"
#include "editor/DiagramEditor.h"
#include "model/DiagramEntityList.h"
#include "platform/PainterDC.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cstdint>

namespace {

// A picture larger than the export makes is not drawn at all.
constexpr qint64 kLargestSide = 32767;
constexpr qint64 kLargestPixels = 268435456;

// Only the top left of a picture is painted: the drawing code runs the same
// for controls outside the image, and one run must not spend seconds filling
// a gigabyte of pixels.
constexpr int kPaintedSide = 1024;

bool IsDrawable(qint64 width, qint64 height) {
    return width <= kLargestSide && height <= kLargestSide && width * height <= kLargestPixels;
}

} // namespace

// Fontconfig keeps what it finds for the fallback fonts of unusual texts
// until the process ends, beyond the reach of Qt's cleanup: not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CDiagramEntityList container;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (ReadEntitiesXmlUtf8(container, bytes, true) == MockupTextKind::NotXml) {
        return 0;
    }
    CDiagramEditor canvas;
    canvas.Initialize(CRect(0, 0, 1, 1), &container);
    // Tables fit their height while they are drawn: a first pass settles
    // them before the picture is measured, as the export does.
    QImage scratch(1, 1, QImage::Format_RGB32);
    {
        CPainterDC dc(&scratch);
        canvas.Print(&dc, CRect(0, 0, 1, 1), 1.0);
    }
    const CSize extent = canvas.GetObjectsExtent();
    const qint64 width = std::max<qint64>(1, qint64(extent.cx) + 2);
    const qint64 height = std::max<qint64>(1, qint64(extent.cy) + 2);
    if (IsDrawable(width, height)) {
        QImage image(int(std::min<qint64>(width, kPaintedSide)), int(std::min<qint64>(height, kPaintedSide)),
                     QImage::Format_RGB32);
        CPainterDC dc(&image);
        canvas.Print(&dc, CRect(0, 0, int(width), int(height)), 1.0);
    }
    canvas.Initialize(CRect(0, 0, 1, 1), nullptr);
    return 0;
}
