/*
 * Draws the list-style kinds through MakeControl and DrawControl and compares the logs: progress
 * bar blocks, slider track and thumb, spin value and buttons, a list box with an optional vertical
 * bar, and the two scroll bar kinds. Rows at zoom 1 and zoom 2 separate what scales, such as block
 * size and pitch, track thickness, thumb length and text margins, from what keeps its pixel size,
 * such as scroll bars and spin buttons. One test draws a very long bar on a scrolled DC and counts
 * only the blocks over the surface's columns.
 */
#include "ControlTestSupport.h"
#include "controls/ControlCatalogue.h"
#include "controls/DrawingKit.h"
#include "model/DiagramEntity.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

const char* const kListKinds[] = {"ListBox", "HScrollBar", "VScrollBar", "Spin",
                                  "Slider",  "VSlider",    "ProgressBar"};

// The x ranges of the blocks inside a progress bar's frame.
QStringList BlockSpans(const QStringList& log) {
    // The first line, the frame, is skipped; each later line gives its left..right x span from
    // fields 1 and 3.
    QStringList spans;
    for (const QString& line : log.mid(1)) {
        const QStringList parts = line.split(QLatin1Char(' '));
        spans << parts[1] + QLatin1String("..") + parts[3];
    }
    return spans;
}

} // namespace

// At zoom 1 blocks are 5 pixels wide at an 8-pixel pitch starting 4 in (104, 112, ... 136); at
// zoom 2 they are 10 wide at a 16 pitch starting 8 in. Each expected run ends before x 145, a
// third of the 136-pixel width, so 136..141 is the last at zoom 1 and 124..134 at zoom 2; a
// 10-wide bar or a 0.1 zoom gets no block.
TEST(ListControlsTest, ProgressBarFillsAThirdWithBlocks) {
    struct Row {
        const char* name;
        CRect device;
        double zoom;
        QStringList blocks;
    };
    // clang-format off
    const Row rows[] = {
        {"zoom 1", {100, 200, 236, 216}, 1.0, {"104..109", "112..117", "120..125", "128..133", "136..141"}},
        {"zoom 2", {100, 200, 236, 216}, 2.0, {"108..118", "124..134"}},
        {"too short for a block", {100, 200, 110, 216}, 1.0, {}},
        {"zoom too small for a pitch", {100, 200, 236, 216}, 0.1, {}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto bar = MakeControl("ProgressBar", row.device, row.zoom);
        const QStringList log = DrawControl(*bar, row.zoom);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first(), QStringLiteral("Rectangle %1 %2 %3 %4 pen 000000 2 brush FFFFFF")
                                   .arg(row.device.left)
                                   .arg(row.device.top)
                                   .arg(row.device.right)
                                   .arg(row.device.bottom));
        // Every line, frame included, must carry the top coordinate 200.
        EXPECT_EQ(log.filter(" 200 ").size(), log.size()); // every block spans the full height
        EXPECT_EQ(BlockSpans(log), row.blocks);
    }
}

TEST(ListControlsTest, VeryLongProgressBarDrawsOnlyTheBlocksTheSurfaceShows) {
    // A 30-million-pixel bar holds millions of blocks if drawn whole.
    const auto bar = MakeControl("ProgressBar", CRect(0, 0, 30'000'000, 16), 1.0);
    CRecordingDC dc(400, 100);
    // The 400-column surface now shows x from 1,000,000 to 1,000,399.
    dc.SetWindowOrg(1'000'000, 0); // scrolled far into the bar
    bar->Draw(&dc, 1.0);
    // The first log entry records the window origin; BlockSpans then drops the frame.
    const QStringList blocks = BlockSpans(dc.Log().mid(1)); // after the window origin
    // Blocks start at 4 + 8k, so those touching 1,000,000..1,000,399 start from 999996 to 1000396:
    // (1000396 − 999996) / 8 + 1 = 51.
    ASSERT_EQ(blocks.size(), 51);
    EXPECT_EQ(blocks.first(), "999996..1000001"); // the block that reaches into the first column
    EXPECT_EQ(blocks.last(), "1000396..1000401");
}

