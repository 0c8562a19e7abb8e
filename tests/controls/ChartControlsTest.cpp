/*
 * Checks the four chart pictures: their shapes and colours in a recording surface's log, the pie's
 * fit in its rectangle, and, on a real image, that only named colours appear. Make turns a chart
 * class into a factory so that table rows can hold different kinds. DrawLog draws one chart and
 * checks that the black outline pen and the white fill brush are selected on the surface and
 * unchanged in the kit's shared slots.
 */
#include "ControlTestSupport.h"
#include "controls/ChartControls.h"
#include "controls/DrawingKit.h"
#include "platform/PainterDC.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>

namespace {

using EntityFactory = std::function<std::unique_ptr<CDiagramEntity>()>;

template <class Kind> EntityFactory Make() {
    return [] { return std::make_unique<Kind>(); };
}

// Draws and checks what every chart leaves behind: the black outline pen and
// the white fill brush, selected and in their kit slots.
QStringList DrawLog(CDiagramEntity& entity, double zoom = 1.0) {
    CRecordingDC dc;
    entity.Draw(&dc, zoom);
    EXPECT_EQ(dc.GetPenState(), (LOGPEN{PS_SOLID, 2, 0x000000}));
    EXPECT_EQ(dc.GetBrushState(), (LOGBRUSH{BS_SOLID, 0xFFFFFF}));
    // The shared kit objects must keep their colours too, or later controls using them would draw
    // in a chart's colour.
    EXPECT_EQ(g_fillBrush->GetLogBrush(), (LOGBRUSH{BS_SOLID, 0xFFFFFF}));
    EXPECT_EQ(CurrentOutlinePenSlot()->GetLogPen(), (LOGPEN{PS_SOLID, 2, 0x000000}));
    return dc.Log();
}

} // namespace

