/*
 * Checks the navigation controls (menu bar, popup menu, toolbar, tabs, accordion and breadcrumb).
 * Each is built by kind name through MakeControl from a device rectangle and zoom, then drawn into
 * a recorder with DrawControl, and the logged calls are compared with expected strings. Most tests
 * run a table of rows that vary zoom, size or text; SCOPED_TRACE names the failing row.
 * FixedHeightDC pins the measured text height so popup-menu rows can be checked against chosen
 * heights. FontRecordingDC records the font behind each Text call, for the breadcrumb's
 * underlines. The last test paints onto an image to check that captions cut at the right edge
 * leave no ink outside the control.
 */
#include "ControlTestSupport.h"
#include "controls/ControlCatalogue.h"
#include "controls/DrawingKit.h"
#include "model/DiagramEntity.h"
#include "platform/PainterDC.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

#include <QImage>

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Measures text at a chosen height instead of the font's.
class FixedHeightDC : public CRecordingDC {
public:
    // Only the height is replaced; the width still comes from the recorder's own measurement, so
    // row widths stay as the recorder measures them.
    explicit FixedHeightDC(int height) : m_height(height) {}
    CSize GetTextExtent(const QString& text) const override {
        return {CRecordingDC::GetTextExtent(text).cx, m_height};
    }

private:
    int m_height;
};

struct KindRow {
    const char* kind;
    bool framed;
};
// clang-format off
const KindRow kNavigationKinds[] = {{"MenuBar", true}, {"PopupMenu", true}, {"ToolBar", true},
                                    {"Tab", true},     {"Accordion", true}, {"Breadcrumb", true}};
// clang-format on

// The left edge of every text line, for pictures whose spacing is the point.
QList<int> TextLefts(const QStringList& log) {
    // section(' ', 1, 1) takes the second space-separated field of a "Text left top right bottom
    // ..." line, which is the left edge.
    QList<int> lefts;
    for (const QString& line : log.filter(QRegularExpression("^Text "))) {
        lefts << line.section(QLatin1Char(' '), 1, 1).toInt();
    }
    return lefts;
}

} // namespace

// At zoom 1 the captions start 2 pixels in and step 52 pixels: 102, 154, 206, 258. The last one
// starts on the text rectangle's right edge, leaving it zero width. At zoom 2 both the inset and
// the step double, to 104 and then steps of 104, so every caption after the first starts past the
// right edge at 260.
TEST(NavigationControlsTest, MenuBarSpacingFollowsTheZoom) {
    const auto menu = MakeControl("MenuBar", CRect(100, 200, 260, 220), 1.0);
    // clang-format off
    const QStringList expected = {
        "Rectangle 100 200 260 220 pen 000000 2 brush FFFFFF",
        "Text 102 202 258 218 0x24 color 000000 bk 1 \"File\"",
        "Text 154 202 258 218 0x24 color 000000 bk 1 \"Edit\"",
        "Text 206 202 258 218 0x24 color 000000 bk 1 \"View\"",
        "Text 258 202 258 218 0x24 color 000000 bk 1 \"Help\"",
    };
    // clang-format on
    EXPECT_EQ(DrawControl(*menu, 1.0), expected);

    const auto zoomed = MakeControl("MenuBar", CRect(100, 200, 260, 220), 2.0);
    EXPECT_EQ(TextLefts(DrawControl(*zoomed, 2.0)), QList<int>({104, 208, 312, 416}));
}

