/*
 * Checks the tree and window controls made through MakeControl: each is drawn with DrawControl,
 * and the log is compared with the expected commands, first the frame and then the content. The
 * tree indents rows by their leading spaces and keeps the row pitch when rows run past the bottom.
 * The window's title bar scales with the zoom while its scroll bars keep a fixed size. The last
 * test paints a tree on a real image and looks for ink outside its rectangle.
 */
#include "ControlTestSupport.h"
#include "controls/ControlCatalogue.h"
#include "controls/DrawingKit.h"
#include "model/DiagramEntity.h"
#include "platform/PainterDC.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <memory>

namespace {

const char* const kTreeWindowKinds[] = {"Tree", "Window"};

} // namespace

TEST(TreeWindowControlsTest, TreeIndentsOneStepPerLeadingSpace) {
    struct Row {
        const char* name;
        const char* text;
        double zoom;
        QStringList expected; // after the frame
    };
    // clang-format off
    const Row rows[] = {
        {"default text", "Item 1\r\n Item 2\r\n  Item 3\r\n Item 4", 1.0,
         {"Text 102 202 200 222 0x20 color 000000 bk 1 \"Item 1\"",
          "Text 114 222 200 242 0x20 color 000000 bk 1 \" Item 2\"",
          "Text 126 242 200 262 0x20 color 000000 bk 1 \"  Item 3\"",
          "Text 114 262 200 282 0x20 color 000000 bk 1 \" Item 4\""}},
        // Rows keep their pitch; those below the bottom get an empty rectangle.
        {"zoom 2", "Item 1\r\n Item 2\r\n  Item 3\r\n Item 4", 2.0,
         {"Text 104 204 200 244 0x20 color 000000 bk 1 \"Item 1\"",
          "Text 128 244 200 284 0x20 color 000000 bk 1 \" Item 2\"",
          "Text 152 284 200 290 0x20 color 000000 bk 1 \"  Item 3\"",
          "Text 128 324 200 290 0x20 color 000000 bk 1 \" Item 4\""}},
        {"the root is never indented", "  Root\r\n Child", 1.0,
         {"Text 102 202 200 222 0x20 color 000000 bk 1 \"Root\"",
          "Text 114 222 200 242 0x20 color 000000 bk 1 \" Child\""}},
        {"an empty line is one space", "Root\r\n\r\nLast", 1.0,
         {"Text 102 202 200 222 0x20 color 000000 bk 1 \"Root\"", "Text 114 222 200 242 0x20 color 000000 bk 1 \" \"",
          "Text 102 242 200 262 0x20 color 000000 bk 1 \"Last\""}},
        {"empty text draws only the frame", "", 1.0, {}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The control is made for the same zoom it is then drawn at.
        const auto tree = MakeControl("Tree", CRect(100, 200, 200, 290), row.zoom);
        tree->SetText(QString::fromLatin1(row.text));
        const QStringList log = DrawControl(*tree, row.zoom);
        ASSERT_FALSE(log.isEmpty());
        // The frame comes first even when the text is empty.
        EXPECT_EQ(log.first(), "Rectangle 100 200 200 290 pen 000000 2 brush FFFFFF");
        // At zoom 1 rows start at y 202 and step by 20, and x is 102 plus 12 for each leading
        // space. Zoom 2 doubles inset, step and indent, so "  Item 3" starts at 104 + 2 × 24 =
        // 152. The first row sits at 102 whatever its leading spaces, which are dropped from its
        // text, while later rows keep theirs and an empty line is drawn as one blank.
        EXPECT_EQ(log.mid(1), row.expected);
    }
}

TEST(TreeWindowControlsTest, WindowTitleFollowsTheZoomAndItsBarsDoNot) {
    struct Row {
        const char* name;
        double zoom;
        int horizontal;
        int vertical;
        QStringList troughs;
        QStringList title; // the last two lines: drawn over the bars
    };
    // At zoom 1 the title bar is 20 high and its text is inset 3 sideways and 1 down; at zoom 2
    // the bar is 40 high and the insets are 6 and 2.
    const QStringList zoom1Title = {"Rectangle 100 200 260 220 pen 000000 2 brush FFFFFF",
                                    "Text 103 201 257 219 0x20 color 000000 bk 1 \"Window\""};
    // clang-format off
    const Row rows[] = {
        {"both bars at zoom 2", 2.0, 1, 1,
         {"Rectangle 100 304 244 320 pen 000000 2 brush FFFFFF", "Rectangle 244 240 260 304 pen 000000 2 brush FFFFFF"},
         {"Rectangle 100 200 260 240 pen 000000 2 brush FFFFFF",
          "Text 106 202 254 238 0x20 color 000000 bk 1 \"Window\""}},
        {"both bars", 1.0, 1, 1,
         {"Rectangle 100 304 244 320 pen 000000 2 brush FFFFFF", "Rectangle 244 220 260 304 pen 000000 2 brush FFFFFF"},
         zoom1Title},
        {"horizontal only", 1.0, 1, 0, {"Rectangle 100 304 260 320 pen 000000 2 brush FFFFFF"}, zoom1Title},
        {"vertical only", 1.0, 0, 1, {"Rectangle 244 220 260 320 pen 000000 2 brush FFFFFF"}, zoom1Title},
        {"no bars", 1.0, 0, 0, {}, zoom1Title},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto window = MakeControl("Window", CRect(100, 200, 260, 320), row.zoom);
        // The scroll bars are switched on in the record after the control was made.
        window->m_record.horizontalScrollBar = row.horizontal;
        window->m_record.verticalScrollBar = row.vertical;
        const QStringList log = DrawControl(*window, row.zoom);
        ASSERT_GE(log.size(), 3);
        EXPECT_EQ(log.first(), "Rectangle 100 200 260 320 pen 000000 2 brush FFFFFF");
        // The title bar and its text come last, drawn over the tops of the bars.
        EXPECT_EQ(log.mid(log.size() - 2), row.title);
        // Each bar is a trough, two buttons and two three-line arrows.
        const QStringList bars = log.mid(1, log.size() - 3);
        EXPECT_EQ(bars.size(), 9 * row.troughs.size());
        for (qsizetype i = 0; i < row.troughs.size(); ++i) {
            // Each bar's block opens with its trough, the horizontal one first. Troughs are 16
            // thick at any zoom. With both bars the horizontal one stops at x 244 and the vertical
            // one at y 304, leaving the corner free. The vertical one starts below the title bar,
            // at 220, or at 240 at zoom 2.
            EXPECT_EQ(bars.value(9 * i), row.troughs[i]);
        }
    }
}

TEST(TreeWindowControlsTest, TreeRowsBelowTheBottomDoNotShow) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CPainterDC dc(&image);
        const auto tree = MakeControl("Tree", CRect(10, 10, 110, 40), 1.0);
        tree->Draw(&dc, 1.0);
    }
    // The checked rectangle is the control's own grown by one pixel on each side; rows past the
    // bottom may leave no ink beyond it.
    EXPECT_TRUE(WhiteOutside(image, CRect(9, 9, 111, 41)));
    // The frame's corner pixel must be inked.
    EXPECT_NE(image.pixel(10, 10), qRgb(255, 255, 255)); // the frame
}

