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

// Whether every pixel outside `area` is still white.
bool WhiteOutside(const QImage& image, const CRect& area) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!area.PtInRect(CPoint(x, y)) && image.pixel(x, y) != qRgb(255, 255, 255)) {
                return false;
            }
        }
    }
    return true;
}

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
        const auto tree = MakeControl("Tree", CRect(100, 200, 200, 290), row.zoom);
        tree->SetText(QString::fromLatin1(row.text));
        const QStringList log = DrawControl(*tree, row.zoom);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first(), "Rectangle 100 200 200 290 pen 000000 2 brush FFFFFF");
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
        window->m_record.horizontalScrollBar = row.horizontal;
        window->m_record.verticalScrollBar = row.vertical;
        const QStringList log = DrawControl(*window, row.zoom);
        ASSERT_GE(log.size(), 3);
        EXPECT_EQ(log.first(), "Rectangle 100 200 260 320 pen 000000 2 brush FFFFFF");
        EXPECT_EQ(log.mid(log.size() - 2), row.title);
        // Each bar is a trough, two buttons and two three-line arrows.
        const QStringList bars = log.mid(1, log.size() - 3);
        EXPECT_EQ(bars.size(), 9 * row.troughs.size());
        for (qsizetype i = 0; i < row.troughs.size(); ++i) {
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
    EXPECT_TRUE(WhiteOutside(image, CRect(9, 9, 111, 41)));
    EXPECT_NE(image.pixel(10, 10), qRgb(255, 255, 255)); // the frame
}

TEST(TreeWindowControlsTest, EveryKindDrawsAnyRectangleAndRestoresTheKitSelection) {
    for (const char* kind : kTreeWindowKinds) {
        ExpectSafeInAnyRectangle(kind);
    }
}