// With 16-pixel text at zoom 1, each row is 20 high and the next starts 22 lower. The separator is
// a 1-pixel bar 6 below the last row, and the next row starts 5 below the bar. At zoom 2 every
// figure doubles. With 13-pixel text the rows shrink to 17 high with a 19-pixel step, so the row
// height follows the measured height plus 4.
TEST(NavigationControlsTest, PopupMenuRowsAndSeparator) {
    struct Row {
        const char* name;
        CRect device;
        double zoom;
        int textHeight;
        QStringList expected; // after the frame
    };
    // clang-format off
    const Row rows[] = {
        {"zoom 1", {100, 200, 200, 320}, 1.0, 16,
         {"Text 103 202 145 222 0x20 color 000000 bk 1 \"Cut\"", "Text 103 224 155 244 0x20 color 000000 bk 1 \"Copy\"",
          "Text 103 246 165 266 0x20 color 000000 bk 1 \"Paste\"",
          "Rectangle 103 272 197 273 pen 000000 2 brush FFFFFF",
          "Text 103 278 175 298 0x20 color 000000 bk 1 \"Delete\""}},
        {"zoom 2", {100, 200, 300, 440}, 2.0, 16,
         {"Text 106 204 190 244 0x20 color 000000 bk 1 \"Cut\"", "Text 106 248 210 288 0x20 color 000000 bk 1 \"Copy\"",
          "Text 106 292 230 332 0x20 color 000000 bk 1 \"Paste\"",
          "Rectangle 106 344 294 346 pen 000000 2 brush FFFFFF",
          "Text 106 356 250 396 0x20 color 000000 bk 1 \"Delete\""}},
        // Rows past the bottom are squeezed to nothing at the bottom edge.
        {"too short", {100, 200, 200, 250}, 1.0, 16,
         {"Text 103 202 145 222 0x20 color 000000 bk 1 \"Cut\"", "Text 103 224 155 244 0x20 color 000000 bk 1 \"Copy\"",
          "Text 103 246 165 250 0x20 color 000000 bk 1 \"Paste\"",
          "Rectangle 103 250 197 250 pen 000000 2 brush FFFFFF",
          "Text 103 250 175 250 0x20 color 000000 bk 1 \"Delete\""}},
        {"rows end at the right edge", {100, 200, 140, 320}, 1.0, 16,
         {"Text 103 202 140 222 0x20 color 000000 bk 1 \"Cut\"", "Text 103 224 140 244 0x20 color 000000 bk 1 \"Copy\"",
          "Text 103 246 140 266 0x20 color 000000 bk 1 \"Paste\"",
          "Rectangle 103 272 137 273 pen 000000 2 brush FFFFFF",
          "Text 103 278 140 298 0x20 color 000000 bk 1 \"Delete\""}},
        // Rows follow the measured text height.
        {"text 13 pixels high", {100, 200, 200, 320}, 1.0, 13,
         {"Text 103 202 145 219 0x20 color 000000 bk 1 \"Cut\"", "Text 103 221 155 238 0x20 color 000000 bk 1 \"Copy\"",
          "Text 103 240 165 257 0x20 color 000000 bk 1 \"Paste\"",
          "Rectangle 103 263 197 264 pen 000000 2 brush FFFFFF",
          "Text 103 269 175 286 0x20 color 000000 bk 1 \"Delete\""}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto menu = MakeControl("PopupMenu", row.device, row.zoom);
        // A fresh DC per row starts with an empty log. The first entry is the frame, which mid(1)
        // drops before the comparison.
        FixedHeightDC dc(row.textHeight);
        menu->Draw(&dc, row.zoom);
        ASSERT_FALSE(dc.Log().isEmpty());
        EXPECT_EQ(dc.Log().mid(1), row.expected);
    }
}

// At zoom 1 the buttons are 22 wide, 24 apart and inset 3, so five appear in the 148-pixel bar. At
// zoom 2 the width, step and inset double, the height is cut to 16 inside the 28-pixel bar, and
// only two appear.
TEST(NavigationControlsTest, ToolBarShowsTheButtonsThatFit) {
    struct Row {
        const char* name;
        double zoom;
        QStringList buttons;
    };
    // clang-format off
    const Row rows[] = {
        {"zoom 1", 1.0,
         {"Rectangle 103 203 125 225 pen 000000 2 brush FFFFFF", "Rectangle 127 203 149 225 pen 000000 2 brush FFFFFF",
          "Rectangle 151 203 173 225 pen 000000 2 brush FFFFFF", "Rectangle 175 203 197 225 pen 000000 2 brush FFFFFF",
          "Rectangle 199 203 221 225 pen 000000 2 brush FFFFFF"}},
        {"zoom 2", 2.0,
         {"Rectangle 106 206 150 222 pen 000000 2 brush FFFFFF", "Rectangle 154 206 198 222 pen 000000 2 brush FFFFFF"}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto bar = MakeControl("ToolBar", CRect(100, 200, 248, 228), row.zoom);
        const QStringList log = DrawControl(*bar, row.zoom);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first(), "Rectangle 100 200 248 228 pen 000000 2 brush FFFFFF");
        EXPECT_EQ(log.mid(1), row.buttons); // the text is not drawn
    }

    // However long the bar, there are never more than ten buttons.
    const auto longBar = MakeControl("ToolBar", CRect(0, 0, 1000, 28), 1.0);
    // One frame plus at most ten buttons gives 11 log entries.
    EXPECT_EQ(DrawControl(*longBar, 1.0).size(), 11);
}

// The page starts 20 below the top. Each tab is 21 high, so it overlaps the page by one row, and
// neighbouring tabs share one column (153 against 152). Captions sit 4 pixels inside each tab
// horizontally and 2 vertically. Flag 0x24 is DT_SINGLELINE with DT_VCENTER.
TEST(NavigationControlsTest, TabsTrimOneLeadingSpaceAndStopAtTheRightEdge) {
    const auto tabs = MakeControl("Tab", CRect(100, 200, 320, 320), 1.0);
    // clang-format off
    const QStringList expected = {
        "Rectangle 100 220 320 320 pen 000000 2 brush FFFFFF",
        "Rectangle 106 200 153 221 pen 000000 2 brush FFFFFF",
        "Text 110 202 149 219 0x24 color 000000 bk 1 \"One\"",
        "Rectangle 152 200 199 221 pen 000000 2 brush FFFFFF",
        "Text 156 202 195 219 0x24 color 000000 bk 1 \"Two\"",
        "Rectangle 198 200 265 221 pen 000000 2 brush FFFFFF",
        "Text 202 202 261 219 0x24 color 000000 bk 1 \"Three\"",
        "Rectangle 264 200 320 221 pen 000000 2 brush FFFFFF", // cut at the right edge
        "Text 268 202 316 219 0x24 color 000000 bk 1 \"Four\"",
    };
    // clang-format on
    EXPECT_EQ(DrawControl(*tabs, 1.0), expected);

    // At zoom 2 the first tab's inset and height double, to 12 and 42. "A,  B" keeps both of its
    // leading spaces, and an empty entry between two commas is drawn as a single space.
    struct Row {
        const char* name;
        const char* text;
        double zoom;
        QStringList expected; // after the page
    };
    // clang-format off
    const Row rows[] = {
        {"zoom 2", "One", 2.0,
         {"Rectangle 112 200 206 242 pen 000000 2 brush FFFFFF", "Text 120 204 198 238 0x24 color 000000 bk 1 \"One\""}},
        {"two leading spaces stay", "A,  B", 1.0,
         {"Rectangle 106 200 133 221 pen 000000 2 brush FFFFFF", "Text 110 202 129 219 0x24 color 000000 bk 1 \"A\"",
          "Rectangle 132 200 179 221 pen 000000 2 brush FFFFFF", "Text 136 202 175 219 0x24 color 000000 bk 1 \"  B\""}},
        {"an empty entry is one space", "A,,B", 1.0,
         {"Rectangle 106 200 133 221 pen 000000 2 brush FFFFFF", "Text 110 202 129 219 0x24 color 000000 bk 1 \"A\"",
          "Rectangle 132 200 159 221 pen 000000 2 brush FFFFFF", "Text 136 202 155 219 0x24 color 000000 bk 1 \" \"",
          "Rectangle 158 200 185 221 pen 000000 2 brush FFFFFF", "Text 162 202 181 219 0x24 color 000000 bk 1 \"B\""}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto control = MakeControl("Tab", CRect(100, 200, 320, 320), row.zoom);
        control->SetText(QString::fromLatin1(row.text));
        const QStringList log = DrawControl(*control, row.zoom);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.mid(1), row.expected);
    }
}

// The first line becomes an open header 22 high at the top. The remaining lines are 23-pixel
// closed headers stacked up from the bottom edge, each overlapping the next by one row: 317 to
// 340, 295 to 318, 273 to 296. With a bottom of 250, C keeps its full height at the bottom and B
// is squeezed to 7 rows (221 to 228) between the open header and C. Empty text draws only the
// frame.
TEST(NavigationControlsTest, AccordionStacksClosedHeadersAtTheBottom) {
    struct Row {
        const char* name;
        const char* text;
        int bottom;
        double zoom;
        QStringList expected; // after the frame
    };
    // clang-format off
    const Row rows[] = {
        {"default text", "Item 1\r\nItem 2\r\nItem 3\r\nItem 4", 340, 1.0,
         {"Rectangle 100 200 170 222 pen 000000 2 brush FFFFFF", "Text 102 202 168 220 0x20 color 000000 bk 1 \"Item 1\"",
          "Rectangle 100 273 170 296 pen 000000 2 brush FFFFFF", "Text 102 275 168 294 0x20 color 000000 bk 1 \"Item 2\"",
          "Rectangle 100 295 170 318 pen 000000 2 brush FFFFFF", "Text 102 297 168 316 0x20 color 000000 bk 1 \"Item 3\"",
          "Rectangle 100 317 170 340 pen 000000 2 brush FFFFFF",
          "Text 102 319 168 338 0x20 color 000000 bk 1 \"Item 4\""}},
        {"one line", "Only", 340, 1.0,
         {"Rectangle 100 200 170 222 pen 000000 2 brush FFFFFF", "Text 102 202 168 220 0x20 color 000000 bk 1 \"Only\""}},
        {"empty text", "", 340, 1.0, {}},
        // The offsets do not follow the zoom.
        {"one line at zoom 2", "Only", 340, 2.0,
         {"Rectangle 100 200 170 222 pen 000000 2 brush FFFFFF", "Text 102 202 168 220 0x20 color 000000 bk 1 \"Only\""}},
        // Closed headers that do not fit are pushed down against the open one.
        {"too short", "A\r\nB\r\nC", 250, 1.0,
         {"Rectangle 100 200 170 222 pen 000000 2 brush FFFFFF", "Text 102 202 168 220 0x20 color 000000 bk 1 \"A\"",
          "Rectangle 100 221 170 228 pen 000000 2 brush FFFFFF", "Text 102 223 168 226 0x20 color 000000 bk 1 \"B\"",
          "Rectangle 100 227 170 250 pen 000000 2 brush FFFFFF", "Text 102 229 168 248 0x20 color 000000 bk 1 \"C\""}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // MakeControl turns this device rectangle and zoom into the control, so the frame always
        // comes out at these device coordinates, whatever the zoom.
        const CRect device(100, 200, 170, row.bottom);
        const auto accordion = MakeControl("Accordion", device, row.zoom);
        accordion->SetText(QString::fromLatin1(row.text));
        const QStringList log = DrawControl(*accordion, row.zoom);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first(),
                  QStringLiteral("Rectangle 100 200 170 %1 pen 000000 2 brush FFFFFF").arg(device.bottom));
        EXPECT_EQ(log.mid(1), row.expected);
    }
}

// Every item but the last is a link drawn in COLORREF FF0000, which is blue, with an underlined
// font. The ">" separators and the last item are black and not underlined. Every Text call runs to
// 358, 2 pixels inside the right edge.
TEST(NavigationControlsTest, BreadcrumbLinksAllButTheLastItem) {
    struct Row {
        const char* name;
        const char* text;
        QStringList expected;
        QList<bool> underlined;
    };
    // clang-format off
    const Row rows[] = {
        {"default text", "Home, Products, Abc, Features",
         {"Text 102 202 358 220 0x20 color FF0000 bk 1 \"Home\"", "Text 148 202 358 220 0x20 color 000000 bk 1 \">\"",
          "Text 164 202 358 220 0x20 color FF0000 bk 1 \"Products\"",
          "Text 250 202 358 220 0x20 color 000000 bk 1 \">\"", "Text 266 202 358 220 0x20 color FF0000 bk 1 \"Abc\"",
          "Text 302 202 358 220 0x20 color 000000 bk 1 \">\"",
          "Text 318 202 358 220 0x20 color 000000 bk 1 \"Features\""},
         {true, false, true, false, true, false, false}},
        {"one item is plain text", "Home", {"Text 102 202 358 220 0x20 color 000000 bk 1 \"Home\""}, {false}},
        {"empty text draws nothing", "", {}, {}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same expected log is checked at both zooms because the breadcrumb's offsets do not
        // scale.
        for (const double zoom : {1.0, 2.0}) { // no offset follows the zoom
            SCOPED_TRACE(zoom);
            const auto breadcrumb = MakeControl("Breadcrumb", CRect(100, 200, 360, 220), zoom);
            breadcrumb->SetText(QString::fromLatin1(row.text));
            FontRecordingDC dc;
            breadcrumb->Draw(&dc, zoom);
            EXPECT_EQ(dc.Log(), row.expected);
            QList<bool> underlined;
            // TextFonts holds one LOGFONT per Text call, in the same order as the log, so the
            // flags line up with the rows' expected entries.
            for (const LOGFONT& font : dc.TextFonts()) {
                underlined << font.lfUnderline;
            }
            EXPECT_EQ(underlined, row.underlined);
            // The link font is gone after drawing; it must not stay selected.
            EXPECT_EQ(dc.GetCurrentFont(), CGdiObject::GetStockObject(SYSTEM_FONT));
            EXPECT_EQ(dc.GetTextColor(), 0x000000u);
        }
    }
}

// These rectangles are narrow enough that later captions start past the right edge: 50 pixels for
// the menu bar and 80 for the breadcrumb.
TEST(NavigationControlsTest, CaptionsPastTheRightEdgeDoNotShowOutside) {
    struct Row {
        const char* kind;
        CRect rect;
    };
    // clang-format off
    const Row rows[] = {{"MenuBar", {10, 10, 60, 30}}, {"Breadcrumb", {10, 10, 90, 30}}};
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            CPainterDC dc(&image);
            const auto control = MakeControl(row.kind, row.rect, 1.0);
            control->Draw(&dc, 1.0);
        }
        CRect area = row.rect;
        // A 2-pixel outline centred on the frame's edge puts one pixel outside it, so that ring
        // may be dark.
        area.InflateRect(1, 1); // the outline pen is 2 pixels wide
        EXPECT_TRUE(WhiteOutside(image, area));
    }
}

