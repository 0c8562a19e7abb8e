/*
 * Compares what the painter-backed device context draws on images with fixed pixels or with a
 * plain QPainter's drawing. Most tests render one scene twice: once through CPainterDC, and once
 * through QPainter with the matching pen, brush, translation and scale. They then require the two
 * images to be identical. The others probe single pixels for excluded edges, origin shifts, pie
 * direction and self-erasing focus rectangles. They also check the stock font's line height and
 * survival of extreme coordinates. Each context is closed, or its painter ended, before its image
 * is read.
 */
#include "platform/PainterDC.h"

#include <QImage>
#include <QPainter>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

// RGB32 images start white, so any painted pixel shows up as a difference from a blank image.
QImage WhiteImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Only exact opaque black counts, so anti-aliased or coloured pixels read as not black.
bool IsBlack(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

// Axis-aligned lines and frames are filled rather than stroked; the pixels
// must be exactly the painter's stroke, for the thin cosmetic pen (flat ends)
// and for the 2-pixel outline pen (round ends and joins).
QPen StrokeOf(int width, const QColor& color) {
    // Qt treats a zero width as a cosmetic one-pixel pen, so pen widths 0 and 1 give the same
    // reference stroke.
    QPen pen(color, width <= 1 ? 0 : width);
    pen.setCapStyle(width <= 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(width <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
    return pen;
}

} // namespace

TEST(PainterDCTest, RectangleLeavesRightAndBottomEdgesOut) {
    QImage image = WhiteImage(20, 20);
    {
        CPainterDC dc(&image);
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(NULL_BRUSH);
        // The rectangle covers columns 2 to 9 and rows 3 to 11. Column 10 and row 12 are the
        // excluded right and bottom edges the checks below probe.
        dc.Rectangle(2, 3, 10, 12);
    }
    EXPECT_TRUE(IsBlack(image, 2, 3));
    EXPECT_TRUE(IsBlack(image, 9, 11));
    EXPECT_FALSE(IsBlack(image, 10, 11));
    EXPECT_FALSE(IsBlack(image, 9, 12));
    EXPECT_FALSE(IsBlack(image, 5, 6)); // hollow inside
}

TEST(PainterDCTest, WindowOriginShiftsDrawing) {
    QImage image = WhiteImage(20, 20);
    {
        CPainterDC dc(&image);
        // With the window origin at (5, 5), the logical rectangle from 5 to 7 lands at device 0 to
        // 2. Because the right and bottom edges are left out, pixels 0 and 1 fill and pixel 2
        // stays white.
        dc.SetWindowOrg(5, 5);
        dc.FillSolidRect(CRect(5, 5, 7, 7), 0x000000);
    }
    EXPECT_TRUE(IsBlack(image, 0, 0));
    EXPECT_TRUE(IsBlack(image, 1, 1));
    EXPECT_FALSE(IsBlack(image, 2, 2));
}

TEST(PainterDCTest, PieRunsCounterClockwiseFromStartToEnd) {
    // From the radial at 3 o'clock to the one at 12 o'clock counter-clockwise
    // is the top-right quadrant only.
    QImage image = WhiteImage(101, 101);
    {
        CPainterDC dc(&image);
        CBrush black(0x000000);
        dc.SelectObject(&black);
        // The box has its centre at (50, 50). The start point (100, 50) lies on the 3 o'clock
        // radial and the end point (50, 0) on the 12 o'clock one. Probe (70, 30) is inside the
        // top-right quadrant, and the other three probes sit in the remaining quadrants.
        dc.Pie(0, 0, 100, 100, 100, 50, 50, 0);
    }
    EXPECT_TRUE(IsBlack(image, 70, 30));
    EXPECT_FALSE(IsBlack(image, 30, 30));
    EXPECT_FALSE(IsBlack(image, 30, 70));
    EXPECT_FALSE(IsBlack(image, 70, 70));
}

TEST(PainterDCTest, FocusRectDrawnTwiceErasesItself) {
    QImage image = WhiteImage(30, 30);
    CPainterDC dc(&image);
    dc.DrawFocusRect(CRect(2, 2, 20, 20));
    // Ending the painter directly lets the first frame's pixels be read while dc is still alive. A
    // second context then draws over the same image.
    dc.Painter().end();
    bool anyChanged = false;
    for (int x = 2; x < 20; ++x) {
        anyChanged = anyChanged || image.pixel(x, 2) != qRgb(255, 255, 255);
    }
    EXPECT_TRUE(anyChanged);
    {
        CPainterDC again(&image);
        again.DrawFocusRect(CRect(2, 2, 20, 20));
    }
    // Whatever the focus rectangle does to a pixel, doing it twice must undo it, leaving the image
    // identical to a fresh white one.
    EXPECT_EQ(image, WhiteImage(30, 30));
}

TEST(PainterDCTest, SystemFontHasSixteenPixelLines) {
    QImage image = WhiteImage(10, 10);
    CPainterDC dc(&image);
    // The stock system font reports a 16-pixel height, and measuring any single line yields the
    // same 16.
    EXPECT_EQ(dc.GetFontState().lfHeight, 16);
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("Button")).cy, 16);
}

