// Draws Skelvar's own artwork: the 16 x 15 main-toolbar pictures (named as
// the commands' icon names, so that a command finds its picture) and the
// application icon (16, 24, 32 and 48 pixel PNGs and a scalable SVG). The
// outputs are committed, so a machine without any icon theme shows the same
// pictures; run scripts/make-icons.sh after changing a drawing here.
//
// Usage: make_icons OUTPUT_DIR   (writes OUTPUT_DIR/toolbar/*.png and OUTPUT_DIR/app/*)

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// These colours are shared by the toolbar pictures and the application icon; kInk is also the
// 1-unit pen that every toolbar picture starts with and that helpers set back after changing the
// pen.
const QColor kInk(0x33, 0x3B, 0x45);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kBlue(0x2F, 0x6F, 0xB5);
const QColor kLightBlue(0xA9, 0xC8, 0xEC);
const QColor kYellow(0xF2, 0xC1, 0x4E);
const QColor kRed(0xC8, 0x32, 0x32);
const QColor kGreen(0x3A, 0x9A, 0x4A);
const QColor kGrey(0x9A, 0xA3, 0xAD);

// --- Toolbar pictures (16 x 15, drawn on a transparent background) ---------------

void Page(QPainter& p, QRectF r, QColor fill = kPaper) {
    // Draws a page with its top-right corner cut off: for r = (2.5, 0.5, 10, 13) the top edge
    // stops at x 9.5 and a diagonal runs to (12.5, 3.5). The .5 coordinates centre each 1-unit
    // stroke on a pixel, so antialiasing does not blur it over two pixels.
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(fill);
    p.drawPath(path);
}

// Three layers drawn in order: a blue body, a white label over the top 42% inset 2 units on each
// side, and a light blue shutter over the bottom 35% inset 3 units. For r = (1.5, 1.5, 12, 12) the
// label spans x 3.5 to 11.5 and the shutter starts at y 13.5 - 4.2 = 9.3.
void Floppy(QPainter& p, QRectF r) {
    p.setBrush(kBlue);
    p.drawRect(r);
    p.setBrush(kPaper);
    p.drawRect(QRectF(r.left() + 2, r.top(), r.width() - 4, r.height() * 0.42));
    p.setBrush(kLightBlue);
    p.drawRect(QRectF(r.left() + 3, r.bottom() - r.height() * 0.35, r.width() - 6, r.height() * 0.35));
}

// Sky first, then a green hill whose corners are given as fractions of the rectangle, so it scales
// with r. It rises from bottom-left to a peak at 40% across, dips at 65%, rises again at 80% and
// returns to bottom-right.
void Picture(QPainter& p, QRectF r) {
    p.setBrush(kLightBlue);
    p.drawRect(r);
    QPainterPath hill;
    hill.moveTo(r.left(), r.bottom());
    hill.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.45);
    hill.lineTo(r.left() + r.width() * 0.65, r.top() + r.height() * 0.7);
    hill.lineTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.55);
    hill.lineTo(r.right(), r.bottom());
    hill.closeSubpath();
    p.setBrush(kGreen);
    p.drawPath(hill);
    p.setBrush(kYellow);
    // The sun is a 1.5-radius dot 3 units in from the top-right corner, drawn without outline; the
    // next line restores the default pen.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(r.right() - 3, r.top() + 3), 1.5, 1.5);
    p.setPen(QPen(kInk, 1));
}

