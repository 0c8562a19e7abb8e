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

// A control made by the factory, placed through its record (which the size
// limits do not touch) so that its device rectangle at `zoom` is `device`.
std::unique_ptr<CDiagramEntity> MakeControl(const char* kind, CRect device, double zoom) {
    EntityRecord record;
    record.kindName = QString::fromLatin1(kind);
    record.text = FindControlKind(record.kindName)->text;
    record.left = device.left / zoom;
    record.top = device.top / zoom;
    record.right = device.right / zoom;
    record.bottom = device.bottom / zoom;
    return std::unique_ptr<CDiagramEntity>(CreateEntityForKind(record));
}

QStringList DrawControl(CDiagramEntity& control, double zoom) {
    CRecordingDC dc;
    control.Draw(&dc, zoom);
    return dc.Log();
}

// Every picture must hand the kit's outline pen and fill brush back selected.
void ExpectKitSelection(const CDC& dc) {
    EXPECT_EQ(dc.GetCurrentPen(), CurrentOutlinePenSlot().get());
    EXPECT_EQ(dc.GetCurrentBrush(), g_fillBrush.get());
    EXPECT_EQ(dc.GetPenState(), (LOGPEN{PS_SOLID, 2, 0x000000}));
    EXPECT_EQ(dc.GetBrushState(), (LOGBRUSH{BS_SOLID, 0xFFFFFF}));
}

// Remembers the font each text was drawn in.
class FontRecordingDC : public CRecordingDC {
public:
    int DrawText(const QString& text, const CRect& rc, unsigned flags) override {
        m_textFonts.push_back(GetFontState());
        return CRecordingDC::DrawText(text, rc, flags);
    }
    const std::vector<LOGFONT>& TextFonts() const { return m_textFonts; }

private:
    std::vector<LOGFONT> m_textFonts;
};

// Any rectangle at any zoom, from a file or the zoom-out limit: the picture
// must not fail, must stay small, keeps the text size, and hands the kit's
// pen and brush back.
void ExpectSafeInAnyRectangle(const char* kind) {
    const double huge = 1e300;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Rect {
        const char* name;
        double left, top, right, bottom;
    };
    // clang-format off
    const Rect rects[] = {
        {"ordinary", 10, 20, 100, 90},  {"one pixel", 10, 20, 11, 21}, {"empty", 10, 20, 10, 20},
        {"inverted", 100, 90, 10, 20},  {"huge", -huge, -huge, huge, huge}, {"not a number", nan, nan, nan, nan},
    };
    // clang-format on
    const LOGFONT systemFont = static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT))->GetLogFont();
    for (const Rect& rect : rects) {
        for (const double zoom : {1.0, 2.0, 0.05, 0.0}) {
            SCOPED_TRACE(testing::Message() << kind << ", " << rect.name << ", zoom " << zoom);
            const auto control = MakeControl(kind, CRect(), 1.0);
            control->m_record.horizontalScrollBar = 1;
            control->m_record.verticalScrollBar = 1;
            control->m_record.left = rect.left;
            control->m_record.top = rect.top;
            control->m_record.right = rect.right;
            control->m_record.bottom = rect.bottom;
            FontRecordingDC dc;
            control->Draw(&dc, zoom);
            EXPECT_LT(dc.Log().size(), 60);
            for (const LOGFONT& font : dc.TextFonts()) {
                EXPECT_EQ(font.lfHeight, systemFont.lfHeight);
                EXPECT_EQ(font.lfWidth, systemFont.lfWidth);
            }
            ExpectKitSelection(dc);
        }
    }
}

const char* const kFormKinds[] = {"Button",      "StaticText", "Edit",    "CheckBox",
                                  "RadioButton", "ComboBox",   "GroupBox"};

} // namespace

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
        edit->m_record.horizontalScrollBar = row.horizontal;
        edit->m_record.verticalScrollBar = row.vertical;
        const QStringList log = DrawControl(*edit, row.zoom);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first(), "Rectangle 100 200 300 300 pen 000000 2 brush FFFFFF");
        EXPECT_THAT(log, IsSupersetOf(row.expected));
        EXPECT_EQ(log.filter("Rectangle").size(), row.rectangles);
    }
}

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
        EXPECT_EQ(dc.GetCurrentFont(), CGdiObject::GetStockObject(DEFAULT_GUI_FONT));
    }
}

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
        group->SetText(QString::fromLatin1(row.text));
        EXPECT_EQ(DrawControl(*group, row.zoom), row.expected);
    }
}

TEST(FormControlsTest, EveryKindDrawsAnyRectangleAndRestoresTheKitSelection) {
    for (const char* kind : kFormKinds) {
        ExpectSafeInAnyRectangle(kind);
    }
}
