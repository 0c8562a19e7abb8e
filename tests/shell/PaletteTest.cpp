/*
 * Tests the control palette: each catalogue kind renders a visible icon of the palette size, and
 * the tab control lays out six tabs whose buttons use the factory's actions in a fixed command
 * order. Labels must fit their buttons in both grid and list layouts. The filter field narrows
 * tabs, shows match counts in tab labels, triggers the best match on Enter and restores everything
 * on Escape. Each test passes a factory lambda that stores every created action in a hash keyed by
 * command id, so buttons can be mapped back to kinds with actions.key. The test then frees the
 * actions with qDeleteAll.
 */
#include "shell/MyTabCtrl.h"
#include "shell/PaletteIcon.h"
#include "controls/ControlCatalogue.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QHash>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// How much of the picture the kind's drawing covered with something other
// than the white canvas background.
double InkedShare(const QImage& icon) {
    // A pixel counts as ink only if it is not fully transparent and its lightness is below 230 of
    // 255, so the white canvas and near-white edges are not counted.
    int inked = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QColor pixel = icon.pixelColor(x, y);
            inked += pixel.alpha() > 0 && pixel.lightness() < 230 ? 1 : 0;
        }
    }
    // Returns the inked fraction: for example, a 24 x 24 image with 6 inked pixels gives 6 / 576,
    // about 0.0104, which just passes the 0.01 threshold below.
    return double(inked) / (icon.width() * icon.height());
}

} // namespace

TEST(PaletteTest, EveryKindDrawsItsOwnPicture) {
    for (const ControlKind& kind : ControlCatalogue()) {
        SCOPED_TRACE(kind.kindName.toStdString());
        const QImage icon = RenderPaletteIcon(kind);
        EXPECT_EQ(icon.size(), QSize(kPaletteIconSize, kPaletteIconSize));
        // More than one percent inked means the kind drew something, not just a blank canvas.
        EXPECT_GT(InkedShare(icon), 0.01);
    }
}

TEST(PaletteTest, TabsHoldTheCatalogueButtonsInOrder) {
    QHash<int, QAction*> actions;
    // The palette asks the factory for one action per command id, and the factory records each one
    // here; the test owns the actions and deletes them at the end.
    CMyTabCtrl palette([&](int id) { return actions[id] = new QAction(QString::number(id)); });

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
    // Only the tab that is current at construction has its pictures drawn; other pages draw when
    // first shown, which is why the loop switches tabs before checking icons.
    EXPECT_FALSE(palette.HasPictures(PaletteTab::Web)) << "pages are drawn when first shown";
    for (int tab = 0; tab < palette.count(); ++tab) {
        SCOPED_TRACE(labels[tab].toStdString());
        // Showing the tab makes its page draw its pictures, which the null-icon check relies on
        // for every tab but Common.
        palette.setCurrentIndex(tab);
        EXPECT_EQ(palette.tabText(tab), labels[tab]);
        const std::vector<QToolButton*> buttons = palette.Page(static_cast<PaletteTab>(tab))->Buttons();
        ASSERT_EQ(buttons.size(), commands[tab].size());
        for (size_t i = 0; i < commands[tab].size(); ++i) {
            QAction* action = buttons[i]->defaultAction();
            // The button must hold the very pointer the factory made for that id; actions.value
            // gives nullptr for an id never requested, so a missing action fails here.
            EXPECT_EQ(action, actions.value(commands[tab][i]));
            EXPECT_EQ(action->toolTip(), FindControlKindByCommand(commands[tab][i])->Tooltip());
            EXPECT_FALSE(action->icon().isNull());
        }
    }
    qDeleteAll(actions);
}

