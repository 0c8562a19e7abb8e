// What every picture owes the canvas, checked over every catalogue row: any
// rectangle at any zoom (from a file, or the zoom-out limit) draws without
// failing on either surface, stays a small picture, keeps the system font's
// size, and hands the kit's pen and brush back selected.
#include "ControlTestSupport.h"
#include "platform/PainterDC.h"

#include <QRegularExpression>
#include <limits>

namespace {

// The kinds that draw their text in a font of their own size.
bool HasOwnTextFont(const QString& kindName) {
    return kindName == QLatin1String("Title") || kindName == QLatin1String("Link");
}

// The kinds that lay their texts out themselves and give none of them a
// rectangle the surface would have to turn around, whatever their own is.
bool KeepsTextRectanglesUpright(const QString& kindName) {
    static const QStringList kinds = {"Calendar", "DatePicker", "DataGrid", "Table", "LinkBar", "VLinkBar", "Tooltip"};
    return kinds.contains(kindName);
}

struct Placement {
    const char* name;
    double left, top, right, bottom;
    double zoom;
};

std::vector<Placement> Placements() {
    const double huge = 1e300;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Rect {
        const char* name;
        double left, top, right, bottom;
    };
    // clang-format off
    const Rect rects[] = {
        {"ordinary", 10, 20, 170, 160}, {"one pixel", 10, 20, 11, 21}, {"empty", 10, 20, 10, 20},
        {"inverted", 170, 160, 10, 20}, {"huge", -huge, -huge, huge, huge}, {"at the far end", huge, huge, huge, huge},
        {"not a number", nan, nan, nan, nan}, {"narrow", 0, 0, 20, 24},
    };
    // clang-format on
    std::vector<Placement> placements;
    for (const Rect& rect : rects) {
        for (const double zoom : {1.0, 2.0, 0.05, 0.01, 0.0, -1.0, 1e300}) {
            placements.push_back({rect.name, rect.left, rect.top, rect.right, rect.bottom, zoom});
        }
    }
    return placements;
}

class CatalogueDrawingTest : public ::testing::TestWithParam<ControlKindId> {
protected:
    const ControlKind& Kind() const { return ControlCatalogue()[static_cast<size_t>(GetParam())]; }

    std::unique_ptr<CDiagramEntity> Place(const Placement& placement) const {
        EntityRecord record;
        record.kindName = Kind().kindName;
        record.text = Kind().text;
        record.horizontalScrollBar = 1;
        record.verticalScrollBar = 1;
        record.left = placement.left;
        record.top = placement.top;
        record.right = placement.right;
        record.bottom = placement.bottom;
        return std::unique_ptr<CDiagramEntity>(CreateEntityForKind(record));
    }
};

TEST_P(CatalogueDrawingTest, DrawsSafelyInAnyRectangleAtAnyZoom) {
    const LOGFONT systemFont = static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT))->GetLogFont();
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    CPainterDC painter(&image);
    for (const Placement& placement : Placements()) {
        SCOPED_TRACE(testing::Message() << placement.name << ", zoom " << placement.zoom);
        const std::unique_ptr<CDiagramEntity> control = Place(placement);
        FontRecordingDC dc;
        control->Draw(&dc, placement.zoom);
        EXPECT_LT(dc.Log().size(), 60);
        if (placement.name == std::string("ordinary") && placement.zoom >= 1.0 && placement.zoom <= 2.0) {
            EXPECT_FALSE(dc.Log().isEmpty()) << "every kind draws something";
        }
        ExpectKitSelection(dc);
        if (KeepsTextRectanglesUpright(Kind().kindName)) {
            for (const QString& text : dc.Log().filter(QRegularExpression(QStringLiteral("^Text ")))) {
                const QStringList parts = text.split(u' ');
                EXPECT_LT(parts[1].toInt(), parts[3].toInt()) << text.toStdString();
                EXPECT_LT(parts[2].toInt(), parts[4].toInt()) << text.toStdString();
            }
        }
        if (!HasOwnTextFont(Kind().kindName)) {
            for (const LOGFONT& font : dc.TextFonts()) {
                EXPECT_EQ(font.lfHeight, systemFont.lfHeight);
                EXPECT_EQ(font.lfWidth, systemFont.lfWidth);
            }
        }
        control->Draw(&painter, placement.zoom);
        ExpectKitSelection(painter);
    }
}

std::vector<ControlKindId> AllKinds() {
    std::vector<ControlKindId> kinds;
    for (const ControlKind& kind : ControlCatalogue()) {
        kinds.push_back(kind.id);
    }
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, CatalogueDrawingTest, ::testing::ValuesIn(AllKinds()),
                         [](const auto& info) {
                             return ControlCatalogue()[static_cast<size_t>(info.param)].kindName.toStdString();
                         });

} // namespace