void Arrow(QPainter& p, bool towardsLeft) {
    // A curved arrow: an arc over the top and a head at its end.
    QPainterPath arc;
    // sx mirrors the drawing about x = 8. With towardsLeft, the arc starts at (13, 12), ends near
    // x 3.5, and the head triangle has its back edge at x = 8 - 6.5 = 1.5. With sx = -1 everything
    // flips, so the head sits at x 14.5.
    const double sx = towardsLeft ? 1 : -1;
    const double cx = 8;
    arc.moveTo(cx + sx * 5, 12);
    arc.cubicTo(cx + sx * 6.5, 4, cx - sx * 1, 2.5, cx - sx * 4.5, 6.5);
    // Without NoBrush the open arc would be filled as if closed; here it is only stroked, with a
    // 2-unit round-capped blue pen.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arc);
    QPainterPath head;
    head.moveTo(cx - sx * 6.5, 4);
    head.lineTo(cx - sx * 6.5, 10);
    head.lineTo(cx - sx * 1, 9.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(head);
    // Each picture gets its own painter, so this restore only matters for anything drawn after the
    // call in the same drawing.
    p.setPen(QPen(kInk, 1));
}

// Later boxes are drawn over earlier ones. Only the box whose index equals highlighted is blue, so
// -1 leaves them all white.
void Boxes(QPainter& p, const std::vector<QRectF>& boxes, int highlighted) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        p.setBrush(static_cast<int>(i) == highlighted ? kBlue : kPaper);
        p.drawRect(boxes[i]);
    }
}

void ZOrder(QPainter& p, bool up, bool wholeWay) {
    // The second box is drawn last and lies in front. up highlights it and down highlights the
    // back box.
    Boxes(p, {QRectF(0.5, 0.5, 8, 7), QRectF(3.5, 3.5, 8, 7)}, up ? 1 : 0);
    // The arrow beside the stack shows the direction; a bar on it means "all the way".
    p.setPen(QPen(kGreen, 1.6));
    // The arrow shaft runs from y 4 to 13 at x 13.5, and its barbs end 3 units back from the tip.
    // For up, the tip is at 4 and the barbs reach (11.3, 7) and (15.7, 7).
    const double top = 4, bottom = 13, x = 13.5;
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    const double tip = up ? top : bottom;
    const double back = up ? tip + 3 : tip - 3;
    p.drawLine(QPointF(x, tip), QPointF(x - 2.2, back));
    p.drawLine(QPointF(x, tip), QPointF(x + 2.2, back));
    if (wholeWay) {
        // The bar lies just beyond the tip: y 1.5 above it for up, y 14 below it for down.
        const double bar = up ? 1.5 : 14;
        p.drawLine(QPointF(x - 2.5, bar), QPointF(x + 2, bar));
    }
    p.setPen(QPen(kInk, 1));
}

// Two bars of different lengths lined up on a guide: at the start, the
// centre or the end of their span (0, 1, 2). `rows` stacks the bars one
// above the other (left, centre, right); otherwise they stand side by side
// (top, middle, bottom).
void Align(QPainter& p, bool rows, int where) {
    // The guide sits at 1.5, 8 or 14.5. Each bar starts 1.5 after a start guide, is centred on the
    // middle guide, or ends 1.5 before an end guide. For where = 2, the 11-long bar starts at 14.5
    // - 1.5 - 11 = 2 and ends at 13; for where = 1, the 6-long bar spans 5 to 11.
    const double guide = where == 0 ? 1.5 : (where == 1 ? 8 : 14.5);
    const double lengths[] = {11, 6};
    const double across[] = {2.5, 8.5};
    p.setBrush(kLightBlue);
    for (int i = 0; i < 2; ++i) {
        const double length = lengths[i];
        const double start = where == 0 ? guide + 1.5 : (where == 1 ? guide - length / 2 : guide - 1.5 - length);
        // In rows mode the bars are 4 tall at y 2.5 and 8.5. Otherwise they are 5 wide at x 2 and
        // 8, and their length runs downward.
        p.drawRect(rows ? QRectF(start, across[i], length, 4) : QRectF(across[i] - 0.5, start, 5, length));
    }
    // The red guide is drawn after the bars so it stays visible on top of them.
    p.setPen(QPen(kRed, 1));
    if (rows) {
        p.drawLine(QPointF(guide, 0.5), QPointF(guide, 14.5));
    } else {
        p.drawLine(QPointF(0.5, guide), QPointF(15.5, guide));
    }
    p.setPen(QPen(kInk, 1));
}

