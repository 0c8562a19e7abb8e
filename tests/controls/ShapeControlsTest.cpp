/*
 * Checks the plain shape controls (horizontal and vertical lines, rectangle, red X and sticky
 * note) by comparing recorded draw calls with expected strings. Each test also checks that the
 * black outline pen and white fill brush are selected again afterwards. ShapeRow pairs a factory
 * with a rectangle and zoom, so one loop covers several entity types. The sticky-note tests paint
 * real pixels to check word wrapping, and set the record's double fields directly to reach empty,
 * inverted, tiny and out-of-int-range rectangles.
 */
#include "controls/ControlCatalogue.h"
#include "controls/DrawingKit.h"
#include "model/EntityRecord.h"
#include "controls/ShapeControls.h"
#include "platform/PainterDC.h"
#include "platform/RecordingDC.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

void ExpectOutlineAndFillSelected(const CDC& dc) {
    EXPECT_EQ(dc.GetPenState(), (LOGPEN{PS_SOLID, 2, 0x000000}));
    EXPECT_EQ(dc.GetBrushState(), (LOGBRUSH{BS_SOLID, 0xFFFFFF}));
}

QStringList DrawnLog(CDiagramEntity& entity, CRecordingDC& dc, double zoom = 1.0) {
    dc.ClearLog();
    entity.Draw(&dc, zoom);
    return dc.Log();
}

struct ShapeRow {
    const char* name;
    // A plain function pointer, filled from Make<Kind>, lets rows of different entity types share
    // one table and loop.
    std::unique_ptr<CDiagramEntity> (*make)();
    CRect rect; // canvas units
    double zoom;
    QStringList expected;
};

template <class Kind>
std::unique_ptr<CDiagramEntity> Make() {
    return std::make_unique<Kind>();
}

} // namespace

// The horizontal bar always sits 3 rows below the top and is 1 row high. At zoom 2 the rectangle
// spans 40 to 52, yet the bar is still 43 to 44, so only the ends scale. The vertical bar behaves
// the same way across the width.
TEST(ShapeControlsTest, LinesAndRectangleDrawTheirBars) {
    const ShapeRow rows[] = {
        {"horizontal line", Make<CDiagramHLine>, {10, 20, 74, 26}, 1.0,
         {"Rectangle 10 23 74 24 pen 000000 2 brush FFFFFF"}},
        // Twice as high on the device, but the bar keeps its fixed rows.
        {"horizontal line at zoom 2", Make<CDiagramHLine>, {10, 20, 74, 26}, 2.0,
         {"Rectangle 20 43 148 44 pen 000000 2 brush FFFFFF"}},
        {"vertical line", Make<CDiagramVLine>, {10, 20, 16, 84}, 1.0,
         {"Rectangle 13 20 14 84 pen 000000 2 brush FFFFFF"}},
        {"vertical line at zoom 2", Make<CDiagramVLine>, {10, 20, 16, 84}, 2.0,
         {"Rectangle 23 40 24 168 pen 000000 2 brush FFFFFF"}},
        {"rectangle", Make<CDiagramRectangle>, {10, 20, 100, 90}, 1.0,
         {"Rectangle 10 20 100 90 pen 000000 2 brush FFFFFF"}},
    };
    CRecordingDC dc;
    for (const ShapeRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto shape = row.make();
        shape->SetRect(row.rect.left, row.rect.top, row.rect.right, row.rect.bottom);
        EXPECT_EQ(DrawnLog(*shape, dc, row.zoom), row.expected);
        ExpectOutlineAndFillSelected(dc);
    }
}

// The strokes end 2 pixels short of the right and bottom edges: 70 - 2 = 68, and 140 - 2 = 138 at
// zoom 2. The pen stays 4 wide in COLORREF 0000FF, which is red, and the shared wide pen keeps
// that colour afterwards.
TEST(ShapeControlsTest, RedXStrokesKeepTheirWidthAtEveryZoom) {
    CDiagramRedX cross;
    cross.SetRect(0, 0, 70, 70);
    CRecordingDC dc;
    const QStringList atOne = {
        "Line 0 0 68 68 pen 0000FF 4",
        "Line 68 0 0 68 pen 0000FF 4",
    };
    EXPECT_EQ(DrawnLog(cross, dc), atOne);
    ExpectOutlineAndFillSelected(dc);

    const QStringList atTwo = {
        "Line 0 0 138 138 pen 0000FF 4",
        "Line 138 0 0 138 pen 0000FF 4",
    };
    EXPECT_EQ(DrawnLog(cross, dc, 2.0), atTwo);
    ExpectOutlineAndFillSelected(dc);
    ASSERT_TRUE(g_widePen);
    EXPECT_EQ(g_widePen->GetLogPen(), (LOGPEN{PS_SOLID, 4, 0x0000FF}));
}