TEST(PainterDCTest, AbsurdCoordinatesDrawWithoutFailing) {
    QImage image = WhiteImage(10, 10);
    CPainterDC dc(&image);
    // The coordinates sit at the edge of the int range, so spans computed as right minus left
    // would overflow. The text box is inverted, and the pie's box is a single point. The test
    // passes as long as none of these calls crashes.
    dc.Rectangle(-2147483647, -2147483647, 2147483647, 2147483647);
    dc.DrawText(QStringLiteral("x"), CRect(2147483600, 0, -2147483600, 10), DT_WORDBREAK);
    dc.Pie(5, 5, 5, 5, 0, 0, 0, 0);
    SUCCEED();
}

TEST(PainterDCTest, LinesCoverThePixelsOfThePaintersStroke) {
    struct Row {
        const char* name;
        CPoint from;
        CPoint to;
    };
    const Row rows[] = {
        {"down", {5, 5}, {5, 20}},
        {"up", {7, 20}, {7, 5}},
        {"right", {3, 9}, {30, 9}},
        {"left", {30, 11}, {3, 11}},
        {"one pixel", {10, 10}, {10, 11}},
        {"no length", {12, 12}, {12, 12}},
        {"past the edges", {-5, 15}, {50, 15}},
        {"diagonal", {2, 2}, {20, 30}},
    };
    // Widths 1 and 2 cover both reference pens: the thin cosmetic one with flat ends and the
    // 2-pixel one with round ends. The rows cover each axis in both directions, a one-pixel and a
    // zero-length line, a line clipped at both image edges, and a slanted line.
    for (const int width : {1, 2}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(QString("%1, width %2").arg(row.name).arg(width).toStdString());
            QImage drawn = WhiteImage(40, 40);
            QImage stroked = WhiteImage(40, 40);
            {
                CPainterDC dc(&drawn);
                // Origin (-1, -2) puts logical (0, 0) at device (1, 2). The reference therefore
                // translates by (1, 2).
                dc.SetWindowOrg(-1, -2);
                CPen pen(PS_SOLID, width, 0x000000);
                dc.SelectObject(&pen);
                dc.MoveTo(row.from);
                dc.LineTo(row.to);
            }
            {
                QPainter painter(&stroked);
                painter.translate(1, 2);
                painter.setPen(StrokeOf(width, Qt::black));
                painter.drawLine(row.from.x, row.from.y, row.to.x, row.to.y);
            }
            EXPECT_EQ(drawn, stroked);
        }
    }
}

TEST(PainterDCTest, FramedRectanglesCoverThePixelsOfTheStrokedOnes) {
    for (const int width : {1, 2}) {
        // Sizes from 1 by 1 to 6 by 6, filled and hollow, with both pens, include frames too small
        // to have any inside.
        for (int w = 1; w <= 6; ++w) {
            for (int h = 1; h <= 6; ++h) {
                for (const bool hollow : {false, true}) {
                    SCOPED_TRACE(QString("%1 x %2%3, width %4")
                                     .arg(w)
                                     .arg(h)
                                     .arg(hollow ? " hollow" : "")
                                     .arg(width)
                                     .toStdString());
                    QImage drawn = WhiteImage(16, 16);
                    QImage stroked = WhiteImage(16, 16);
                    {
                        CPainterDC dc(&drawn);
                        // The window origin of -1 shifts drawing one pixel right, matching
                        // translate(1, 0) below.
                        dc.SetWindowOrg(-1, 0);
                        // Colours are written as 0x00BBGGRR, so this pen is red and the brush is
                        // blue. That matches the QColor values given to the reference painter.
                        CPen pen(PS_SOLID, width, 0x0000FF);
                        CBrush brush(0xFF0000);
                        dc.SelectObject(&pen);
                        if (hollow) {
                            dc.SelectStockObject(NULL_BRUSH);
                        } else {
                            dc.SelectObject(&brush);
                        }
                        // The context leaves out the right and bottom edges, so this covers w by h
                        // pixels. The reference outlines a (w - 1) by (h - 1) QRect, whose stroke
                        // reaches one pixel further on each axis.
                        dc.Rectangle(3, 4, 3 + w, 4 + h);
                    }
                    {
                        QPainter painter(&stroked);
                        painter.translate(1, 0);
                        painter.setPen(StrokeOf(width, QColor(255, 0, 0)));
                        painter.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(QColor(0, 0, 255)));
                        painter.drawRect(QRect(3, 4, w - 1, h - 1));
                    }
                    EXPECT_EQ(drawn, stroked);
                }
            }
        }
    }
}

