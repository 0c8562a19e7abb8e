// A snapshot drawn in bands, on any number of threads, must be the print
// path's picture to the pixel, wherever the band edges cut the controls.
#include "export/SnapshotBands.h"
#include "export/SnapshotExport.h"
#include "controls/ControlCatalogue.h"
#include "document/SkelvarDoc.h"
#include "editor/DiagramEditor.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/PainterDC.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace {

void AddControl(CDiagramEntityList& container, ControlKindId id, int left, int top) {
    CDiagramEntity* control = ControlCatalogue()[static_cast<size_t>(id)].create();
    const CSize size = control->GetDefaultSize();
    control->SetRect(left, top, left + size.cx, top + size.cy, false);
    container.Add(control);
}

// Every kind twice, piled over each other in two different orders, so that
// controls cross band edges and each kind follows several others. Last comes
// a calendar drawn right after a combo box far below it, which leaves the GUI
// font selected: the calendar must not pick it up, in a band of its own or
// in the whole picture.
void FillPile(CDiagramEntityList& container) {
    const std::vector<ControlKind>& kinds = ControlCatalogue();
    const int count = static_cast<int>(kinds.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            const ControlKind& kind = kinds[static_cast<size_t>(pass == 0 ? i : count - 1 - i)];
            CDiagramEntity* control = kind.create();
            const CSize size = control->GetDefaultSize();
            const int left = (i % 8) * 70 + pass * 23;
            const int top = (i / 8) * 45 + pass * 17;
            control->SetRect(left, top, left + size.cx, top + size.cy, false);
            container.Add(control);
        }
    }
    AddControl(container, ControlKindId::ComboBox, 10, 420);
    AddControl(container, ControlKindId::Calendar, 300, 0);
}

// The canvas's printed picture at zoom 1, magnified by the surface: text
// and lines grow with the controls.
QImage Printed(CDiagramEntityList& container, QSize size, int scale) {
    QImage image(size, QImage::Format_RGB32);
    CDiagramEditor canvas;
    canvas.Initialize(CRect(0, 0, 1, 1), &container);
    CPainterDC dc(&image);
    dc.SetWindowScale(scale);
    canvas.Print(&dc, CRect(0, 0, size.width() / scale, size.height() / scale), 1.0);
    return image;
}

// The controls drawn at the canvas's own zoom, where text keeps its size.
QImage PrintedAtZoom(CDiagramEntityList& container, QSize size, int zoom) {
    QImage image(size, QImage::Format_RGB32);
    CDiagramEditor canvas;
    canvas.Initialize(CRect(0, 0, 1, 1), &container);
    CPainterDC dc(&image);
    canvas.Print(&dc, CRect(0, 0, size.width(), size.height()), zoom);
    return image;
}

QImage DrawnInBands(const CDiagramEntityList& container, QSize size, int scale, int bandRows) {
    QImage image(size, QImage::Format_RGB32);
    CSnapshotBands bands(container, 0xFFFFFF, size, scale, bandRows);
    for (int i = 0; i < bands.Count(); ++i) {
        QImage rows(image.scanLine(bands.Top(i)), image.width(), bands.Rows(i), image.bytesPerLine(),
                    QImage::Format_RGB32);
        bands.Draw(i, rows);
    }
    return image;
}

QSize PictureSize(CDiagramEntityList& container, int scale) {
    const SnapshotSize size = MeasureSnapshot(container, scale);
    return QSize(int(size.width), int(size.height));
}

} // namespace

TEST(SnapshotBandsTest, BandsOfAnyHeightDrawThePrintedPicture) {
    CDiagramEntityList container;
    FillPile(container);
    for (const int scale : {1, 2}) {
        const QSize size = PictureSize(container, scale);
        const QImage printed = Printed(container, size, scale);
        for (const int bandRows : {3, 16, 61, size.height()}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", bands of " << bandRows << " rows");
            EXPECT_TRUE(DrawnInBands(container, size, scale, bandRows) == printed);
        }
        if (scale > 1) {
            EXPECT_FALSE(PrintedAtZoom(container, size, scale) == printed) << "a larger picture magnifies the text too";
        }
    }
}

TEST(SnapshotBandsTest, SnapshotsOnThePoolAreThePrintedPicture) {
    CSkelvarDoc gallery;
    ASSERT_TRUE(gallery.OnOpenDocument(QStringLiteral(SKELVAR_SOURCE_DIR "/examples/gallery.skelvar")));
    CDiagramEntityList pile;
    FillPile(pile);
    QTemporaryDir dir;
    for (CDiagramEntityList* container : {gallery.GetData(), &pile}) {
        for (const int scale : {1, 3}) {
            SCOPED_TRACE(testing::Message() << container->GetCount() << " controls at scale " << scale);
            const QImage printed = Printed(*container, PictureSize(*container, scale), scale);
            EXPECT_TRUE(RenderSnapshot(*container, kSnapshotMargin, scale) == printed);
            const QString path = dir.filePath(QStringLiteral("snapshot.png"));
            ASSERT_TRUE(ExportSnapshot(*container, path, SnapshotFormat::Png, scale));
            EXPECT_TRUE(QImage(path).convertToFormat(QImage::Format_RGB32) == printed);
        }
    }
}

TEST(SnapshotBandsTest, ControlsOutsideThePictureOrWithoutEdgesAreSafe) {
    CDiagramEntityList container;
    const ControlKind& kind = ControlCatalogue().front();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [top, bottom] : {std::pair{-500.0, -400.0}, std::pair{nan, 30.0}, std::pair{5.0, 1e300},
                                      std::pair{40.0, 10.0}}) {
        CDiagramEntity* control = kind.create();
        control->SetRect(5, top, 80, bottom, false);
        container.Add(control);
    }
    const QSize size(100, 120);
    const QImage printed = Printed(container, size, 1);
    for (const int bandRows : {7, 120}) {
        SCOPED_TRACE(bandRows);
        EXPECT_TRUE(DrawnInBands(container, size, 1, bandRows) == printed);
    }
}
