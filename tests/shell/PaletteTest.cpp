#include "shell/MyTabCtrl.h"
#include "shell/PaletteIcon.h"
#include "controls/ControlCatalogue.h"

#include <QAction>
#include <QHash>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// How much of the picture the kind's drawing covered with something other
// than the white canvas background.
double InkedShare(const QImage& icon) {
    int inked = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QColor pixel = icon.pixelColor(x, y);
            inked += pixel.alpha() > 0 && pixel.lightness() < 230 ? 1 : 0;
        }
    }
    return double(inked) / (icon.width() * icon.height());
}

} // namespace

TEST(PaletteTest, EveryKindDrawsItsOwnPicture) {
    for (const ControlKind& kind : ControlCatalogue()) {
        SCOPED_TRACE(kind.kindName.toStdString());
        const QImage icon = RenderPaletteIcon(kind);
        EXPECT_EQ(icon.size(), QSize(kPaletteIconSize, kPaletteIconSize));
        EXPECT_GT(InkedShare(icon), 0.01);
    }
}

TEST(PaletteTest, TabsHoldTheCatalogueButtonsInOrder) {
    QHash<int, QAction*> actions;
    CMyTabCtrl palette([&](int id) { return actions[id] = new QAction(QString::number(id)); });
    EXPECT_EQ(palette.height(), 60);

    const QStringList labels = {"Common", "Desktop", "Web", "Shape", "Media", "Markup"};
    const std::vector<std::vector<int>> commands = {
        {32774, 32780, 32781, 32782, 32783, 32784, 32785},
        {32827, 32829, 32821, 32856, 32855, 32850, 32786, 32830, 32851, 32832, 32824, 32826, 32819, 32820, 32825},
        {32833, 32834, 32835, 32852, 32836, 32828, 32860},
        {32839, 32840, 32841},
        {32842, 32843, 32847, 32848, 32849, 32822, 32823, 32831, 32857, 32858, 32854, 32853},
        {32845, 32846},
    };
    ASSERT_EQ(palette.count(), labels.size());
    EXPECT_TRUE(palette.HasPictures(PaletteTab::Common));
    EXPECT_FALSE(palette.HasPictures(PaletteTab::Web)) << "pages are drawn when first shown";
    for (int tab = 0; tab < palette.count(); ++tab) {
        SCOPED_TRACE(labels[tab].toStdString());
        palette.setCurrentIndex(tab);
        EXPECT_EQ(palette.tabText(tab), labels[tab]);
        const QList<QAction*> buttons = palette.Page(static_cast<PaletteTab>(tab))->actions();
        ASSERT_EQ(buttons.size(), commands[tab].size());
        for (size_t i = 0; i < commands[tab].size(); ++i) {
            QAction* action = buttons[static_cast<int>(i)];
            EXPECT_EQ(action, actions.value(commands[tab][i]));
            EXPECT_EQ(action->toolTip(), FindControlKindByCommand(commands[tab][i])->Tooltip());
            EXPECT_FALSE(action->icon().isNull());
            EXPECT_EQ(palette.Page(static_cast<PaletteTab>(tab))->widgetForAction(action)->size(), QSize(32, 32));
        }
    }
    qDeleteAll(actions);
}
