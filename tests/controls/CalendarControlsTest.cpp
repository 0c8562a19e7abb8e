/*
 * Checks the calendar and date-picker pictures against a recording surface's log. DrawLog draws
 * one control, checks that the black two-pixel pen and the white brush are selected afterwards,
 * and returns the log. TextLines keeps only the Text entries, and TextLineOf picks the one that
 * draws a given string. A surface passed to DrawLog lets a test preset its text state.
 */
#include "ControlTestSupport.h"
#include "controls/CalendarControls.h"
#include "controls/DrawingKit.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <limits>
#include <ostream>

namespace {

QStringList DrawLog(CDiagramEntity& entity, double zoom = 1.0, CRecordingDC* surface = nullptr) {
    CRecordingDC ownSurface;
    CRecordingDC& dc = surface != nullptr ? *surface : ownSurface;
    entity.Draw(&dc, zoom);
    EXPECT_EQ(dc.GetPenState(), (LOGPEN{PS_SOLID, 2, 0x000000}));
    EXPECT_EQ(dc.GetBrushState(), (LOGBRUSH{BS_SOLID, 0xFFFFFF}));
    return dc.Log();
}

QStringList TextLines(const QStringList& log) {
    return log.filter(QRegularExpression(QStringLiteral("^Text ")));
}

// The text line that draws exactly this text, or an empty string.
QString TextLineOf(const QStringList& log, const QString& text) {
    for (const QString& line : TextLines(log)) {
        // Matching the space and quotes around the text keeps "1" from matching the line of "21".
        if (line.endsWith(QStringLiteral(" \"%1\"").arg(text))) {
            return line;
        }
    }
    return {};
}

} // namespace

TEST(CalendarTest, DayCellsSplitTheRectangleInSixRowsOfSeven) {
    CDiagramCalendar calendar;
    calendar.SetRect(100, 200, 250, 330);
    const QStringList log = DrawLog(calendar);
    const QStringList frame = {
        "Rectangle 100 200 250 330 pen 000000 2 brush FFFFFF",
        "Rectangle 100 200 250 220 pen 000000 2 brush FFFFFF",
        "Text 104 202 116 218 0x20 color 000000 bk 2 \"<\"",
        "Text 236 202 246 218 0x20 color 000000 bk 2 \">\"",
        "Text 120 202 231 218 0x25 color 000000 bk 2 \"Feb 2010\"",
    };
    EXPECT_EQ(log.mid(0, 5), frame);

    const QStringList texts = TextLines(log);
    // Three header texts, seven weekday letters and the 28 days of February 2010; no days of
    // neighbouring months are drawn.
    ASSERT_EQ(texts.size(), 3 + 7 + 28);
    // Columns are 21 pixels wide from x 102, so the seventh weekday letter starts at 102 + 6 × 21
    // = 228.
    EXPECT_EQ(texts[3], "Text 102 222 123 239 0x25 color 000000 bk 2 \"S\"");
    EXPECT_EQ(texts[9], "Text 228 222 249 239 0x25 color 000000 bk 2 \"S\"");
    // February 2010 starts in the second column; the day rows follow the weekday row at y 239, 257
    // and on to 310.
    EXPECT_EQ(TextLineOf(log, "1"), "Text 123 239 144 256 0x25 color 000000 bk 2 \"1\"");
    EXPECT_EQ(TextLineOf(log, "7"), "Text 102 257 123 274 0x25 color 000000 bk 2 \"7\"");
    EXPECT_EQ(TextLineOf(log, "28"), "Text 102 310 123 327 0x25 color 000000 bk 2 \"28\"");
    // Day 28 is the last text, so nothing is written after the days.
    EXPECT_EQ(texts.last(), TextLineOf(log, "28"));
}

// It keeps its pixel sizes, ignores its text and selects no font or colour.
TEST(CalendarTest, SamePictureAtEveryZoomAndForEveryText) {
    CDiagramCalendar plain;
    plain.SetRect(100, 200, 250, 330);
    const QStringList expected = DrawLog(plain);

    CDiagramCalendar zoomed;
    zoomed.SetText("Anything else");
    zoomed.SetRect(50, 100, 125, 165);
    // The rectangle 50,100–125,165 at zoom 2 covers the same device pixels as the plain one, and a
    // different text changes nothing.
    EXPECT_EQ(DrawLog(zoomed, 2.0), expected);

    CRecordingDC red;
    red.SetTextColor(0x0000FF);
    red.SetBkMode(TRANSPARENT);
    // The surface's preset red text colour and transparent background show up in every text line,
    // so the calendar sets neither.
    for (const QString& line : TextLines(DrawLog(plain, 1.0, &red))) {
        EXPECT_TRUE(line.contains(" color 0000FF bk 1 ")) << line.toStdString();
    }
}

TEST(DatePickerTest, TextFollowsTheZoomWhileTheButtonKeepsItsPixels) {
    const QStringList button = {
        "Rectangle 170 200 190 220 pen 000000 2 brush FFFFFF",
        "Line 170 206 189 206 pen 000000 2",
        "Line 170 206 189 206 pen 000000 2",
        "Line 170 210 189 210 pen 000000 2",
        "Line 170 214 189 214 pen 000000 2",
        "Line 170 218 189 218 pen 000000 2",
        "Line 170 206 170 219 pen 000000 2",
        "Line 174 206 174 219 pen 000000 2",
        "Line 178 206 178 219 pen 000000 2",
        "Line 182 206 182 219 pen 000000 2",
        "Line 186 206 186 219 pen 000000 2",
    };
    struct Row {
        const char* name;
        double zoom;
        CRect rect;
        QString text;
    };
    const Row rows[] = {
        {"zoom 1", 1.0, {100, 200, 190, 220}, "Text 104 200 190 220 0x24 color 000000 bk 1 \"2/5/2010\""},
        {"zoom 2", 2.0, {50, 100, 95, 110}, "Text 108 200 190 220 0x24 color 000000 bk 1 \"2/5/2010\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set directly: the size limits would stretch half a date picker.
        CDiagramDatePicker picker;
        picker.m_record.left = row.rect.left;
        picker.m_record.top = row.rect.top;
        picker.m_record.right = row.rect.right;
        picker.m_record.bottom = row.rect.bottom;
        const QStringList log = DrawLog(picker, row.zoom);
        // The frame, the text and the eleven button lines.
        ASSERT_EQ(log.size(), 13);
        EXPECT_EQ(log[0], "Rectangle 100 200 190 220 pen 000000 2 brush FFFFFF");
        // The text's 4-pixel inset scales to 8 at zoom 2, while the 20-pixel button at 170–190
        // stays put.
        EXPECT_EQ(log[1], row.text);
        EXPECT_EQ(log.mid(2), button);
    }
}

