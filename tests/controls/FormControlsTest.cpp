/*
 * Builds each form control kind with MakeControl for a device rectangle and zoom and compares the
 * lines DrawControl returns with table rows. The rows set zoom 1 against zoom 2 to show which
 * distances follow the zoom, such as the button inset, text margins, the check box and the group
 * box's lowered frame, and which keep their pixel size, such as scroll bar troughs and the drop
 * button. Some rows change the control's record or text between making and drawing it.
 */
#include "ControlTestSupport.h"
#include "controls/ControlCatalogue.h"
#include "controls/DrawingKit.h"
#include "model/DiagramEntity.h"
#include "platform/RecordingDC.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using ::testing::IsSupersetOf;

namespace {

const char* const kFormKinds[] = {"Button",      "StaticText", "Edit",    "CheckBox",
                                  "RadioButton", "ComboBox",   "GroupBox"};

} // namespace

// At zoom 1 the box ends 2 pixels inside the 100..300 by 200..260 rectangle, at 298 and 258, with
// its shadow at 299 and 259; at zoom 2 the inset doubles to 4 (296, 256) while the shadow stays
// one pixel beyond the box and the text fills the box.
TEST(FormControlsTest, ButtonShadowFollowsTheZoom) {
    struct Row {
        const char* name;
        double zoom;
        QStringList expected;
    };
    // clang-format off
    const Row rows[] = {
        {"zoom 1", 1.0,
         {"Rectangle 100 200 298 258 pen 000000 2 brush FFFFFF", "Line 299 259 103 259 pen 000000 2",
          "Line 299 259 299 204 pen 000000 2", "Text 100 200 298 258 0x25 color 000000 bk 1 \"Button\""}},
        {"zoom 2", 2.0,
         {"Rectangle 100 200 296 256 pen 000000 2 brush FFFFFF", "Line 297 257 103 257 pen 000000 2",
          "Line 297 257 297 204 pen 000000 2", "Text 100 200 296 256 0x25 color 000000 bk 1 \"Button\""}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto button = MakeControl("Button", CRect(100, 200, 300, 260), row.zoom);
        EXPECT_EQ(DrawControl(*button, row.zoom), row.expected);
    }
}

// With a bar the text's far edge moves from 298 to 278, 22 pixels in from the rectangle's edge; at
// zoom 2 the room kept for the text grows to 44 (edge at 256) although the troughs still start at
// 284.
TEST(FormControlsTest, EditBoxMakesRoomForItsScrollBars) {
    struct Row {
        const char* name;
        double zoom;
        int horizontal;
        int vertical;
        QStringList expected; // the text line, then the trough of each bar
        int rectangles;
    };
    // clang-format off
    const Row rows[] = {
        {"no bars", 1.0, 0, 0, {"Text 102 202 298 298 0x2010 color 000000 bk 1 \"Edit\""}, 1},
        {"both bars", 1.0, 1, 1,
         {"Text 102 202 278 278 0x2010 color 000000 bk 1 \"Edit\"",
          "Rectangle 100 284 284 300 pen 000000 2 brush FFFFFF",
          "Rectangle 284 200 300 284 pen 000000 2 brush FFFFFF"},
         7},
        {"horizontal only", 1.0, 1, 0,
         {"Text 102 202 298 278 0x2010 color 000000 bk 1 \"Edit\"",
          "Rectangle 100 284 300 300 pen 000000 2 brush FFFFFF"},
         4},
        {"vertical only", 1.0, 0, 1,
         {"Text 102 202 278 298 0x2010 color 000000 bk 1 \"Edit\"",
          "Rectangle 284 200 300 300 pen 000000 2 brush FFFFFF"},
         4},
        // Only the margin follows the zoom; the bars stay 16 pixels thick.
        {"both bars at zoom 2", 2.0, 1, 1,
         {"Text 104 204 256 256 0x2010 color 000000 bk 1 \"Edit\"",
          "Rectangle 100 284 284 300 pen 000000 2 brush FFFFFF",
          "Rectangle 284 200 300 284 pen 000000 2 brush FFFFFF"},
         7},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto edit = MakeControl("Edit", CRect(100, 200, 300, 300), row.zoom);
        // The flags are set on the record after the control is made and before it is drawn.
        edit->m_record.horizontalScrollBar = row.horizontal;
        edit->m_record.verticalScrollBar = row.vertical;
        const QStringList log = DrawControl(*edit, row.zoom);
        // Guards log.first() below against an empty log.
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first(), "Rectangle 100 200 300 300 pen 000000 2 brush FFFFFF");
        // IsSupersetOf only checks that the listed lines appear, in any order, so the arrow lines
        // of each bar need not be spelt out.
        EXPECT_THAT(log, IsSupersetOf(row.expected));
        // Counting rectangles catches an extra bar: the frame alone gives 1, one bar adds its
        // trough and two buttons for 4, and two bars give 7.
        EXPECT_EQ(log.filter("Rectangle").size(), row.rectangles);
    }
}