// The thumb starts a quarter of the way along, 136 / 4 = 34, so at 134, and is 12 long at zoom 1
// and 24 at zoom 2 across the bar's full 16-pixel breadth; the track is 4 thick at zoom 1 and 8 at
// zoom 2.
TEST(ListControlsTest, SlidersPutTheThumbAtAQuarter) {
    struct Row {
        const char* name;
        const char* kind;
        CRect device;
        double zoom;
        QStringList expected; // track, then thumb
    };
    // clang-format off
    const Row rows[] = {
        {"horizontal", "Slider", {100, 200, 236, 216}, 1.0,
         {"Rectangle 100 206 236 210 pen 000000 2 brush FFFFFF",
          "Rectangle 134 200 146 216 pen 000000 2 brush FFFFFF"}},
        {"horizontal at zoom 2", "Slider", {100, 200, 236, 216}, 2.0,
         {"Rectangle 100 212 236 220 pen 000000 2 brush FFFFFF",
          "Rectangle 134 200 158 216 pen 000000 2 brush FFFFFF"}},
        {"vertical", "VSlider", {100, 200, 116, 336}, 1.0,
         {"Rectangle 106 200 110 336 pen 000000 2 brush FFFFFF",
          "Rectangle 100 234 116 246 pen 000000 2 brush FFFFFF"}},
        {"vertical at zoom 2", "VSlider", {100, 200, 116, 336}, 2.0,
         {"Rectangle 112 200 120 336 pen 000000 2 brush FFFFFF",
          "Rectangle 100 234 116 258 pen 000000 2 brush FFFFFF"}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto slider = MakeControl(row.kind, row.device, row.zoom);
        EXPECT_EQ(DrawControl(*slider, row.zoom), row.expected);
    }
}

// The buttons keep their 20 pixels at 160..180 at both zooms, while the value's box starts 4 or 8
// in and ends 24 or 48 before the right edge; nine lines are the frame, the value and the seven of
// the spin buttons.
TEST(ListControlsTest, SpinValueStandsBeforeFixedSizeButtons) {
    struct Row {
        const char* name;
        double zoom;
        const char* valueLine;
    };
    // clang-format off
    const Row rows[] = {
        {"zoom 1", 1.0, "Text 104 200 156 220 0x26 color 000000 bk 1 \"3\""},
        {"zoom 2", 2.0, "Text 108 200 132 220 0x26 color 000000 bk 1 \"3\""},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto spin = MakeControl("Spin", CRect(100, 200, 180, 220), row.zoom);
        const QStringList log = DrawControl(*spin, row.zoom);
        ASSERT_EQ(log.size(), 9);
        EXPECT_EQ(log[0], "Rectangle 100 200 180 220 pen 000000 2 brush FFFFFF");
        EXPECT_EQ(log[1], row.valueLine);
        EXPECT_EQ(log[2], "Rectangle 160 200 180 220 pen 000000 2 brush FFFFFF");
    }
}

TEST(ListControlsTest, ListBoxDrawsItsItemsBesideItsOptionalBar) {
    struct Row {
        const char* name;
        int vertical;
        int horizontal;
        QStringList expected; // frame, items, then the bar's trough and buttons
    };
    // All three items go into one text command, lines joined by CR LF; %1 and %2 are its left and
    // right.
    const char* items = "Text %1 202 %2 298 0x2000 color 000000 bk 1 \"Item 1\\r\\nItem 2\\r\\nItem 3\"";
    // clang-format off
    const Row rows[] = {
        {"no bar", 0, 0,
         {"Rectangle 100 200 200 300 pen 000000 2 brush FFFFFF", QString::fromLatin1(items).arg(104).arg(198)}},
        {"vertical bar", 1, 0,
         {"Rectangle 100 200 200 300 pen 000000 2 brush FFFFFF", QString::fromLatin1(items).arg(104).arg(180),
          "Rectangle 184 200 200 300 pen 000000 2 brush FFFFFF", "Rectangle 184 200 200 216 pen 000000 2 brush FFFFFF",
          "Rectangle 184 284 200 300 pen 000000 2 brush FFFFFF"}},
        // A list box has no horizontal bar; the flag may come from a file all the same.
        {"horizontal flag is ignored", 0, 1,
         {"Rectangle 100 200 200 300 pen 000000 2 brush FFFFFF", QString::fromLatin1(items).arg(104).arg(198)}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto list = MakeControl("ListBox", CRect(100, 200, 200, 300), 1.0);
        list->m_record.verticalScrollBar = row.vertical;
        list->m_record.horizontalScrollBar = row.horizontal;
        const QStringList log = DrawControl(*list, 1.0);
        EXPECT_EQ(log.mid(0, row.expected.size()), row.expected);
        // A vertical bar adds its trough and two buttons to the frame, 4 rectangles, else there is
        // 1.
        EXPECT_EQ(log.filter("Rectangle").size(), row.vertical ? 4 : 1);
    }
}

// The troughs fill the 136-pixel rectangles, a 16-pixel button sits at each end, and the thumb
// edge lies 16 past the first button, at 132 or 232.
TEST(ListControlsTest, ScrollBarKindsFillTheirRectangleWithAThumbEdge) {
    struct Row {
        const char* name;
        const char* kind;
        CRect device;
        QStringList expected; // trough, buttons, thumb edge
    };
    // clang-format off
    const Row rows[] = {
        {"horizontal", "HScrollBar", {100, 200, 236, 216},
         {"Rectangle 100 200 236 216 pen 000000 2 brush FFFFFF", "Rectangle 100 200 116 216 pen 000000 2 brush FFFFFF",
          "Rectangle 220 200 236 216 pen 000000 2 brush FFFFFF", "Line 132 200 132 214 pen 000000 2"}},
        {"vertical", "VScrollBar", {100, 200, 116, 336},
         {"Rectangle 100 200 116 336 pen 000000 2 brush FFFFFF", "Rectangle 100 200 116 216 pen 000000 2 brush FFFFFF",
          "Rectangle 100 320 116 336 pen 000000 2 brush FFFFFF", "Line 100 232 114 232 pen 000000 2"}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const double zoom : {1.0, 2.0}) {
            SCOPED_TRACE(zoom);
            const auto bar = MakeControl(row.kind, row.device, zoom);
            const QStringList log = DrawControl(*bar, zoom);
            EXPECT_EQ(log.mid(0, 4), row.expected); // the bars keep their pixel sizes at every zoom
            // Ten lines: the trough, two buttons, the thumb edge and the two three-line arrows.
            EXPECT_EQ(log.size(), 10);
        }
    }
}

