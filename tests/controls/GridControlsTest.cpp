/*
 * Checks the data grid and table controls by drawing them on a recording DC and reading the logged
 * frames, separators, cell rectangles and texts. Grid tests show how column separators follow the
 * widest cell in each column, how cells come from comma- and CR LF-separated text, where embedded
 * scroll bars sit and that zoom scales the whole layout evenly. Table tests show that drawing
 * stretches a table's stored rectangle to hold its rows, the same at any zoom, and that
 * FitToDrawing and the editor's painting reach the same rectangle as drawing.
 */
#include "ControlTestSupport.h"
#include "controls/GridControls.h"
#include "controls/DrawingKit.h"
#include "editor/DiagramEditor.h"
#include "model/DiagramEntityList.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <ostream>

namespace {

// Besides the log, each draw must hand back the solid 2-pixel black pen, the white brush and a
// white g_fillBrush, so the grey header brush (CCCCCC) seen in the logs is not left behind.
QStringList DrawLog(CDiagramEntity& entity, double zoom = 1.0) {
    CRecordingDC dc;
    entity.Draw(&dc, zoom);
    EXPECT_EQ(dc.GetPenState(), (LOGPEN{PS_SOLID, 2, 0x000000}));
    EXPECT_EQ(dc.GetBrushState(), (LOGBRUSH{BS_SOLID, 0xFFFFFF}));
    EXPECT_EQ(g_fillBrush->GetLogBrush().lbColor, 0xFFFFFFu);
    return dc.Log();
}

QStringList LinesStartingWith(const QStringList& log, const QString& prefix) {
    // The prefix is escaped and anchored, so it matches literally and only at the start of a line.
    return log.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix)));
}

// The four coordinates of a "Text" or "Rectangle" log line.
CRect RectOf(const QString& line) {
    // Field 0 is the command name; fields 1 to 4 are left, top, right and bottom.
    const QStringList parts = line.split(QLatin1Char(' '));
    return CRect(parts[1].toInt(), parts[2].toInt(), parts[3].toInt(), parts[4].toInt());
}

// The same three columns and three lines the default grid draws in the first test: a header line
// and two item lines.
const QString kDefaultText =
    QStringLiteral("Header A, Header B, Header C\r\nItem 1A, Item 1B, Item 1C\r\nItem 2A, Item 2B, Item 2C");

} // namespace

// Three columns sharing 280 pixels put separators every 92 pixels, at 192 and 284, ending at 299,
// one above the bottom; each text starts 4 pixels after its column's left and ends 3 before the
// next separator, under a 25-pixel grey header band with item lines from 227 and 251.
TEST(DataGridTest, DefaultGridSharesItsWidthAmongTheColumns) {
    CDiagramDataGrid grid;
    grid.SetRect(100, 200, 380, 300);
    const QStringList expected = {
        "Rectangle 100 200 380 300 pen 000000 2 brush FFFFFF",
        "Rectangle 100 200 380 225 pen 000000 2 brush CCCCCC",
        "Line 192 200 192 299 pen 000000 2",
        "Line 284 200 284 299 pen 000000 2",
        "Text 104 204 189 224 0x20 color 000000 bk 1 \"Header A\"",
        "Text 196 204 281 224 0x20 color 000000 bk 1 \"Header B\"",
        "Text 288 204 373 224 0x20 color 000000 bk 1 \"Header C\"",
        "Text 104 227 189 247 0x20 color 000000 bk 1 \"Item 1A\"",
        "Text 196 227 281 247 0x20 color 000000 bk 1 \"Item 1B\"",
        "Text 288 227 373 247 0x20 color 000000 bk 1 \"Item 1C\"",
        "Text 104 251 189 271 0x20 color 000000 bk 1 \"Item 2A\"",
        "Text 196 251 281 271 0x20 color 000000 bk 1 \"Item 2B\"",
        "Text 288 251 373 271 0x20 color 000000 bk 1 \"Item 2C\"",
    };
    EXPECT_EQ(DrawLog(grid), expected);
}