// Every kind's name shows whole with the real font, in both layouts: the
// button is at least as large as the style says its picture and label need,
// no line of the label is wider than the button, and the label is the name.
TEST(PaletteTest, EveryLabelFitsItsButtonInBothLayouts) {
    for (const PaletteLayout layout : {PaletteLayout::Grid, PaletteLayout::List}) {
        QHash<int, QAction*> actions;
        CMyTabCtrl palette([&](int id) { return actions[id] = new QAction(QString::number(id)); });
        if (layout != palette.Layout()) {
            palette.SetLayout(layout);
        }
        // A fixed width makes both layouts be measured at the same known size; the height stays
        // whatever the control chose.
        palette.resize(1100, palette.height());
        palette.show();
        // Pages drawn later than they were laid out keep their buttons' sizes.
        for (int tab = 0; tab < palette.count(); ++tab) {
            palette.setCurrentIndex(tab);
            // Lets the newly current page lay itself out and paint before button sizes are read.
            QApplication::processEvents();
            CPalettePage* page = palette.Page(static_cast<PaletteTab>(tab));
            for (QToolButton* button : page->Buttons()) {
                // actions.key looks up the command id from the action pointer, and the catalogue
                // maps that id back to its kind.
                const ControlKind* kind = FindControlKindByCommand(actions.key(button->defaultAction()));
                SCOPED_TRACE(kind->name.toStdString() + (layout == PaletteLayout::Grid ? " grid" : " list"));
                // A wrapped label joined back with spaces must equal the name, so wrapping may
                // only replace spaces with line breaks.
                EXPECT_EQ(button->text().replace(u'\n', u' '), kind->name);
                EXPECT_GE(button->width(), button->sizeHint().width());
                EXPECT_GE(button->height(), button->sizeHint().height());
                for (const QString& line : button->text().split(u'\n')) {
                    // The comparison is strict, so each line must be narrower than the button
                    // itself.
                    EXPECT_LT(button->fontMetrics().horizontalAdvance(line), button->width());
                }
                // The button's top-left corner is mapped into page coordinates, so the bottom edge
                // can be compared with the visible viewport height.
                const QRect inPage(button->mapTo(page, QPoint(0, 0)), button->size());
                EXPECT_LE(inPage.bottom(), page->viewport()->height()) << "no button is cut at the bottom";
            }
        }
        // Each layout gets a fresh palette, so its actions are freed at the end of each pass.
        qDeleteAll(actions);
    }
}

TEST(PaletteTest, TheFilterNarrowsEveryTabAndBringsTheBestMatchToTheFront) {
    QHash<int, QAction*> actions;
    CMyTabCtrl palette([&](int id) { return actions[id] = new QAction(QString::number(id)); });
    // Collects visible button names in page order, so the expectations also check how the filter
    // orders matches.
    const auto shownNames = [&](PaletteTab tab) {
        QStringList names;
        for (QToolButton* button : palette.Page(tab)->Buttons()) {
            if (!button->isHidden()) {
                names << FindControlKindByCommand(actions.key(button->defaultAction()))->name;
            }
        }
        return names;
    };
    palette.FilterField()->setText(QStringLiteral("slider"));
    // Typing into the filter makes the tab holding the best match current; "slider" matches only
    // in Media.
    EXPECT_EQ(palette.currentIndex(), static_cast<int>(PaletteTab::Media));
    EXPECT_EQ(shownNames(PaletteTab::Media), QStringList({"Horizontal Slider", "Vertical Slider"}));
    // A tab's label gains its match count in parentheses, and a tab with no match is disabled.
    EXPECT_EQ(palette.tabText(static_cast<int>(PaletteTab::Media)), "Media (2)");
    EXPECT_FALSE(palette.isTabEnabled(static_cast<int>(PaletteTab::Common)));

    palette.FilterField()->setText(QStringLiteral("line"));
    EXPECT_EQ(palette.currentIndex(), static_cast<int>(PaletteTab::Shape));
    // "line" matches in both Shape and Media; Shape becomes current, and its buttons are ordered
    // with "Line" before "Vertical Line".
    EXPECT_EQ(shownNames(PaletteTab::Shape), QStringList({"Line", "Vertical Line"}));
    EXPECT_EQ(shownNames(PaletteTab::Media), QStringList({"Line Chart"}));

    // Enter takes the best match, Escape shows every kind again.
    QSignalSpy armed(actions.value(FindControlKind(QStringLiteral("HLine"))->commandId), &QAction::triggered);
    // Return triggers the action of the best match, which is the kind looked up as HLine, so the
    // spy sees exactly one trigger.
    QTest::keyClick(palette.FilterField(), Qt::Key_Return);
    EXPECT_EQ(armed.count(), 1);
    QTest::keyClick(palette.FilterField(), Qt::Key_Escape);
    EXPECT_TRUE(palette.FilterField()->text().isEmpty());
    for (int tab = 0; tab < palette.count(); ++tab) {
        EXPECT_TRUE(palette.isTabEnabled(tab));
        // After Escape every label returns to its plain TabLabel text, and every button is visible
        // again.
        EXPECT_EQ(palette.tabText(tab), CMyTabCtrl::TabLabel(static_cast<PaletteTab>(tab)));
        EXPECT_EQ(shownNames(static_cast<PaletteTab>(tab)).size(),
                  palette.Page(static_cast<PaletteTab>(tab))->Buttons().size());
    }
    qDeleteAll(actions);
}