// Three boxes of different sizes with the same gap between neighbours; green
// marks show the equal gaps.
void Distribute(QPainter& p, bool horizontally) {
    // Side by side, the boxes are 3 wide at x 0.5, 6.5 and 12.5, leaving gaps of 3 (3.5 to 6.5,
    // 9.5 to 12.5). Stacked, they are 3 tall at y 0.5, 5.5 and 10.5, leaving gaps of 2. The green
    // marks below or beside them fall inside these gaps.
    const QRectF across[] = {QRectF(0.5, 3.5, 3, 8), QRectF(6.5, 1.5, 3, 12), QRectF(12.5, 4.5, 3, 6)};
    const QRectF down[] = {QRectF(3.5, 0.5, 8, 3), QRectF(1.5, 5.5, 12, 3), QRectF(4.5, 10.5, 6, 3)};
    p.setBrush(kLightBlue);
    // The conditional picks one of the two arrays, and the loop walks that array by reference.
    for (const QRectF& box : horizontally ? across : down) {
        p.drawRect(box);
    }
    p.setPen(QPen(kGreen, 1));
    if (horizontally) {
        p.drawLine(QPointF(4, 14.5), QPointF(6, 14.5));
        p.drawLine(QPointF(10, 14.5), QPointF(12, 14.5));
    } else {
        p.drawLine(QPointF(15, 3.5), QPointF(15, 5.5));
        p.drawLine(QPointF(15, 8.5), QPointF(15, 10.5));
    }
    p.setPen(QPen(kInk, 1));
}

// Pairs an output name, written as name.png, with a drawing in 16 x 15 units that expects the ink
// pen already set.
struct ToolbarPicture {
    const char* name;
    std::function<void(QPainter&)> draw;
};