TEST(ChartTest, ShapesAndColoursOfEachChart) {
    struct Row {
        const char* name;
        EntityFactory make;
        CRect rect;
        QStringList expected;
    };
    // Bars are 14 pixels high and take 40%, 80% and 60% of the width (36, 72 and 54 of 90).
    // Columns take the same shares of the 70-pixel height (28, 56 and 42), and each overlaps its
    // neighbour by one pixel. In the log 0000FF is red, because colours are written with red in
    // the lowest byte.
    const Row rows[] = {
        {"bar chart",
         Make<CDiagramBarChart>(),
         {0, 0, 90, 70},
         {"Line 0 0 0 70 pen 000000 2", "Line 90 70 0 70 pen 000000 2",
          "Rectangle 0 28 36 42 pen 000000 2 brush 0000FF", "Rectangle 0 41 72 55 pen 000000 2 brush 00FF00",
          "Rectangle 0 54 54 68 pen 000000 2 brush FF0000"}},
        {"column chart",
         Make<CDiagramColumnChart>(),
         {0, 0, 70, 70},
         {"Line 0 0 0 70 pen 000000 2", "Line 70 70 0 70 pen 000000 2",
          "Rectangle 0 42 14 70 pen 000000 2 brush 0000FF", "Rectangle 13 14 27 70 pen 000000 2 brush 00FF00",
          "Rectangle 26 28 40 70 pen 000000 2 brush FF0000"}},
        {"line chart",
         Make<CDiagramLineChart>(),
         {0, 0, 90, 70},
         {"Line 0 0 0 70 pen 000000 2", "Line 90 70 0 70 pen 000000 2",
          // red
          "Line 1 23 30 46 pen 0000FF 2", "Line 30 46 60 23 pen 0000FF 2", "Line 60 23 89 42 pen 0000FF 2",
          // blue
          "Line 1 56 30 23 pen FF0000 2", "Line 30 23 60 46 pen FF0000 2", "Line 60 46 89 14 pen FF0000 2",
          // green
          "Line 1 68 22 56 pen 00FF00 2", "Line 22 56 45 52 pen 00FF00 2", "Line 45 52 67 63 pen 00FF00 2",
          "Line 67 63 89 17 pen 00FF00 2"}},
        {"pie chart",
         Make<CDiagramPieChart>(),
         {0, 0, 70, 70},
         {"Pie 0 0 70 70 35 0 2 22 pen 000000 2 brush 0000FF",
          "Pie 0 0 70 70 2 22 60 59 pen 000000 2 brush 00FF00",
          "Pie 0 0 70 70 60 59 35 0 pen 000000 2 brush FF0000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<CDiagramEntity> chart = row.make();
        chart->SetRect(row.rect.left, row.rect.top, row.rect.right, row.rect.bottom);
        EXPECT_EQ(DrawLog(*chart), row.expected);

        // The text is never drawn.
        chart->SetText("Something else\r\nentirely");
        EXPECT_EQ(DrawLog(*chart), row.expected);
    }
}

TEST(ChartTest, PieSitsInTheLargestCentredSquare) {
    struct Row {
        const char* name;
        CRect rect;
        QString firstSector;
    };
    // The square's side is the shorter edge, centred along the longer one: 100×60 gives side 60 at
    // x (100 − 60) / 2 = 20, and the first sector starts at the top centre, 50,0; for 71×71 the
    // start is at x 35.
    const Row rows[] = {
        {"wide", {0, 0, 100, 60}, "Pie 20 0 80 60 50 0 "},
        {"tall", {0, 0, 60, 100}, "Pie 0 20 60 80 30 20 "},
        {"odd width keeps an integer radius", {0, 0, 71, 71}, "Pie 0 0 71 71 35 0 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramPieChart pie;
        pie.SetRect(row.rect.left, row.rect.top, row.rect.right, row.rect.bottom);
        const QStringList log = DrawLog(pie);
        ASSERT_EQ(log.size(), 3);
        EXPECT_TRUE(log[0].startsWith(row.firstSector)) << log[0].toStdString();
    }
}

// On a real surface: each chart paints in the named colours only, and a
// control drawn after it with the kit's fill brush is white again.
TEST(ChartPainterTest, NextControlPaintsWhiteAndOnlyNamedColoursAppear) {
    // Grey is in the set because the image starts grey and unpainted pixels keep that colour.
    const QSet<QRgb> named = {qRgb(0, 0, 0),   qRgb(255, 255, 255), qRgb(255, 0, 0),
                              qRgb(0, 255, 0), qRgb(0, 0, 255),     qRgb(128, 128, 128)};
    const EntityFactory kinds[] = {Make<CDiagramBarChart>(), Make<CDiagramColumnChart>(),
                                   Make<CDiagramLineChart>(), Make<CDiagramPieChart>()};
    for (const EntityFactory& make : kinds) {
        QImage image(220, 100, QImage::Format_RGB32);
        image.fill(qRgb(128, 128, 128));
        const std::unique_ptr<CDiagramEntity> chart = make();
        SCOPED_TRACE(chart->GetKindName().toStdString());
        chart->SetRect(5, 5, 95, 75);
        {
            CPainterDC dc(&image);
            chart->Draw(&dc, 1.0);
            // A box drawn right after the chart with the kit's fill brush must come out white
            // inside, at 160,50.
            DrawFramedBox(&dc, false, 120, 10, 200, 90);
        }
        EXPECT_EQ(image.pixel(160, 50), qRgb(255, 255, 255));
        int red = 0;
        int unnamed = 0;
        for (int y = 0; y < 100; ++y) {
            // Only columns up to 109 are scanned, which leaves the box at 120 out of the colour
            // check.
            for (int x = 0; x < 110; ++x) {
                // Setting the alpha byte lets the pixel compare equal to qRgb values, which carry
                // full alpha.
                const QRgb pixel = image.pixel(x, y) | 0xFF000000;
                red += pixel == qRgb(255, 0, 0) ? 1 : 0;
                unnamed += named.contains(pixel) ? 0 : 1;
            }
        }
        EXPECT_EQ(unnamed, 0);
        // Every chart uses red somewhere, so more than 20 red pixels show that its colours reached
        // the image.
        EXPECT_GT(red, 20);
    }
}