TEST(PainterDCTest, ZoomedFillsAreThePaintersScaledFills) {
    // Unclipped, fills write the pixels themselves; clipped, the painter
    // fills. Both must cover the same pixels at any zoom and origin, or a
    // partial repaint of a zoomed canvas would leave seams.
    const auto scene = [](CPainterDC& dc) {
        CPen frame(PS_SOLID, 1, 0x0000FF);
        dc.SelectObject(&frame);
        dc.SelectStockObject(WHITE_BRUSH);
        for (int i = 0; i < 40; ++i) {
            const int left = (i * 37) % 150 - 10;
            const int top = (i * 23) % 90 - 5;
            // The modular steps scatter shapes so that some cross the left and top edges. For i =
            // 3, left is 111 - 10 = 101 and top is 69 - 5 = 64, and the fill is 4 by 4. Adding i
            // changes the low byte, which is red, so neighbouring fills differ in colour.
            dc.FillSolidRect(CRect(left, top, left + 1 + i % 7, top + 1 + i % 5), 0x00FF00 + i);
            dc.Rectangle(left + 3, top + 2, left + 5 + i % 11, top + 4 + i % 9);
        }
    };
    for (const double scale : {0.1, 0.25, 0.75, 1.5, 2.0, 3.0}) {
        for (const CPoint origin : {CPoint(0, 0), CPoint(-7, 3), CPoint(11, -2)}) {
            SCOPED_TRACE(QString("scale %1, origin %2 %3").arg(scale).arg(origin.x).arg(origin.y).toStdString());
            QImage written = WhiteImage(200, 120);
            QImage filled = WhiteImage(200, 120);
            for (QImage* image : {&written, &filled}) {
                CPainterDC dc(image);
                if (image == &filled) {
                    // The clip covers the whole image and removes no pixels. It only sends the
                    // fills down the painter's clipped path instead of direct pixel writes.
                    dc.Painter().setClipRect(QRect(0, 0, 200, 120));
                }
                dc.SetWindowOrg(origin.x, origin.y);
                dc.SetWindowScale(scale);
                scene(dc);
            }
            EXPECT_TRUE(written == filled);
        }
    }
}

TEST(PainterDCTest, ZoomedWideFramesDifferFromTheStrokeOnlyAtTheirCorners) {
    // The 2-pixel pen's frames are filled at every zoom on images; the
    // stroke rounds their outer corners, which the fills leave square.
    for (const double scale : {0.5, 1.5, 2.0, 4.0}) {
        for (const QSize size : {QSize(3, 3), QSize(9, 5), QSize(20, 12)}) {
            SCOPED_TRACE(QString("scale %1, %2 x %3").arg(scale).arg(size.width()).arg(size.height()).toStdString());
            QImage drawn = WhiteImage(120, 80);
            QImage stroked = WhiteImage(120, 80);
            const QRect shape(QPoint(4, 3), size);
            {
                CPainterDC dc(&drawn);
                dc.SetWindowScale(scale);
                CPen pen(PS_SOLID, 2, 0x0000FF);
                CBrush brush(0xFF0000);
                dc.SelectObject(&pen);
                dc.SelectObject(&brush);
                dc.Rectangle(shape.left(), shape.top(), shape.left() + size.width(), shape.top() + size.height());
            }
            {
                QPainter painter(&stroked);
                painter.scale(scale, scale);
                painter.setPen(StrokeOf(2, QColor(255, 0, 0)));
                painter.setBrush(QColor(0, 0, 255));
                painter.drawRect(shape.adjusted(0, 0, -1, -1));
            }
            // The outer corner squares of the pen's half width.
            const int corner = qCeil(scale) + 1;
            // The shape is scaled and widened to whole pixels. For example, (4, 3) and 9 by 5 at
            // scale 2 becomes (8, 6) and 18 by 10.
            const QRect device = QTransform::fromScale(scale, scale).mapRect(QRectF(shape)).toAlignedRect();
            int differing = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    if (drawn.pixel(x, y) == stroked.pixel(x, y)) {
                        continue;
                    }
                    ++differing;
                    const bool nearCornerX = x < device.left() + corner || x > device.right() - corner;
                    const bool nearCornerY = y < device.top() + corner || y > device.bottom() - corner;
                    EXPECT_TRUE(nearCornerX && nearCornerY) << "at " << x << ", " << y;
                }
            }
            // Four corners, each at most corner by corner pixels, bound the number of differences.
            EXPECT_LE(differing, 4 * corner * corner);
        }
    }
}

