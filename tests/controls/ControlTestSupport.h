#pragma once

// What the tests of the control pictures share: controls placed through
// their records, their drawing logs, and the checks every picture must pass.
#include "controls/ControlCatalogue.h"
#include "controls/DrawingKit.h"
#include "model/DiagramEntity.h"
#include "platform/RecordingDC.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Failed expectations show texts as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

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
