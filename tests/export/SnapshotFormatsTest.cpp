// Every export format draws through the snapshot's one drawing path; these
// tests read each file back as a picture and compare it with the snapshot.
#include "export/SnapshotExport.h"
#include "document/SkelvarDoc.h"
#include "model/DiagramEntityList.h"
#include "platform/PainterDC.h"

#include <QPdfDocument>
#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage OpenedExample(const char* name, CSkelvarDoc& doc) {
    EXPECT_TRUE(doc.OnOpenDocument(QStringLiteral(SKELVAR_SOURCE_DIR "/examples/") + QLatin1String(name)));
    return RenderSnapshot(*doc.GetData());
}

int Gray(QRgb pixel) {
    return qGray(pixel);
}

// How many pixels of `picture` no pixel of `reference` within one pixel
// around explains: none of them has about its brightness.
qint64 UnexplainedPixels(const QImage& reference, const QImage& picture) {
    constexpr int kTolerance = 100;
    qint64 unexplained = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int value = Gray(picture.pixel(x, y));
            bool explained = false;
            for (int dy = -1; dy <= 1 && !explained; ++dy) {
                for (int dx = -1; dx <= 1 && !explained; ++dx) {
                    const QPoint near(x + dx, y + dy);
                    explained = reference.valid(near) && std::abs(Gray(reference.pixel(near)) - value) <= kTolerance;
                }
            }
            unexplained += explained ? 0 : 1;
        }
    }
    return unexplained;
}

// Pixels that differ between the two pictures by more than smoothing
// explains, either way, as a share of the snapshot's ink. Antialiased edges
// and glyphs placed a pixel apart pass; a missing or moved drawing does not.
double ShareOfRealDifferences(const QImage& snapshot, const QImage& picture) {
    const QImage a = snapshot.convertToFormat(QImage::Format_RGB32);
    const QImage b = picture.convertToFormat(QImage::Format_RGB32);
    qint64 ink = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            ink += Gray(a.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return double(UnexplainedPixels(a, b) + UnexplainedPixels(b, a)) / double(std::max<qint64>(ink, 1));
}

// Text rasterised by another engine differs in up to a tenth of the ink.
constexpr double kAllowedShare = 0.2;

QImage RenderedSvg(const QString& path, QSize size) {
    QSvgRenderer renderer(path);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), size));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QImage RenderedPdf(const QString& path, QSize size) {
    QPdfDocument pdf;
    EXPECT_EQ(pdf.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 1);
    // One point per pixel: the page is the snapshot's size.
    EXPECT_EQ(pdf.pagePointSize(0), QSizeF(size));
    return pdf.render(0, size).convertToFormat(QImage::Format_RGB32);
}

class SnapshotFormatsTest : public ::testing::TestWithParam<const char*> {
protected:
    QTemporaryDir dir;
};

TEST_P(SnapshotFormatsTest, VectorFilesShowTheSnapshot) {
    CSkelvarDoc doc;
    const QImage snapshot = OpenedExample(GetParam(), doc);
    ASSERT_FALSE(snapshot.isNull());
    QString error;

    const QString svg = dir.filePath("m.svg");
    ASSERT_TRUE(ExportSnapshot(*doc.GetData(), svg, SnapshotFormat::Svg, 1, &error)) << error.toStdString();
    EXPECT_LT(ShareOfRealDifferences(snapshot, RenderedSvg(svg, snapshot.size())), kAllowedShare) << "SVG";

    const QString pdf = dir.filePath("m.pdf");
    ASSERT_TRUE(ExportSnapshot(*doc.GetData(), pdf, SnapshotFormat::Pdf, 1, &error)) << error.toStdString();
    EXPECT_LT(ShareOfRealDifferences(snapshot, RenderedPdf(pdf, snapshot.size())), kAllowedShare) << "PDF";
}

TEST_P(SnapshotFormatsTest, ComparisonCatchesAMovedOrMissingPicture) {
    CSkelvarDoc doc;
    const QImage snapshot = OpenedExample(GetParam(), doc);
    QImage blank(snapshot.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage moved = blank;
    QPainter(&moved).drawImage(QPoint(3, 3), snapshot);
    EXPECT_GT(ShareOfRealDifferences(snapshot, blank), kAllowedShare);
    EXPECT_GT(ShareOfRealDifferences(snapshot, moved), kAllowedShare);
}

TEST_P(SnapshotFormatsTest, ScaledPngIsTheScaledSnapshot) {
    CSkelvarDoc doc;
    const QImage snapshot = OpenedExample(GetParam(), doc);
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        const QString png = dir.filePath(QStringLiteral("m%1.png").arg(scale));
        ASSERT_TRUE(ExportSnapshot(*doc.GetData(), png, SnapshotFormat::Png, scale));
        const QImage written(png);
        EXPECT_EQ(written.size(), snapshot.size() * scale);
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), RenderSnapshot(*doc.GetData(), kSnapshotMargin, scale));
    }
}

// A vector file writes every primitive as an object, and a new group of
// attributes whenever they change: there a frame is one outline, a fill one
// rectangle, and neighbours drawn alike share their attributes.
TEST(VectorOutputTest, FramesAndFillsAreSingleRectanglesSharingAttributes) {
    constexpr int kShapes = 10;
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setViewBox(QRect(0, 0, 400, 200));
        CPainterDC dc(&generator);
        CPen thin(PS_SOLID, 1, 0x000000);
        CPen wide(PS_SOLID, 2, 0x000000);
        CBrush white(0xFFFFFF);
        dc.SelectObject(&white);
        for (CPen* pen : {&thin, &wide}) {
            dc.SelectObject(pen);
            for (int i = 0; i < kShapes; ++i) {
                dc.Rectangle(10 + i * 30, 10, 30 + i * 30, 40);
            }
        }
        for (int i = 0; i < kShapes; ++i) {
            dc.FillSolidRect(CRect(10 + i * 30, 100, 30 + i * 30, 120), 0x808080);
        }
    }
    const QString svg = QString::fromUtf8(file.data());
    EXPECT_EQ(svg.count(QStringLiteral("<rect")), 3 * kShapes);
    EXPECT_LE(svg.count(QStringLiteral("<g ")), 6);
}

INSTANTIATE_TEST_SUITE_P(Examples, SnapshotFormatsTest,
                         ::testing::Values("login-dialog.skelvar", "settings-window.skelvar", "web-page.skelvar",
                                           "gallery.skelvar"),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param).section(u'.', 0, 0);
                             return name.remove(u'-').toStdString();
                         });

} // namespace
