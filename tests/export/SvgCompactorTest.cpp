/*
 * Tests CSvgCompactor::Compact against SVG that Qt's generator writes for a mockup-like drawing.
 * The drawing has repeated fill and frame state changes, text with characters XML must escape, a
 * clipped caption, an empty save and restore, and a scaled ellipse. The compacted result must be
 * well under the original size, with fewer but balanced groups and no empty group, and it must
 * render pixel for pixel like the original. Text that is not such output must come back byte for
 * byte.
 */
#include "export/SvgCompactor.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

// Used both as the generated view box and as the size of the rendered images, so the two
// renderings compare at one pixel per unit.
constexpr QSize kSize(240, 160);

// What the generator writes for a drawing that changes state as mockups
// do: fills and frames in turn, texts, a clipped text and a scaled shape.
QByteArray GeneratedSvg() {
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setViewBox(QRect(QPoint(0, 0), kSize));
    QPainter painter(&generator);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    for (int i = 0; i < 4; ++i) {
        const QRect box(10 + i * 55, 10, 50, 30);
        painter.fillRect(box, QColor(0xCC, 0xCC, 0xCC));
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        painter.setPen(Qt::blue);
        // The quotes and angle brackets in the label must come through compaction still escaped,
        // or the renderer would reject the document.
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("Item \"%1\" <b>").arg(i));
    }
    painter.save();
    painter.setClipRect(QRect(10, 60, 40, 20));
    painter.drawText(QRect(10, 60, 200, 20), Qt::AlignLeft, QStringLiteral("A long caption, clipped"));
    painter.restore();
    painter.save();
    painter.restore();
    painter.scale(2, 2);
    painter.setBrush(Qt::red);
    painter.drawEllipse(QRect(10, 50, 20, 15));
    // The generator finishes the document when the painter ends, so the buffer is read only after
    // this.
    painter.end();
    return file.data();
}

QImage Rendered(const QByteArray& svg) {
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

TEST(SvgCompactorTest, DrawsTheSamePictureInFewerBytes) {
    const QByteArray svg = GeneratedSvg();
    const QByteArray compact = CSvgCompactor::Compact(svg);
    // For example, a 10000-byte original must compact to fewer than 7500 bytes.
    EXPECT_LT(compact.size(), svg.size() * 3 / 4);
    EXPECT_LT(compact.count("<g "), svg.count("<g "));
    EXPECT_EQ(compact.count("<g "), compact.count("</g>"));
    EXPECT_FALSE(compact.contains("\n>\n</g>")) << "an empty group is left";
    EXPECT_EQ(Rendered(compact), Rendered(svg));
}

TEST(SvgCompactorTest, LeavesOtherTextAsItIs) {
    // Empty input, a document with no groups, an unclosed group, and groups with malformed
    // attributes must each be returned unchanged.
    for (const QByteArray& text : {QByteArray(), QByteArray("<svg/>"), QByteArray("<svg><g a=\"1\">"),
                                   QByteArray("<g x>\n<g y\n>\n<rect/>")}) {
        EXPECT_EQ(CSvgCompactor::Compact(text), text);
    }
}