// The check box is 12 pixels square at zoom 1 and 24 at zoom 2, with its label starting 6 or 12
// pixels after it (118, 136) and 2 pixels above the top; the radio circle is 13 or 26 across and
// its label starts at the same 118 or 136.
TEST(FormControlsTest, CheckRadioAndStaticText) {
    struct Row {
        const char* name;
        const char* kind;
        CRect device;
        double zoom;
        QStringList expected;
    };
    // clang-format off
    const Row rows[] = {
        {"check box", "CheckBox", {100, 200, 200, 240}, 1.0,
         {"Rectangle 100 200 112 212 pen 000000 2 brush FFFFFF",
          "Text 118 198 200 240 0x10 color 000000 bk 1 \"Check Box\""}},
        {"check box at zoom 2", "CheckBox", {100, 200, 200, 240}, 2.0,
         {"Rectangle 100 200 124 224 pen 000000 2 brush FFFFFF",
          "Text 136 198 200 240 0x10 color 000000 bk 1 \"Check Box\""}},
        {"radio button", "RadioButton", {100, 200, 200, 214}, 1.0,
         {"Ellipse 100 200 113 213 pen 000000 2 brush FFFFFF",
          "Text 118 200 200 214 0x10 color 000000 bk 1 \"Radio Button\""}},
        {"radio button at zoom 2", "RadioButton", {100, 200, 200, 240}, 2.0,
         {"Ellipse 100 200 126 226 pen 000000 2 brush FFFFFF",
          "Text 136 200 200 240 0x10 color 000000 bk 1 \"Radio Button\""}},
        {"static text wraps in its whole rectangle", "StaticText", {100, 200, 180, 218}, 2.0,
         {"Text 100 200 180 218 0x2010 color 000000 bk 1 \"Static Text\""}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto control = MakeControl(row.kind, row.device, row.zoom);
        EXPECT_EQ(DrawControl(*control, row.zoom), row.expected);
    }
}

// The text starts 4 pixels in at zoom 1 and 8 at zoom 2 and runs to the right edge at 190, beneath
// the drop button drawn after it at 170..190.
TEST(FormControlsTest, ComboBoxTextRunsUnderItsDropButton) {
    struct Row {
        const char* name;
        double zoom;
        const char* textLine;
    };
    // clang-format off
    const Row rows[] = {
        {"zoom 1", 1.0, "Text 104 200 190 220 0x24 color 000000 bk 1 \"Combo Box\""},
        {"zoom 2", 2.0, "Text 108 200 190 220 0x24 color 000000 bk 1 \"Combo Box\""},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto combo = MakeControl("ComboBox", CRect(100, 200, 190, 220), row.zoom);
        CRecordingDC dc;
        combo->Draw(&dc, row.zoom);
        // clang-format off
        const QStringList expected = {
            "Rectangle 100 200 190 220 pen 000000 2 brush FFFFFF",
            row.textLine,
            "Rectangle 170 200 190 220 pen 000000 2 brush FFFFFF", // the button keeps its size
            "Line 174 204 185 204 pen 000000 2",
            "Line 185 204 179 215 pen 000000 2",
            "Line 179 215 174 204 pen 000000 2",
        };
        // clang-format on
        EXPECT_EQ(dc.Log(), expected);
        // Drawing leaves the stock default GUI font selected.
        EXPECT_EQ(dc.GetCurrentFont(), CGdiObject::GetStockObject(DEFAULT_GUI_FONT));
    }
}

// The frame's top is lowered 8 pixels at zoom 1 (208) and 16 at zoom 2 (216); the caption, padded
// with a blank on each side, starts 10 or 20 pixels in and ends 2 or 4 short of the right edge,
// and an empty caption gives no text line at all.
TEST(FormControlsTest, GroupBoxCaptionSitsOnTheLoweredFrame) {
    struct Row {
        const char* name;
        double zoom;
        const char* text;
        QStringList expected;
    };
    // clang-format off
    const Row rows[] = {
        {"zoom 1", 1.0, "Group Box",
         {"Rectangle 100 208 190 270 pen 000000 2 brush FFFFFF",
          "Text 110 200 188 270 0x20 color 000000 bk 2 \" Group Box \""}},
        {"zoom 2", 2.0, "Group Box",
         {"Rectangle 100 216 190 270 pen 000000 2 brush FFFFFF",
          "Text 120 200 186 270 0x20 color 000000 bk 2 \" Group Box \""}},
        {"empty text draws only the frame", 1.0, "", {"Rectangle 100 208 190 270 pen 000000 2 brush FFFFFF"}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto group = MakeControl("GroupBox", CRect(100, 200, 190, 270), row.zoom);
        // Each row's caption replaces the one the control was made with before it is drawn.
        group->SetText(QString::fromLatin1(row.text));
        EXPECT_EQ(DrawControl(*group, row.zoom), row.expected);
    }
}