const std::vector<ToolbarPicture>& ToolbarPictures() {
    // Built once on first call as a function-local static. The list order only sets the order in
    // which files are written.
    static const std::vector<ToolbarPicture> pictures = {
        {"document-new", [](QPainter& p) { Page(p, QRectF(2.5, 0.5, 10, 13)); }},
        {"document-open",
         [](QPainter& p) {
             // Yellow back with a small tab above its left end, then a lighter flap drawn last so
             // it covers the lower front of the folder.
             p.setBrush(kYellow);
             p.drawRect(QRectF(0.5, 2.5, 13, 10));
             p.drawRect(QRectF(0.5, 1.5, 5, 1));
             QPainterPath flap;
             flap.moveTo(0.5, 12.5);
             flap.lineTo(3.5, 6.5);
             flap.lineTo(15.5, 6.5);
             flap.lineTo(13.5, 12.5);
             flap.closeSubpath();
             p.setBrush(QColor(0xF7, 0xD9, 0x8B));
             p.drawPath(flap);
         }},
        {"document-save", [](QPainter& p) { Floppy(p, QRectF(1.5, 1.5, 12, 12)); }},
        {"document-save-all",
         [](QPainter& p) {
             // The second floppy is drawn later, offset by (4, 3), so it overlaps the first.
             Floppy(p, QRectF(0.5, 0.5, 10, 10));
             Floppy(p, QRectF(4.5, 3.5, 10, 10));
         }},
        {"image-x-generic", [](QPainter& p) { Picture(p, QRectF(1.5, 2.5, 13, 10)); }},
        {"skelvar-export-all",
         [](QPainter& p) {
             // A white frame first, then a picture drawn over its lower right.
             p.setBrush(kPaper);
             p.drawRect(QRectF(0.5, 0.5, 11, 8));
             Picture(p, QRectF(3.5, 4.5, 12, 9));
         }},
        {"document-print",
         [](QPainter& p) {
             // Top sheet, then the grey body, then the front sheet drawn after the body so it
             // covers the body's lower edge; a green dot marks the right side of the body.
             p.setBrush(kPaper);
             p.drawRect(QRectF(3.5, 0.5, 8, 5));
             p.setBrush(kGrey);
             p.drawRect(QRectF(0.5, 5.5, 14, 6));
             p.setBrush(kPaper);
             p.drawRect(QRectF(3.5, 9.5, 8, 4));
             p.setPen(kGreen);
             p.drawPoint(QPointF(12.5, 7.5));
         }},
        {"edit-undo", [](QPainter& p) { Arrow(p, true); }},
        {"edit-redo", [](QPainter& p) { Arrow(p, false); }},
        {"edit-cut",
         [](QPainter& p) {
             // Two crossing ink blades 1.3 wide, then two unfilled red rings at their lower ends;
             // NoBrush keeps the rings open.
             p.setPen(QPen(kInk, 1.3));
             p.drawLine(QPointF(4.5, 1), QPointF(10.5, 10));
             p.drawLine(QPointF(11.5, 1), QPointF(5.5, 10));
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(kRed, 1.3));
             p.drawEllipse(QPointF(4.5, 11.5), 2.5, 2.5);
             p.drawEllipse(QPointF(11.5, 11.5), 2.5, 2.5);
         }},
        {"edit-copy",
         [](QPainter& p) {
             Page(p, QRectF(0.5, 0.5, 8, 10));
             // The second page is light blue and drawn last, so it lies over the first.
             Page(p, QRectF(6.5, 3.5, 8, 11), kLightBlue);
         }},
        {"edit-paste",
         [](QPainter& p) {
             // A brown board, a grey clip over its top edge, then a white page over the lower
             // right.
             p.setBrush(QColor(0xB0, 0x84, 0x4C));
             p.drawRect(QRectF(1.5, 1.5, 10, 12));
             p.setBrush(kGrey);
             p.drawRect(QRectF(4.5, 0.5, 4, 2));
             Page(p, QRectF(6.5, 5.5, 8, 9));
         }},
        {"edit-delete",
         [](QPainter& p) {
             // A red cross of two 2.4-wide round-capped strokes.
             p.setPen(QPen(kRed, 2.4, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(3, 2.5), QPointF(13, 12.5));
             p.drawLine(QPointF(13, 2.5), QPointF(3, 12.5));
         }},
        {"edit-duplicate",
         [](QPainter& p) {
             // The later box, the one in front, is highlighted.
             Boxes(p, {QRectF(0.5, 0.5, 9, 7), QRectF(5.5, 6.5, 9, 7)}, 1);
         }},
        {"edit-select",
         [](QPainter& p) {
             // Two plain boxes on the left, two dashed blue outlines on the right, and a small ink
             // cross below the outlines.
             Boxes(p, {QRectF(0.5, 0.5, 6, 4), QRectF(0.5, 6.5, 6, 4)}, -1);
             p.setPen(QPen(kBlue, 1, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(8.5, 0.5, 6, 4));
             p.drawRect(QRectF(8.5, 6.5, 6, 4));
             p.setPen(QPen(kInk, 1));
             p.drawLine(QPointF(11.5, 11), QPointF(11.5, 14.5));
             p.drawLine(QPointF(9.5, 12.5), QPointF(13.5, 12.5));
         }},
        {"document-properties",
         [](QPainter& p) {
             Page(p, QRectF(1.5, 0.5, 12, 14));
             // Three blue lines, 7 units long, across the page at y 4.5, 7.5 and 10.5.
             p.setPen(kBlue);
             for (double y : {4.5, 7.5, 10.5}) {
                 p.drawLine(QPointF(4, y), QPointF(11, y));
             }
         }},
        {"object-group",
         [](QPainter& p) {
             // A dotted frame over almost the whole picture; the pen goes back to solid ink before
             // the boxes so their outlines are not dotted.
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(kBlue, 1, Qt::DotLine));
             p.drawRect(QRectF(0.5, 0.5, 15, 14));
             p.setPen(QPen(kInk, 1));
             Boxes(p, {QRectF(2.5, 2.5, 6, 5), QRectF(7.5, 7.5, 6, 5)}, -1);
         }},
        {"object-ungroup",
         [](QPainter& p) {
             // Two boxes in opposite corners with a dotted divider at x 8.
             Boxes(p, {QRectF(0.5, 0.5, 6, 5), QRectF(9.5, 9.5, 6, 5)}, -1);
             p.setPen(QPen(kBlue, 1, Qt::DotLine));
             p.drawLine(QPointF(8, 0.5), QPointF(8, 14.5));
         }},
        {"go-top", [](QPainter& p) { ZOrder(p, true, true); }},
        {"align-left", [](QPainter& p) { Align(p, true, 0); }},
        {"align-centre", [](QPainter& p) { Align(p, true, 1); }},
        {"align-right", [](QPainter& p) { Align(p, true, 2); }},
        {"align-top", [](QPainter& p) { Align(p, false, 0); }},
        {"align-middle", [](QPainter& p) { Align(p, false, 1); }},
        {"align-bottom", [](QPainter& p) { Align(p, false, 2); }},
        {"distribute-horizontally", [](QPainter& p) { Distribute(p, true); }},
        {"distribute-vertically", [](QPainter& p) { Distribute(p, false); }},
        {"go-up", [](QPainter& p) { ZOrder(p, true, false); }},
        {"go-down", [](QPainter& p) { ZOrder(p, false, false); }},
        {"go-bottom", [](QPainter& p) { ZOrder(p, false, true); }},
        {"help-contents",
         [](QPainter& p) {
             // A blue block with a white panel near its top and a white line lower down.
             p.setBrush(kBlue);
             p.drawRect(QRectF(2.5, 0.5, 11, 14));
             p.setBrush(kPaper);
             p.drawRect(QRectF(4.5, 2.5, 7, 4));
             p.setPen(kPaper);
             p.drawLine(QPointF(4.5, 10.5), QPointF(11.5, 10.5));
         }},
        {"go-home",
         [](QPainter& p) {
             // A red roof triangle, then the white wall drawn over its base edge, then a blue
             // door.
             QPainterPath roof;
             roof.moveTo(0.5, 7.5);
             roof.lineTo(8, 0.5);
             roof.lineTo(15.5, 7.5);
             roof.closeSubpath();
             p.setBrush(kRed);
             p.drawPath(roof);
             p.setBrush(kPaper);
             p.drawRect(QRectF(2.5, 7.5, 11, 7));
             p.setBrush(kBlue);
             p.drawRect(QRectF(6.5, 9.5, 3, 5));
         }},
    };
    return pictures;
}