TEST(PainterDCTest, TextBelowTheSmallestLineIsLeftOut) {
    // The system font's line is 16 pixels: a quarter of it is under 5.
    struct Row {
        const char* name;
        double scale;
        double smallestLine;
        bool drawn;
    };
    const Row rows[] = {
        {"no limit, full size", 1.0, 0.0, true},
        {"no limit, a quarter", 0.25, 0.0, true},
        {"limit 5, a quarter", 0.25, 5.0, false},
        {"limit 5, half", 0.5, 5.0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage image = WhiteImage(60, 20);
        {
            CPainterDC dc(&image);
            dc.SetWindowScale(row.scale);
            dc.SetSmallestTextLine(row.smallestLine);
            // The opaque green background makes even a text with few visible glyph pixels change
            // the image whenever it is drawn.
            dc.SetBkMode(OPAQUE);
            dc.SetBkColor(0x00FF00);
            // At scale 0.25 the 16-pixel line becomes 4 pixels, below the limit of 5, so nothing
            // is drawn. At 0.5 it is 8 pixels, which is drawn. A limit of 0 disables the check.
            dc.DrawText(QStringLiteral("Hello"), CRect(0, 0, 200, 40), DT_SINGLELINE);
        }
        // Any pixel differing from white counts as drawn.
        EXPECT_EQ(image != WhiteImage(60, 20), row.drawn);
    }
}

TEST(PainterDCTest, SurfaceOverSomeRowsDrawsThoseRowsOfTheWholePicture) {
    // Shapes that miss a surface are left out before the painter sees them;
    // wide pens reach beyond the outline, so shapes just outside a strip of
    // rows must still paint what reaches into it. Slanted lines in a thin
    // pen (a pie's radii too) are the one exception: the painter starts
    // their steps where it clips them, so their pixels depend on where the
    // surface ends. Pictures draw slanted strokes only in the wider pens.
    const auto scene = [](CDC& dc, int pen) {
        CPen drawn(PS_SOLID, pen, 0x0000FF);
        dc.SelectObject(&drawn);
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(0x00FF00);
        // For a thin pen the pie is skipped and the first line segment is made horizontal, keeping
        // the scene free of the slanted thin strokes the comment above excludes.
        const bool thin = pen <= 1;
        for (int top = 0; top < 90; top += 6) {
            const int left = top * 3 % 160;
            dc.Ellipse(left, top, left + 21, top + 9);
            dc.RoundRect(left + 25, top, left + 50, top + 10, 8, 8);
            if (!thin) {
                dc.Pie(left + 55, top, left + 70, top + 12, left + 70, top, left + 55, top);
            }
            dc.Arc(left + 75, top, left + 90, top + 12, left + 90, top + 6, left + 75, top + 6);
            dc.MoveTo(left, top + 11);
            dc.LineTo(left + 30, thin ? top + 11 : top + 2);
            dc.LineTo(left + 30, top + 1);
            // The text box is 5 pixels tall, shorter than the 16-pixel line, so the text reaches
            // outside its box.
            dc.DrawText(QStringLiteral("Tg"), CRect(left + 95, top, left + 120, top + 5), DT_SINGLELINE);
        }
        dc.SelectStockObject(BLACK_PEN);
    };
    // Pen 0 is thin like pen 1, and pen 5 reaches well beyond each outline into neighbouring rows.
    for (const int pen : {0, 2, 5}) {
        SCOPED_TRACE(pen);
        QImage whole = WhiteImage(200, 100);
        {
            CPainterDC dc(&whole);
            scene(dc, pen);
        }
        // Strip tops include the adjacent rows 40 and 41 and a strip near the bottom. Each 9-row
        // strip, drawn with its top as the window origin, must equal the same rows of the whole
        // picture.
        for (const int top : {0, 13, 40, 41, 77}) {
            SCOPED_TRACE(top);
            QImage strip = WhiteImage(200, 9);
            {
                CPainterDC dc(&strip);
                dc.SetWindowOrg(0, top);
                scene(dc, pen);
            }
            EXPECT_TRUE(strip == whole.copy(0, top, 200, 9));
        }
    }
}

TEST(PainterDCTest, TextIsThePaintersOwnWhereverItRepeats) {
    // Texts on images are drawn once and then copied wherever they come
    // again, at any zoom; every copy must be the painter's own drawing of
    // the text at that zoom.
    struct Row {
        const char* name;
        QString text;
        unsigned flags;
        bool opaque;
    };
    const Row rows[] = {
        {"single line, centred", QStringLiteral("Combo Box"), DT_SINGLELINE | DT_VCENTER | DT_CENTER, false},
        {"centred, overflowing both sides",
         QStringLiteral("A caption of a good many words, far too long for the width of its box"),
         DT_SINGLELINE | DT_VCENTER | DT_CENTER, false},
        {"opaque background", QStringLiteral(" Group Box "), DT_SINGLELINE, true},
        {"wrapped lines", QStringLiteral("Some text that wraps onto more lines than fit"), DT_WORDBREAK, false},
        {"descenders and accents", QStringLiteral("gjpqy \u00C9\u00C7\u00E5"), DT_SINGLELINE | DT_BOTTOM, true},
        {"another script", QStringLiteral("\u0928\u092E\u0938\u094D\u0924\u0947 \u05E9\u05DC\u05D5\u05DD"), 0, true},
    };
    // Under a zoom of 3/4 or 1/2, the first three boxes start at the same
    // fraction of a pixel, so their texts are copies too.
    const QRect boxes[] = {QRect(10, 10, 160, 60), QRect(10, 70, 160, 60), QRect(-70, 150, 160, 60),
                           QRect(200, 90, 160, 60), QRect(261, -25, 160, 60)};
    const QPoint origin(-5, 7);
    for (const double scale : {1.0, 0.5, 0.75, 1.7, 2.0}) {
        // The image is the 400 by 200 scene scaled up to whole pixels, for example 300 by 150 at
        // scale 0.75.
        const QSize size(qCeil(400 * scale), qCeil(200 * scale));
        for (const Row& row : rows) {
            SCOPED_TRACE(QString("%1 at scale %2").arg(row.name).arg(scale).toStdString());
            QImage drawn = WhiteImage(size.width(), size.height());
            {
                CPainterDC dc(&drawn);
                dc.SetWindowOrg(origin.x(), origin.y());
                dc.SetWindowScale(scale);
                dc.SetTextColor(0x0000FF);
                dc.SetBkColor(0x00FFFF);
                dc.SetBkMode(row.opaque ? OPAQUE : TRANSPARENT);
                for (const QRect& box : boxes) {
                    // QRect::right() is left + width - 1, so adding 1 gives the context's
                    // exclusive right edge. Box (10, 10, 160, 60) becomes CRect(10, 10, 170, 70).
                    dc.DrawText(row.text, CRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1),
                                row.flags);
                }
            }
            QImage painted = WhiteImage(size.width(), size.height());
            {
                QPainter painter(&painted);
                // The reference draws text without anti-aliasing, so the context's text must match
                // unsmoothed glyphs pixel for pixel.
                painter.setRenderHint(QPainter::TextAntialiasing, false);
                // Translating before scaling counts the origin in device pixels. At scale 2,
                // logical x = 10 lands at 2 * 10 + 5 = 25.
                painter.translate(-origin);
                painter.scale(scale, scale);
                painter.setFont(CFont::ToQFont(
                    static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT))->GetLogFont()));
                // The text colour 0x0000FF and background 0x00FFFF above are red and yellow in the
                // 0x00BBGGRR layout.
                painter.setPen(QColor(255, 0, 0));
                const Qt::Alignment vertical = (row.flags & DT_VCENTER)  ? Qt::AlignVCenter
                                               : (row.flags & DT_BOTTOM) ? Qt::AlignBottom
                                                                         : Qt::AlignTop;
                QTextOption option(((row.flags & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) | vertical);
                option.setWrapMode((row.flags & DT_WORDBREAK) ? QTextOption::WordWrap : QTextOption::NoWrap);
                for (const QRect& box : boxes) {
                    painter.save();
                    painter.setClipRect(box);
                    if (row.opaque) {
                        // An opaque background covers only the laid-out text's bounding rectangle,
                        // clipped to the box, not the whole box.
                        painter.fillRect(painter.boundingRect(QRectF(box), row.text, option),
                                         QColor(255, 255, 0));
                    }
                    painter.drawText(QRectF(box), row.text, option);
                    painter.restore();
                }
            }
            EXPECT_TRUE(drawn == painted);
        }
    }
}