TEST(DataGridTest, ColumnWidthsFollowTheWidestCell) {
    struct Row {
        const char* name;
        QString text;
        CRect rect;
        bool verticalBar;
        QStringList separators;
    };
    // In the uneven row the long middle cell takes 192 of the 300 pixels (152..344); the vertical
    // bar moves the default separators from 192 and 284 to 191 and 282; a trailing comma still
    // opens a third column; and when the first columns are wider than the grid the next separator
    // is held at 149, one short of the right edge.
    const Row rows[] = {
        {"uneven cells",
         "a,aaaaaaaaaaaaaaa,a",
         {100, 200, 400, 300},
         false,
         {"Line 152 200 152 299 pen 000000 2", "Line 344 200 344 299 pen 000000 2"}},
        {"vertical bar takes 15 pixels of the room",
         kDefaultText,
         {100, 200, 380, 300},
         true,
         {"Line 191 200 191 299 pen 000000 2", "Line 282 200 282 299 pen 000000 2"}},
        {"trailing comma counts a column",
         "a,b,\r\nc",
         {100, 200, 400, 300},
         false,
         {"Line 206 200 206 299 pen 000000 2", "Line 312 200 312 299 pen 000000 2"}},
        {"columns past the right edge gather at it",
         "aaaaaaaaaa,aaaaaaaaaa,a",
         {0, 0, 150, 100},
         false,
         {"Line 111 0 111 99 pen 000000 2", "Line 149 0 149 99 pen 000000 2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramDataGrid grid;
        grid.SetText(row.text);
        grid.m_record.verticalScrollBar = row.verticalBar ? 1 : 0;
        grid.SetRect(row.rect.left, row.rect.top, row.rect.right, row.rect.bottom);
        // Only the first two Line commands are column separators; later ones can come from a
        // scroll bar's arrows.
        EXPECT_EQ(LinesStartingWith(DrawLog(grid), "Line ").mid(0, 2), row.separators);
    }
}

TEST(DataGridTest, CellsAreTrimmedAndMissingOnesLeftEmpty) {
    CDiagramDataGrid grid;
    // The first line has three cells and the second one, so the grid draws 2 × 3 = 6 texts, and
    // the second line's missing cells are drawn as empty strings.
    grid.SetText("A, B,  C\r\nX");
    grid.SetRect(0, 0, 300, 100);
    const QStringList texts = LinesStartingWith(DrawLog(grid), "Text ");
    ASSERT_EQ(texts.size(), 6);
    // " B" loses its single leading blank.
    EXPECT_TRUE(texts[1].endsWith("\"B\""));
    EXPECT_TRUE(texts[2].endsWith("\"  C\"")); // two blanks are kept
    EXPECT_TRUE(texts[3].endsWith("\"X\""));
    EXPECT_TRUE(texts[4].endsWith("\"\""));
    EXPECT_TRUE(texts[5].endsWith("\"\""));
}

TEST(DataGridTest, ScrollBarsAreEmbeddedAlongTheEdges) {
    struct Row {
        const char* name;
        bool vertical;
        bool horizontal;
        QStringList troughs;
    };
    // Each trough is 16 pixels thick, along the bottom (284..300) or the right edge (364..380);
    // with both, each stops at the other's inner edge, 364 and 284.
    const Row rows[] = {
        {"both leave the corner free",
         true,
         true,
         {"Rectangle 100 284 364 300 pen 000000 2 brush FFFFFF",
          "Rectangle 364 200 380 284 pen 000000 2 brush FFFFFF"}},
        {"horizontal only", false, true, {"Rectangle 100 284 380 300 pen 000000 2 brush FFFFFF"}},
        {"vertical only", true, false, {"Rectangle 364 200 380 300 pen 000000 2 brush FFFFFF"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramDataGrid grid;
        grid.m_record.verticalScrollBar = row.vertical ? 1 : 0;
        grid.m_record.horizontalScrollBar = row.horizontal ? 1 : 0;
        grid.SetRect(100, 200, 380, 300);
        const QStringList log = DrawLog(grid);
        for (const QString& trough : row.troughs) {
            EXPECT_TRUE(log.contains(trough)) << trough.toStdString();
        }
    }
}

TEST(DataGridTest, EmptyTextDrawsFrameAndHeaderBandOnly) {
    CDiagramDataGrid grid;
    grid.SetText("");
    // With no text there are no cells, texts or separators, only the frame and the 25-pixel header
    // band.
    grid.SetRect(100, 200, 380, 300);
    const QStringList expected = {
        "Rectangle 100 200 380 300 pen 000000 2 brush FFFFFF",
        "Rectangle 100 200 380 225 pen 000000 2 brush CCCCCC",
    };
    EXPECT_EQ(DrawLog(grid), expected);
}

// The room the columns share is compared with their text in the same units,
// so a zoomed grid shows the same three columns as at zoom 1, twice as wide.
TEST(DataGridTest, ZoomedGridFillsItselfLikeAtZoomOne) {
    CDiagramDataGrid grid;
    grid.SetRect(100, 200, 380, 300);
    // Every number is twice its zoom-1 value: the header band 200..760 by 400..450, separators 384
    // and 568 for 192 and 284, and the Header C text 576..746 for 288..373.
    const QStringList log = DrawLog(grid, 2.0);
    EXPECT_TRUE(log.contains("Rectangle 200 400 760 450 pen 000000 2 brush CCCCCC"));
    const QStringList separators = {"Line 384 400 384 599 pen 000000 2", "Line 568 400 568 599 pen 000000 2"};
    EXPECT_EQ(LinesStartingWith(log, "Line "), separators);
    EXPECT_TRUE(log.contains("Text 576 408 746 448 0x20 color 000000 bk 1 \"Header C\""));
}

// The stored rectangle is 24 high but the text has three lines, so drawing stretches it to 72,
// bottom 272, while the logged frame still ends at the old 224; rows start at 200, 223 and 247,
// cells overlap their neighbours across (191, 282) and the last column reaches the right edge.
TEST(TableTest, DefaultTableFitsItsHeightToItsRows) {
    CDiagramTable table;
    table.SetRect(100, 200, 356, 224);
    const QStringList log = DrawLog(table);
    const QStringList firstRow = {
        "Rectangle 100 200 192 225 pen 000000 2 brush FFFFFF",
        "Text 104 204 188 224 0x20 color 000000 bk 1 \"Header A\"",
        "Rectangle 191 200 283 225 pen 000000 2 brush FFFFFF",
        "Text 195 204 279 224 0x20 color 000000 bk 1 \"Header B\"",
        "Rectangle 282 200 356 225 pen 000000 2 brush FFFFFF",
        "Text 286 204 352 224 0x20 color 000000 bk 1 \"Header C\"",
    };
    // 19 lines: the frame, then a rectangle and a text for each of the 9 cells.
    ASSERT_EQ(log.size(), 19);
    EXPECT_EQ(log[0], "Rectangle 100 200 356 224 pen 000000 2 brush FFFFFF");
    EXPECT_EQ(log.mid(1, 6), firstRow);
    EXPECT_EQ(RectOf(log[7]), CRect(100, 223, 192, 248));
    EXPECT_EQ(RectOf(log[13]), CRect(100, 247, 192, 272));
    EXPECT_EQ(table.GetRect(), CRect(100, 200, 356, 272));
}

TEST(TableTest, StoredRectangleDoesNotDependOnTheZoom) {
    struct Row {
        const char* name;
        double zoom;
        CRect before;
        CRect after;
    };
    // Drawing adds the same 48 pixels to the stored bottom at every zoom, so the stored rectangle
    // stays in zoom-1 units; at zoom 0.5 the odd 201 and 225 stay as they were.
    const Row rows[] = {
        {"zoom 1", 1.0, {100, 200, 356, 224}, {100, 200, 356, 272}},
        {"zoom 2", 2.0, {100, 200, 356, 224}, {100, 200, 356, 272}},
        {"zoom 0.5 keeps odd coordinates", 0.5, {101, 201, 357, 225}, {101, 201, 357, 273}},
        {"zoom 1.5", 1.5, {100, 200, 356, 224}, {100, 200, 356, 272}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramTable table;
        table.SetRect(row.before.left, row.before.top, row.before.right, row.before.bottom);
        DrawLog(table, row.zoom);
        EXPECT_EQ(table.GetRect(), row.after);
    }
}

// The canvas fits tables without drawing them, to cull them by the rows they
// will show; that must land exactly where drawing would.
TEST(TableTest, FittingWithoutDrawingMatchesDrawing) {
    struct Row {
        const char* name;
        const char* text;
        double zoom;
        double left, top, right, bottom;
    };
    const Row rows[] = {
        {"default text", nullptr, 1.0, 100, 200, 356, 224},
        {"zoom 0.5 with odd coordinates", nullptr, 0.5, 101, 201, 357, 225},
        {"zoom 1.5", nullptr, 1.5, 100, 200, 356, 224},
        {"one row shrinks a tall table", "A, B", 1.0, 0, 0, 200, 300},
        {"many rows", "A\r\nB\r\nC\r\nD\r\nE\r\nF", 2.0, 10, 10, 60, 34},
        {"no rows keeps the rectangle", "", 1.0, 100, 200, 356, 260},
        {"tiny zoom", nullptr, 0.01, 100, 200, 356, 224},
        {"far out", nullptr, 1.0, 100, 1e9, 356, 1e9 + 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramTable drawn;
        CDiagramTable fitted;
        // Both tables get the same text and rectangle, so any difference comes from how each is
        // fitted.
        for (CDiagramTable* table : {&drawn, &fitted}) {
            if (row.text != nullptr) {
                table->SetText(QString::fromLatin1(row.text));
            }
            table->SetRect(row.left, row.top, row.right, row.bottom);
        }
        // DrawLog is called only for its effect on the drawn table's rectangle; its log is
        // dropped.
        DrawLog(drawn, row.zoom);
        fitted.FitToDrawing(row.zoom);
        EXPECT_EQ(fitted.GetRect(), drawn.GetRect());

        // A changed text is counted again.
        for (CDiagramTable* table : {&drawn, &fitted}) {
            // Both tables now hold two lines, so the second fit must count the lines again rather
            // than reuse the first count.
            table->SetText(QStringLiteral("X\r\nY"));
        }
        DrawLog(drawn, row.zoom);
        fitted.FitToDrawing(row.zoom);
        EXPECT_EQ(fitted.GetRect(), drawn.GetRect());
    }
}

TEST(TableTest, RowsRunPastTheBottomAndMissingCellsStayEmpty) {
    CDiagramTable table;
    // Four lines of which only the first has two cells give 4 × 2 = 8 cell rectangles, and the
    // table, stored 24 high, grows to 4 × 24 = 96.
    table.SetText("A, B\r\nX\r\nY\r\nZ");
    table.SetRect(0, 0, 200, 24);
    const QStringList log = DrawLog(table);
    const QStringList cells = LinesStartingWith(log, "Rectangle ").mid(1);
    ASSERT_EQ(cells.size(), 8);
    EXPECT_EQ(RectOf(cells[7]), CRect(99, 71, 200, 96)); // the last column reaches the right edge
    // Text 3 is the second cell of the line X, which has none, so it is drawn empty.
    EXPECT_TRUE(LinesStartingWith(log, "Text ")[3].endsWith("\"\""));
    EXPECT_EQ(table.GetRect(), CRect(0, 0, 200, 96));
}

TEST(TableTest, EmptyTextKeepsTheRectangle) {
    CDiagramTable table;
    table.SetText("");
    table.SetRect(100, 200, 356, 260);
    // With no rows there is nothing to fit: only the frame is drawn and the stored 60-pixel height
    // is kept.
    EXPECT_EQ(DrawLog(table), QStringList({"Rectangle 100 200 356 260 pen 000000 2 brush FFFFFF"}));
    EXPECT_EQ(table.GetRect(), CRect(100, 200, 356, 260));
}

TEST(TableTest, CanvasFitsATableOutsideThePaintedArea) {
    CDiagramEntityList container;
    CDiagramEditor editor;
    // The window shows 300 by 200 pixels of a 3000 by 3000 canvas, so the table placed below is
    // outside the painted area.
    editor.resize(300, 200);
    editor.Initialize(CRect(0, 0, 3000, 3000), &container);
    auto* table = new CDiagramTable;
    table->SetRect(2000, 2000, 2256, 2300); // far below and right of the window
    container.Add(table);
    editor.show();
    // Grabbing the viewport paints it; the table's height still becomes 72, the height drawing
    // gives its three lines.
    editor.viewport()->grab();
    EXPECT_EQ(table->GetRect(), CRect(2000, 2000, 2256, 2072));
}
