#pragma once

// What the tests of the control pictures share: controls placed through
// their records, their drawing logs, and the checks every picture must pass.
#include "controls/ControlCatalogue.h"
#include "controls/DrawingKit.h"
#include "model/DiagramEntity.h"
#include "platform/RecordingDC.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace control_test {

// A control made by the factory, placed through its record (which the size
// limits do not touch) so that its device rectangle at `zoom` is `device`.
inline std::unique_ptr<CDiagramEntity> MakeControl(const char* kind, CRect device, double zoom) {
    EntityRecord record;
    record.kindName = QString::fromLatin1(kind);
    record.text = FindControlKind(record.kindName)->text;
    record.left = device.left / zoom;
    record.top = device.top / zoom;
    record.right = device.right / zoom;
    record.bottom = device.bottom / zoom;
    return std::unique_ptr<CDiagramEntity>(CreateEntityForKind(record));
}

inline QStringList DrawControl(CDiagramEntity& control, double zoom) {
    CRecordingDC dc;
    control.Draw(&dc, zoom);
    return dc.Log();
}

// Every picture must hand the kit's outline pen and fill brush back selected.
inline void ExpectKitSelection(const CDC& dc) {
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
inline void ExpectSafeInAnyRectangle(const char* kind, bool framed = true) {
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
            if (framed) {
                ExpectKitSelection(dc);
            } else { // a picture without a frame leaves the pen and brush alone
                EXPECT_EQ(dc.GetCurrentPen(), CGdiObject::GetStockObject(BLACK_PEN));
                EXPECT_EQ(dc.GetCurrentBrush(), CGdiObject::GetStockObject(WHITE_BRUSH));
            }
        }
    }
}

// Whether every pixel outside `area` is still white.
inline bool WhiteOutside(const QImage& image, const CRect& area) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!area.PtInRect(CPoint(x, y)) && image.pixel(x, y) != qRgb(255, 255, 255)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace control_test

using namespace control_test;