// Drawing a plain rectangle right after the note proves the note's yellow brush did not stay
// selected, since the rectangle comes out white. The note's text sits 2 pixels inside its frame.
TEST(ShapeControlsTest, StickyNoteIsYellowAndTheNextRectangleWhiteAgain) {
    CDiagramStickyNote note;
    note.SetRect(10, 20, 170, 60);
    CDiagramRectangle rectangle;
    rectangle.SetRect(0, 0, 90, 70);

    CRecordingDC dc;
    note.Draw(&dc, 1.0);
    rectangle.Draw(&dc, 1.0);
    const QStringList expected = {
        "Rectangle 10 20 170 60 pen 000000 2 brush 00FFFF",
        "Text 12 22 168 58 0x2010 color 000000 bk 1 \"Sticky Note\"",
        "Rectangle 0 0 90 70 pen 000000 2 brush FFFFFF",
    };
    EXPECT_EQ(dc.Log(), expected);
    ExpectOutlineAndFillSelected(dc);
    EXPECT_EQ(dc.GetCurrentFont(), CGdiObject::GetStockObject(SYSTEM_FONT));
}

// Empty text skips the Text call entirely. A CRLF is passed through unchanged in one Text call
// whose flags include DT_WORDBREAK (0x10), rather than split into separate calls.
TEST(ShapeControlsTest, StickyNoteTextCases) {
    struct Row {
        const char* name;
        QString text;
        QStringList expected;
    };
    const Row rows[] = {
        {"empty text draws only the note", "", {"Rectangle 0 0 160 40 pen 000000 2 brush 00FFFF"}},
        {"line breaks are handed to the word-wrapping text drawing",
         "one\r\ntwo",
         {"Rectangle 0 0 160 40 pen 000000 2 brush 00FFFF",
          "Text 2 2 158 38 0x2010 color 000000 bk 1 \"one\\r\\ntwo\""}},
    };
    CRecordingDC dc;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramStickyNote note;
        note.SetRect(0, 0, 160, 40);
        note.SetText(row.text);
        EXPECT_EQ(DrawnLog(note, dc), row.expected);
        ExpectOutlineAndFillSelected(dc);
    }
}

namespace {

// Rows 20 to 36 hold the second line of text in a note at (0, 0).
bool HasInkOnSecondLine(const QImage& image, int width) {
    // Columns 4 to width - 5 stay clear of the outline and margins, so only text can darken them.
    for (int y = 20; y < 36; ++y) {
        for (int x = 4; x < width - 4; ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                return true;
            }
        }
    }
    return false;
}

QImage PaintedNote(int width, const QString& text) {
    QImage image(width, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDiagramStickyNote note;
    note.SetRect(0, 0, width, 60);
    note.SetText(text);
    CPainterDC dc(&image);
    note.Draw(&dc, 1.0);
    // Ends the painter so the image holds every painted pixel before it is returned.
    dc.Painter().end();
    return image;
}

} // namespace

TEST(ShapeControlsTest, StickyNoteWrapsAtBlanksWhenTooNarrow) {
    const QString text = QStringLiteral("one two three four");
    // "one two three four" needs a second line at 70 pixels but not at 240, while an explicit CRLF
    // forces a second line even at 240.
    EXPECT_TRUE(HasInkOnSecondLine(PaintedNote(70, text), 70));
    EXPECT_FALSE(HasInkOnSecondLine(PaintedNote(240, text), 240));
    EXPECT_TRUE(HasInkOnSecondLine(PaintedNote(240, "one\r\ntwo"), 240));
}

// Only a note with room inside its margins writes its text; the rest of
// what degenerate rectangles owe the canvas holds for every kind alike.
TEST(ShapeControlsTest, StickyNoteWritesOnlyWhereThereIsRoom) {
    // Writing to m_record directly, rather than through SetRect, puts these exact doubles,
    // including ones beyond the int range, in front of Draw. A 0.01 zoom shrinks 90 x 70 to under
    // one pixel. A width of 4 leaves nothing once the 2-pixel margins come off each side. The
    // rectangle spanning -1e300 to 1e300 still leaves room for one Text call, while the zero-size
    // one at 1e300 leaves none.
    struct Row {
        const char* name;
        double left, top, right, bottom;
        double zoom;
        bool roomForText; // inside a note's 2-pixel margins
    };
    const Row rows[] = {
        {"very small zoom", 10, 20, 100, 90, 0.01, false},
        {"empty", 5, 5, 5, 5, 1.0, false},
        {"inverted", 100, 90, 10, 20, 1.0, false},
        {"thinner than the margins", 0, 0, 4, 40, 1.0, false},
        {"beyond the int range", -1e300, -1e300, 1e300, 1e300, 1.0, true},
        {"at the far end", 1e300, 1e300, 1e300, 1e300, 1.0, false},
    };
    CRecordingDC recorder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramStickyNote note;
        note.SetText(QStringLiteral("Some text"));
        note.m_record.left = row.left;
        note.m_record.top = row.top;
        note.m_record.right = row.right;
        note.m_record.bottom = row.bottom;
        EXPECT_EQ(DrawnLog(note, recorder, row.zoom).filter(QStringLiteral("Text ")).size(), row.roomForText ? 1 : 0);
    }
}