// Each picture is drawn on its own transparent 16 x 15 image with antialiasing and the 1-unit ink
// pen. The painter is scoped so it ends before the image is saved. The first failed save stops the
// loop and returns false, and files already written stay.
bool WriteToolbarPictures(const QDir& out) {
    for (const ToolbarPicture& picture : ToolbarPictures()) {
        QImage image(16, 15, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(kInk, 1));
            picture.draw(p);
        }
        const QString path = out.filePath(QStringLiteral("%1.png").arg(picture.name));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

// --- The application icon -----------------------------------------------------------
// One list of shapes on a 48-unit square, painted into each PNG size and
// written out as the SVG, so the sizes cannot drift apart.

struct Shape {
    // kind chooses between a rectangle outline and a single line.
    enum Kind { Box, Line } kind;
    // QRectF(12, 33, 8, 0) gives a line from (12, 33) to (20, 33).
    QRectF rect; // for Line: from top-left to bottom-right
    // An invalid colour means no fill: the painter gets NoBrush and the SVG gets "none".
    QColor fill; // invalid: none
    QColor stroke;
    double strokeWidth;
    // Corner radius in units; 0 draws square corners.
    double radius;
};

const std::vector<Shape>& AppIconShapes() {
    // Coordinates lie in a 48 x 48 square, and shapes are drawn in list order, so the title bar
    // covers the top of the window drawn just before it.
    static const std::vector<Shape> shapes = {
        {Shape::Box, QRectF(2, 2, 44, 44), kBlue, kBlue.darker(130), 2, 8},   // the tile
        {Shape::Box, QRectF(8, 9, 32, 30), kPaper, kInk, 2, 2},              // a sketched window
        {Shape::Box, QRectF(8, 9, 32, 7), kLightBlue, kInk, 2, 2},           // its title bar
        {Shape::Box, QRectF(12, 21, 24, 5), kPaper, kInk, 1.5, 0},           // a text field
        {Shape::Box, QRectF(24, 30, 12, 6), kYellow, kInk, 1.5, 1.5},         // a button
        {Shape::Line, QRectF(12, 33, 8, 0), QColor(), kGrey, 2, 0},          // a label
    };
    return shapes;
}

void PaintAppIcon(QPainter& p, int size) {
    p.setRenderHint(QPainter::Antialiasing);
    // Maps 48 units onto size pixels: at 16 pixels every unit is a third of a pixel.
    p.scale(size / 48.0, size / 48.0);
    for (const Shape& shape : AppIconShapes()) {
        // Small sizes keep their lines at least one pixel wide.
        p.setPen(QPen(shape.stroke, std::max(shape.strokeWidth, 48.0 / size), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush(Qt::NoBrush));
        if (shape.kind == Shape::Line) {
            p.drawLine(shape.rect.topLeft(), shape.rect.bottomRight());
        } else if (shape.radius > 0) {
            // The radius is given in the same 48-unit space and is scaled along with the shape.
            p.drawRoundedRect(shape.rect, shape.radius, shape.radius);
        } else {
            p.drawRect(shape.rect);
        }
    }
}

QString SvgColor(const QColor& color) {
    // name() gives the "#rrggbb" form that SVG accepts.
    return color.isValid() ? color.name() : QStringLiteral("none");
}

QString AppIconSvg() {
    // The viewBox keeps the 48-unit coordinates, so the shapes are written unscaled, and the pixel
    // floor on stroke width is not applied here.
    QString svg;
    QTextStream s(&svg);
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n";
    for (const Shape& shape : AppIconShapes()) {
        const QRectF& r = shape.rect;
        if (shape.kind == Shape::Line) {
            // x2 and y2 come from right() and bottom(), that is left + width and top + height,
            // matching the painted line.
            s << QStringLiteral("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"")
                     .arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom())
              << " stroke-linecap=\"round\"";
        } else {
            // rx carries the radius, and a radius of 0 gives square corners.
            s << QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"")
                     .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(shape.radius);
        }
        // The two-argument arg fills %1 and %2 at once; the next arg then fills %3, the lowest
        // marker left.
        s << QStringLiteral(" fill=\"%1\" stroke=\"%2\" stroke-width=\"%3\"/>\n")
                 .arg(SvgColor(shape.fill), SvgColor(shape.stroke))
                 .arg(shape.strokeWidth);
    }
    s << "</svg>\n";
    return svg;
}

// Writes the four PNG sizes and then the SVG, returning false at the first failure.
bool WriteAppIcons(const QDir& out) {
    for (const int size : {16, 24, 32, 48}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            PaintAppIcon(p, size);
        }
        const QString path = out.filePath(QStringLiteral("skelvar-%1.png").arg(size));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    QFile svg(out.filePath(QStringLiteral("skelvar.svg")));
    // Truncate drops any longer previous content. Because of the short-circuit, nothing is written
    // when opening fails, and a write returning -1 counts as failure.
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(AppIconSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(svg.fileName()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Set before the application object is built, since the platform plugin is chosen then; the
    // tool then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make_icons OUTPUT_DIR\n", stderr);
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates OUTPUT_DIR itself and succeeds when the folders already exist.
    if (!out.mkpath("toolbar") || !out.mkpath("app")) {
        std::fprintf(stderr, "make_icons: cannot create folders in %s\n", argv[1]);
        return 1;
    }
    // Exit codes are 0 on success, 1 on any write failure and 2 for wrong usage. The && skips the
    // application icon once a toolbar picture has failed.
    return WriteToolbarPictures(QDir(out.filePath("toolbar"))) && WriteAppIcons(QDir(out.filePath("app"))) ? 0 : 1;
}
