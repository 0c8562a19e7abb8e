/*
 * Checks the drawing kit's text helpers against tables of inputs and its shape helpers against the
 * exact log of a CRecordingDC, one line per rectangle, line or text with its coordinates, pen and
 * brush. Most drawing tests then require that the 2-pixel black pen and the white brush are still
 * selected, so a helper that swaps tools must put them back. The last test covers the switch to
 * the stock system font.
 */
#include "controls/DrawingKit.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

// The rows pin the split rules: a doubled separator yields one blank item, a leading separator an
// empty item, a trailing one nothing, and items keep their own blanks.
TEST(DrawingKitTest, SplitTextCases) {
    struct Row {
        const char* name;
        QString text;
        QString separator;
        QStringList expected;
    };
    // Multi-line texts separate their lines with CR LF, so splitting on it gives the lines, and
    // the empty line in the last row comes back as a single blank.
    const QString crlf = QStringLiteral("\r\n");
    const Row rows[] = {
        {"empty", "", ",", {}},
        {"no separator", "abc", ",", {"abc"}},
        {"double comma gives a blank", "a,,b", ",", {"a", " ", "b"}},
        {"leading comma gives an empty item", ",a", ",", {"", "a"}},
        {"trailing comma adds nothing", "a,", ",", {"a"}},
        {"lone comma", ",", ",", {""}},
        {"two commas", ",,", ",", {"", " "}},
        {"items are not trimmed", "Home, Products, Abc, Features", ",", {"Home", " Products", " Abc", " Features"}},
        {"line breaks", "a\r\nb\r\n\r\nc", crlf, {"a", "b", " ", "c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SplitText(row.text, row.separator), row.expected);
    }
}

TEST(DrawingKitTest, CountTextCountsOverlappingOccurrencesAndLeadingSpaces) {
    EXPECT_EQ(CountText("", ","), 0);
    EXPECT_EQ(CountText("a,b,c", ","), 2);
    // "aaa" holds "aa" at positions 0 and 1, so counting overlapping matches gives 2.
    EXPECT_EQ(CountText("aaa", "aa"), 2);
    EXPECT_EQ(CountText("a\r\nb", "\r\n"), 1);
    EXPECT_EQ(CountLeadingSpaces(""), 0);
    EXPECT_EQ(CountLeadingSpaces("  x "), 2);
    EXPECT_EQ(CountLeadingSpaces("   "), 3);
}

namespace {

// The outline pen and fill brush must be selected after every kit operation.
void ExpectOutlineAndFillSelected(const CRecordingDC& dc) {
    // A solid 2-pixel black pen and a solid white brush are the tools every kit call must leave
    // selected.
    EXPECT_EQ(dc.GetPenState(), (LOGPEN{PS_SOLID, 2, 0x000000}));
    EXPECT_EQ(dc.GetBrushState(), (LOGBRUSH{BS_SOLID, 0xFFFFFF}));
}

} // namespace

// The shadow lies one pixel beyond the box's right and bottom, at 299 and 259, and starts 3 pixels
// in from the left (103) and 4 down from the top (204).
TEST(DrawingKitTest, FramedBoxWithShadow) {
    CRecordingDC dc;
    DrawFramedBox(&dc, true, 100, 200, 298, 258);
    const QStringList expected = {
        "Rectangle 100 200 298 258 pen 000000 2 brush FFFFFF",
        "Line 299 259 103 259 pen 000000 2",
        "Line 299 259 299 204 pen 000000 2",
    };
    EXPECT_EQ(dc.Log(), expected);
    ExpectOutlineAndFillSelected(dc);
}

TEST(DrawingKitTest, ShortHorizontalBarGivesTheRightButtonTheRest) {
    CRecordingDC dc;
    // A 30-pixel bar is shorter than two 16-pixel buttons, so the left button gets 13 pixels
    // (100..113) and the right one the other 17 (113..130), each with its triangle inside.
    DrawHorzScrollBar(&dc, 100, 200, 130, 216, false, false);
    const QStringList expected = {
        "Rectangle 100 200 130 216 pen 000000 2 brush FFFFFF",
        "Rectangle 100 200 113 216 pen 000000 2 brush FFFFFF",
        "Rectangle 113 200 130 216 pen 000000 2 brush FFFFFF",
        "Line 129 200 129 214 pen 000000 2", // thumb edge at e + 16
        "Line 108 204 108 211 pen 000000 2",
        "Line 108 211 104 207 pen 000000 2",
        "Line 104 207 108 204 pen 000000 2",
        "Line 117 204 117 211 pen 000000 2",
        "Line 117 211 125 207 pen 000000 2",
        "Line 125 207 117 204 pen 000000 2",
    };
    EXPECT_EQ(dc.Log(), expected);
    ExpectOutlineAndFillSelected(dc);
}

TEST(DrawingKitTest, EmbeddedBarsLeaveTheCornerFree) {
    CRecordingDC dc;
    // In a 50 by 60 rectangle the horizontal trough lies along the bottom 16 pixels (244..260) and
    // stops at 134, 16 short of the right edge, where the vertical trough runs from 200 down to
    // 244; each keeps a 16-pixel button at both ends.
    DrawHorzScrollBar(&dc, 100, 200, 150, 260, true, true);
    EXPECT_EQ(dc.Log().mid(0, 3), QStringList({
                                       "Rectangle 100 244 134 260 pen 000000 2 brush FFFFFF",
                                       "Rectangle 100 244 116 260 pen 000000 2 brush FFFFFF",
                                       "Rectangle 118 244 134 260 pen 000000 2 brush FFFFFF",
                                   }));
    EXPECT_FALSE(dc.Log()[3].startsWith("Line 132")); // no thumb edge when embedded

    // Clearing the log lets the next check see only the vertical bar's commands.
    dc.ClearLog();
    DrawVertScrollBar(&dc, 100, 200, 150, 260, true, true);
    EXPECT_EQ(dc.Log().mid(0, 3), QStringList({
                                       "Rectangle 134 200 150 244 pen 000000 2 brush FFFFFF",
                                       "Rectangle 134 200 150 216 pen 000000 2 brush FFFFFF",
                                       "Rectangle 134 228 150 244 pen 000000 2 brush FFFFFF",
                                   }));
}

TEST(DrawingKitTest, ShortVerticalBarSplitsInHalves) {
    CRecordingDC dc;
    // A 30-pixel-high bar expects two 13-pixel buttons stacked from 200 to 226 and its thumb edge
    // line at 229.
    DrawVertScrollBar(&dc, 100, 200, 116, 230, false, false);
    EXPECT_EQ(dc.Log().mid(0, 4), QStringList({
                                       "Rectangle 100 200 116 230 pen 000000 2 brush FFFFFF",
                                       "Rectangle 100 200 116 213 pen 000000 2 brush FFFFFF",
                                       "Rectangle 100 213 116 226 pen 000000 2 brush FFFFFF",
                                       "Line 100 229 114 229 pen 000000 2",
                                   }));
    ExpectOutlineAndFillSelected(dc);
}

TEST(DrawingKitTest, SpinAndDropButtons) {
    CRecordingDC dc;
    // The spin buttons take the rightmost 20 pixels (120..140) of the 40-wide rectangle, an up
    // triangle above y 210 and a down one below it.
    DrawSpinButtons(&dc, 100, 200, 140, 220);
    const QStringList spin = {
        "Rectangle 120 200 140 220 pen 000000 2 brush FFFFFF",
        "Line 122 208 137 208 pen 000000 2", "Line 137 208 129 202 pen 000000 2",
        "Line 129 202 122 208 pen 000000 2", "Line 122 212 137 212 pen 000000 2",
        "Line 137 212 129 217 pen 000000 2", "Line 129 217 122 212 pen 000000 2",
    };
    EXPECT_EQ(dc.Log(), spin);
    ExpectOutlineAndFillSelected(dc);

    dc.ClearLog();
    // The drop button likewise takes the rightmost 20 pixels, 70..90, with a downward triangle
    // inset 4 pixels.
    DrawDropButton(&dc, 0, 0, 90, 20);
    const QStringList drop = {
        "Rectangle 70 0 90 20 pen 000000 2 brush FFFFFF",
        "Line 74 4 85 4 pen 000000 2",
        "Line 85 4 79 15 pen 000000 2",
        "Line 79 15 74 4 pen 000000 2",
    };
    EXPECT_EQ(dc.Log(), drop);
    ExpectOutlineAndFillSelected(dc);
}

TEST(DrawingKitTest, TakeSystemFontSelectsTheStockFont) {
    CRecordingDC dc;
    LOGFONT lf;
    // A 30-high font is selected first so the check sees TakeSystemFont replace a different font.
    lf.lfHeight = 30;
    CFont other(lf);
    dc.SelectObject(&other);
    TakeSystemFont(&dc);
    EXPECT_EQ(dc.GetCurrentFont(), CGdiObject::GetStockObject(SYSTEM_FONT));
    // The helper records the stock font in g_fontSlot as well as selecting it.
    EXPECT_EQ(g_fontSlot, CGdiObject::GetStockObject(SYSTEM_FONT));
}
