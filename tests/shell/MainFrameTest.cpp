/*
 * Checks the main frame as a whole: menus, toolbar, accelerators and status bar against fixed
 * tables of command ids and texts; start-up with and without files; open, save and recent files;
 * the restored layout; dropped files; commands acting on every document; several windows of one
 * document; the palette; keyboard-only placing; closing with unsaved changes; command states and
 * printing. Each test starts the application through the shell fixture, often with files made by
 * WriteMockup, runs commands by id and answers dialogs and save questions from the fixture's
 * scripted prompts, whose records of questions, errors and chosen files are checked afterwards.
 * Several tests call Stop and Start again to see what a new run reads back from the settings.
 */
#include "ShellFixture.h"

#include "../framework/RefusedPaths.h"
#include "shell/AppCommandIds.h"
#include "shell/KeyboardIndicators.h"
#include "shell/MyTabCtrl.h"
#include "view/InPlaceTextEdit.h"
#include "view/QuickAddPopup.h"
#include "view/SkelvarView.h"
#include "view/ViewCommands.h"
#include "shell/WindowsDlg.h"
#include "controls/ControlCatalogue.h"
#include "editor/EditorCommandIds.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QDropEvent>
#include <QHash>
#include <QLineEdit>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// Builds count buttons in one row and saves them under the test folder: button i (from 0) spans
// left 20 + 90 i to left + 72 and top 20 to 42, so two buttons cover 20..92 and 110..182. The save
// is only an expectation, so a failed write still returns the path and the test carries on.
QString ShellFixture::WriteMockup(const QString& name, int count) {
    CSkelvarDoc document;
    for (int i = 0; i < count; ++i) {
        EntityRecord record;
        record.kindName = QStringLiteral("Button");
        record.text = QStringLiteral("Button %1").arg(i + 1);
        record.left = 20 + 90 * i;
        record.top = 20;
        record.right = record.left + 72;
        record.bottom = 42;
        document.GetData()->Add(CreateEntityForKind(record));
    }
    const QString path = PathIn(name);
    EXPECT_TRUE(document.OnSaveDocument(path));
    return path;
}

namespace {

// Marks a separator in the expected tables; no command id in them is 0.
constexpr int kSep = 0;

// An item as a menu shows it: its text, a tab and its first shortcut.
QString Shown(const QAction* action) {
    const QString shortcut = action->shortcut().toString(QKeySequence::PortableText);
    // PortableText writes the shortcut the same way on every platform, matching the expected
    // strings; shortcut() gives only the first of an action's keys.
    return shortcut.isEmpty() ? action->text() : action->text() + u'\t' + shortcut;
}

struct MenuItem {
    int id; // kSep for a separator
    const char* text;
};

// The document tab's text as the area shows it.
QString TabText(CMainFrame& frame, const CChildFrame* child) {
    // The tab index is the child frame's position in the area's window list; with no tab bar found
    // the text is empty.
    const QTabBar* tabs = frame.MdiArea()->findChild<QTabBar*>();
    const int index = static_cast<int>(frame.MdiArea()->subWindowList().indexOf(const_cast<CChildFrame*>(child)));
    return tabs != nullptr ? tabs->tabText(index) : QString();
}

} // namespace

// --- Structure ------------------------------------------------------------------------------

TEST_F(ShellFixture, MenusHoldTheCommandsInOrderWithTheirTexts) {
    ASSERT_TRUE(Start());
    // Each menu's visible items in order; non-separator ids are compared with each action's data,
    // and the texts include the shortcut after a tab, as Shown builds them.
    const std::vector<std::pair<QString, std::vector<MenuItem>>> menus = {
        {"&File",
         {{57600, "&New\tCtrl+N"}, {57601, "&Open...\tCtrl+O"}, {57602, "&Close"}, {32811, "Close All"},
          {57603, "&Save\tCtrl+S"}, {57604, "Save &As..."}, {32800, "Save All"}, {kSep, ""},
          {32801, "Export Snapshot to PNG file"}, {32878, "Export as PNG at 2x..."},
          {32879, "Export as PNG at 3x..."}, {32876, "Export as PDF..."}, {32877, "Export as SVG..."},
          {32803, "Export All Snapshots"},
          {32804, "Export Snapshot to Clipboard"}, {32805, "Export Mockup"}, {32806, "Import Mockup"}, {kSep, ""},
          {57607, "&Print...\tCtrl+P"}, {57609, "Print Pre&view"}, {57606, "P&rint Setup..."}, {kSep, ""},
          {57616, "Recent File"}, {kSep, ""}, {57665, "E&xit"}}},
        {"&Edit",
         {{57643, "&Undo\tCtrl+Z"}, {57644, "&Redo\tCtrl+Y"}, {kSep, ""}, {57635, "Cu&t\tCtrl+X"},
          {57634, "&Copy\tCtrl+C"}, {57637, "&Paste\tCtrl+V"}, {3280, "Delete\tDel"}, {kSep, ""},
          {57642, "Select All\tCtrl+A"}, {kSep, ""}, {3278, "Group"}, {3279, "Ungroup"}, {kSep, ""},
          {3286, "Duplicate\tCtrl+D"}, {3285, "Multidraw"}, {3272, "Properties\tAlt+Return"},
          {32901, "Edit &Text\tF2"},
          {32900, "&Quick Add...\tCtrl+K"}}},
        {"&Arrange",
         {{3281, "Bring to Front"}, {3283, "Bring Forward"}, {3284, "Send Backward"}, {3282, "Send to Back"},
          {kSep, ""}, {3287, "Align Left\tCtrl+Shift+L"}, {3288, "Align Centre\tCtrl+Shift+E"},
          {3289, "Align Right\tCtrl+Shift+R"}, {3290, "Align Top\tCtrl+Shift+T"},
          {3291, "Align Middle\tCtrl+Shift+M"}, {3292, "Align Bottom\tCtrl+Shift+B"}, {kSep, ""},
          {3293, "Distribute Horizontally\tCtrl+Alt+H"}, {3294, "Distribute Vertically\tCtrl+Alt+V"}, {kSep, ""},
          {3295, "Make Same Width\tCtrl+Alt+W"}, {3296, "Make Same Height\tCtrl+Alt+E"},
          {3297, "Make Same Size\tCtrl+Alt+S"}}},
        {"&View",
         {{59392, "Tool Bar"}, {59393, "&Status Bar"}, {32890, "Ins&pector"},
          {32902, "Palette as &List"}, {kSep, ""},
          {32870, "Zoom &In\tCtrl++"},
          {32871, "Zoom &Out\tCtrl+-"}, {32872, "&Actual Size\tCtrl+0"}, {32873, "Zoom to &Fit"},
          {32880, "Scale &Text with Zoom"}, {kSep, ""}, {32874, "Show &Grid"}, {32875, "S&nap to Grid"},
          {32881, "Smart G&uides"}}},
        {"&Window", {{57648, "&New Window"}, {kSep, ""}, {1310, "&Windows..."}}},
        {"&Help",
         {{57670, "Contents"}, {kSep, ""}, {32815, "Home"}, {32814, "Feedback and Support"}, {kSep, ""},
          {57664, "&About Skelvar..."}}},
    };
    const QList<QAction*> bar = Frame().menuBar()->actions();
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(menus.size()));
    for (size_t m = 0; m < menus.size(); ++m) {
        SCOPED_TRACE(menus[m].first.toStdString());
        EXPECT_EQ(bar[static_cast<int>(m)]->text(), menus[m].first);
        QList<QAction*> items;
        // Hidden actions are skipped, so the table lists only what a user sees when the menu
        // opens.
        for (QAction* item : bar[static_cast<int>(m)]->menu()->actions()) {
            if (item->isVisible()) {
                items << item;
            }
        }
        ASSERT_EQ(items.size(), static_cast<qsizetype>(menus[m].second.size()));
        for (size_t i = 0; i < menus[m].second.size(); ++i) {
            const MenuItem& expected = menus[m].second[i];
            const QAction* item = items[static_cast<int>(i)];
            SCOPED_TRACE(expected.text);
            // A separator is expected exactly where the table has kSep; only the other rows
            // compare id and text.
            EXPECT_EQ(item->isSeparator(), expected.id == kSep);
            if (expected.id != kSep) {
                EXPECT_EQ(item->data().toInt(), expected.id);
                EXPECT_EQ(Shown(item), QString::fromUtf8(expected.text));
            }
        }
    }
}

TEST_F(ShellFixture, ToolbarAndAcceleratorsFollowTheTables) {
    ASSERT_TRUE(Start());
    // The toolbar's ids in order, with kSep for separators; every real button must carry an icon
    // of its own.
    const std::vector<int> toolbar = {57600, 57601, 57603, 32800, kSep, 32801, 32803, 57607, kSep, 57643, 57644,
                                      57635, 57634, 57637, 3280,  kSep, 3286,  3285,  3272,  kSep, 3278,  3279,
                                      3281,  3283,  3284,  3282,  kSep, 3287,  3288,  3289,  3290,  3291,
                                      3292,  3293,  3294,  kSep, 57670, 32815};
    const QList<QAction*> buttons = Frame().MainToolBar()->actions();
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(toolbar.size()));
    for (size_t i = 0; i < toolbar.size(); ++i) {
        const QAction* button = buttons[static_cast<int>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(button->isSeparator(), toolbar[i] == kSep);
        if (toolbar[i] != kSep) {
            EXPECT_EQ(button->data().toInt(), toolbar[i]);
            EXPECT_FALSE(button->icon().isNull()) << "a fresh machine has no icon theme to fall back on";
        }
    }
    EXPECT_EQ(Frame().MainToolBar()->windowTitle(), "Standard");

    // statusTip is the prompt shown while an item is highlighted and toolTip the button's hover
    // text; an empty prompt means the command has none.
    const struct {
        int id;
        const char* prompt;
        const char* tooltip;
    } texts[] = {{57600, "Create a new document", "New"}, {32800, "", "Save All"},
                 {57670, "", "Online Tutorials"}, {32815, "", "Home"}};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.id);
        EXPECT_EQ(Frame().Action(text.id)->statusTip(), text.prompt);
        EXPECT_EQ(Frame().Action(text.id)->toolTip(), text.tooltip);
    }

    const struct {
        const char* keys;
        int id;
    } accelerators[] = {{"Ctrl+C", 57634}, {"Ctrl+Ins", 57634}, {"Ctrl+X", 57635}, {"Shift+Del", 57635},
                        {"Ctrl+V", 57637}, {"Shift+Ins", 57637}, {"Ctrl+Z", 57643}, {"Alt+Backspace", 57643},
                        {"Ctrl+Y", 57644}, {"Ctrl+N", 57600},    {"Ctrl+O", 57601}, {"Ctrl+S", 57603},
                        {"Ctrl+P", 57607}, {"Ctrl+A", 57642},    {"F6", 57680},     {"Shift+F6", 57681},
                        {"Ctrl+Shift+L", 3287}, {"Ctrl+Shift+B", 3292}, {"Ctrl+Alt+V", 3294}, {"Ctrl+Alt+S", 3297},
                        {"Del", 3280}, {"Ctrl+D", 3286}, {"Alt+Return", 3272}, {"Alt+Enter", 3272}};
    // Each listed key must belong to exactly one action of the frame, the listed one; copy, cut,
    // paste, undo and properties answer to two keys each.
    for (const auto& accelerator : accelerators) {
        SCOPED_TRACE(accelerator.keys);
        QList<int> owners;
        for (const QAction* action : Frame().actions()) {
            // QKeySequence parses portable names such as Ctrl+Ins and Alt+Return into the same
            // sequences the actions hold.
            if (action->shortcuts().contains(QKeySequence(QString::fromLatin1(accelerator.keys)))) {
                owners << action->data().toInt();
            }
        }
        EXPECT_EQ(owners, QList<int>{accelerator.id});
    }

    // No key starts two commands.
    QHash<QKeySequence, int> ownerOf;
    for (const QAction* action : Frame().actions()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            // The first action seen with a key becomes its owner, and any later action with a
            // different id on that key fails; actions sharing one id may share keys.
            const int owner = ownerOf.value(keys, action->data().toInt());
            EXPECT_EQ(owner, action->data().toInt()) << keys.toString().toStdString();
            ownerOf.insert(keys, owner);
        }
    }
    // Nor does an accelerator take a key the canvas keeps for another command.
    for (const CommandRow& row : Frame().Commands()) {
        for (const FocusKey& focusKey : row.focusKeys) {
            EXPECT_EQ(ownerOf.value(focusKey.key, row.id), row.id) << focusKey.key.toString().toStdString();
        }
    }
}

TEST_F(ShellFixture, BarsAreFixedAndTheStatusBarShowsReadyAndTheLocks) {
    ASSERT_TRUE(Start());
    // Only direct children are the frame's own bars; each must stay docked at the top, neither
    // movable nor floatable.
    for (const QToolBar* bar : Frame().findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(bar->windowTitle().toStdString());
        EXPECT_FALSE(bar->isMovable());
        EXPECT_FALSE(bar->isFloatable());
        EXPECT_EQ(Frame().toolBarArea(const_cast<QToolBar*>(bar)), Qt::TopToolBarArea);
    }
    const CPalettePage* common = Frame().PaletteTabs()->Page(PaletteTab::Common);
    // The viewport may fall short of the needed height only by the height of a horizontal scroll
    // bar.
    EXPECT_GE(common->viewport()->height(), common->NeededHeight() - common->horizontalScrollBar()->sizeHint().height())
        << "the palette is tall enough for its buttons";
    EXPECT_EQ(Frame().statusBar()->currentMessage(), "Ready");

    // A command's prompt while it is highlighted, then "Ready" again.
    QStatusTipEvent hover(Frame().Action(ID_FILE_NEW)->statusTip());
    // Qt sends a status-tip event while a menu item or button is highlighted; an empty one ends
    // the prompt and the frame goes back to Ready.
    QApplication::sendEvent(&Frame(), &hover);
    EXPECT_EQ(Frame().statusBar()->currentMessage(), "Create a new document");
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(&Frame(), &leave);
    EXPECT_EQ(Frame().statusBar()->currentMessage(), "Ready");

    QStringList panes;
    // Only labels with text are collected, so panes that are empty for now, such as the position
    // pane without a selection, do not count.
    for (const QLabel* pane : Frame().statusBar()->findChildren<QLabel*>()) {
        if (!pane->text().isEmpty()) {
            panes << pane->text();
        }
    }
    EXPECT_EQ(panes, QStringList({"100%", "CAP", "NUM", "SCRL"}));
    // A separate indicator set on the same status bar, fed raw modifier masks so the lock panes
    // can be checked without touching the real keyboard.
    CKeyboardIndicators indicators(Frame().statusBar(), false);
    indicators.ShowNativeModifiers(0x02); // X11 Lock
    EXPECT_TRUE(indicators.CapsLock()->isEnabled());
    EXPECT_FALSE(indicators.NumLock()->isEnabled());
    indicators.ShowNativeModifiers(0x10); // X11 Mod2
    EXPECT_FALSE(indicators.CapsLock()->isEnabled());
    EXPECT_TRUE(indicators.NumLock()->isEnabled());
}

// The main window as a user sees it, with a mockup open. Setting
// SKELVAR_SCREENSHOT to a path writes the picture there (the README's).
TEST_F(ShellFixture, MainWindowShowsTheMockupUnderTheBars) {
    ASSERT_TRUE(Start({QStringLiteral(SKELVAR_SOURCE_DIR "/examples/settings-window.skelvar")}));
    Frame().resize(1024, 720);
    // The first palette tab is made current and events processed so the picture shows a settled
    // layout.
    Frame().PaletteTabs()->setCurrentIndex(0);
    QApplication::processEvents();
    // The list box selected, so that the inspector shows its fields.
    QTest::mouseClick(Active()->View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(350, 250));
    QApplication::processEvents();
    const QImage shot = Frame().grab().toImage();
    ASSERT_EQ(shot.size(), QSize(1024, 720));
    const QPoint canvasOrigin = Active()->View()->viewport()->mapTo(&Frame(), QPoint(0, 0));
    // The canvas must start below the palette tabs, never under them.
    EXPECT_GE(canvasOrigin.y(),
              Frame().PaletteTabs()->mapTo(&Frame(), QPoint(0, 0)).y() + Frame().PaletteTabs()->height());
    // The mockup's window frame starts at the canvas origin.
    EXPECT_EQ(shot.pixelColor(canvasOrigin + QPoint(0, 40)).lightness(), 0);
    // Saving the picture is optional and only happens when the variable names a path.
    if (qEnvironmentVariableIsSet("SKELVAR_SCREENSHOT")) {
        ASSERT_TRUE(shot.save(qEnvironmentVariable("SKELVAR_SCREENSHOT")));
    }
}

// --- Start-up, recent files, layout -----------------------------------------------------------

TEST_F(ShellFixture, StartsWithOneNewMockupOrTheNamedFiles) {
    // A start without files opens one new untitled mockup, and titles count up with each new one.
    ASSERT_TRUE(Start());
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(ActiveDocument().GetTitle(), "Skelvar1");
    EXPECT_FALSE(ActiveDocument().IsModified());
    // "[*]" is Qt's placeholder for the modified marker in a window title.
    EXPECT_EQ(Frame().windowTitle(), "Skelvar1[*] - Skelvar");
    Run(ID_FILE_NEW);
    EXPECT_EQ(ActiveDocument().GetTitle(), "Skelvar2");
    Stop();

    ASSERT_TRUE(Start({QStringLiteral(SKELVAR_SOURCE_DIR "/examples/login-dialog.skelvar")}));
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(ActiveDocument().GetData()->GetCount(), 9);
    // A named file gives its file name to the title and its 9 controls to the document.
    EXPECT_EQ(Frame().windowTitle(), "login-dialog.skelvar[*] - Skelvar");
    Stop();

    // A file that cannot be read is named to the user, and with nothing else
    // to show the program does not start.
    QFile broken(PathIn("broken.skelvar"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A document that stops after its opening tags, so the reader cannot parse it.
    broken.write("<skelvar><controls>");
    broken.close();
    // With the only named file failing, Start reports failure, one error names the file and no
    // document is left.
    EXPECT_FALSE(Start({broken.fileName()}));
    ASSERT_EQ(m_prompts.errors.size(), 1);
    EXPECT_TRUE(m_prompts.errors[0].contains("broken.skelvar"));
    EXPECT_EQ(DocumentCount(), 0u);
}

TEST_F(ShellFixture, OpeningAnOpenFileActivatesItsWindowAndAFailureKeepsTheOthers) {
    const QString a = WriteMockup("a.skelvar", 2);
    const QString b = WriteMockup("b.skelvar", 1);
    ASSERT_TRUE(Start({a, b}));
    // The last named file is the active one after start.
    EXPECT_EQ(&ActiveDocument(), App().Documents()[1]);
    // A path through "./" is recognised as the open document, which is activated instead of opened
    // twice.
    EXPECT_EQ(App().OpenDocumentFile(PathIn("./a.skelvar")), App().Documents()[0]);
    EXPECT_EQ(DocumentCount(), 2u);
    EXPECT_EQ(&ActiveDocument(), App().Documents()[0]);

    // A failed open reports one error and leaves both open documents in place.
    EXPECT_EQ(App().OpenDocumentFile(PathIn("missing.skelvar")), nullptr);
    EXPECT_EQ(m_prompts.errors.size(), 1);
    EXPECT_EQ(DocumentCount(), 2u);
}

TEST_F(ShellFixture, OpenAndTheCommandLineRefuseWhatCannotBeAMockup) {
    // Each refused path comes with the reason its error is expected to give.
    const std::vector<RefusedPath> refused = MakeRefusedPaths(m_dir.path());
    QStringList paths;
    for (const RefusedPath& path : refused) {
        paths << path.path;
    }
    // At start-up each refused path gives exactly one error, in the given order and in the form
    // Cannot open "path": reason., and with nothing opened Start fails.
    EXPECT_FALSE(Start(paths)) << "nothing to show";
    EXPECT_EQ(DocumentCount(), 0u);
    ASSERT_EQ(m_prompts.errors.size(), qsizetype(refused.size()));
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(m_prompts.errors[qsizetype(i)],
                  QStringLiteral("Cannot open \"%1\": %2.").arg(refused[i].path, refused[i].reason));
    }
    Stop();

    // Errors are cleared so the second half counts only its own.
    m_prompts.errors.clear();
    ASSERT_TRUE(Start());
    for (const RefusedPath& path : refused) {
        SCOPED_TRACE(path.name);
        // Opening from a running application fails the same way and leaves the one new mockup
        // open.
        EXPECT_EQ(App().OpenDocumentFile(path.path), nullptr);
        ASSERT_FALSE(m_prompts.errors.isEmpty());
        EXPECT_TRUE(m_prompts.errors.last().contains(path.reason)) << m_prompts.errors.last().toStdString();
    }
    EXPECT_EQ(m_prompts.errors.size(), qsizetype(refused.size()));
    EXPECT_EQ(DocumentCount(), 1u);
}

TEST_F(ShellFixture, OpenAndSaveAsUseTheTemplateFilterAndExtension) {
    const QString a = WriteMockup("a.skelvar", 2);
    ASSERT_TRUE(Start());
    m_prompts.chosenFiles = {a};
    Run(ID_FILE_OPEN);
    ASSERT_EQ(DocumentCount(), 2u);
    EXPECT_EQ(ActiveDocument().GetPathName(), a);

    // A name typed without extension gets .skelvar appended before the save.
    m_prompts.chosenFiles = {PathIn("copy")};
    Run(ID_FILE_SAVE_AS);
    EXPECT_EQ(ActiveDocument().GetPathName(), PathIn("copy.skelvar"));
    EXPECT_TRUE(QFile::exists(PathIn("copy.skelvar")));
    // The open and the save chooser were each offered the same single filter.
    EXPECT_EQ(m_prompts.chooserFilters, QStringList({"Skelvar Files (*.skelvar)", "Skelvar Files (*.skelvar)"}));
    EXPECT_EQ(Frame().windowTitle(), "copy.skelvar[*] - Skelvar");
}

TEST_F(ShellFixture, RecentFilesKeepTheLastFourAndDropOneThatIsGone) {
    ASSERT_TRUE(Start());
    // With an empty list the first entry shows placeholder text and is disabled.
    QAction* first = Frame().Action(ID_FILE_MRU_FILE1);
    EXPECT_EQ(first->text(), "Recent File");
    EXPECT_FALSE(first->isEnabled());

    QStringList files;
    for (const char* name : {"1.skelvar", "2.skelvar", "3.skelvar", "4.skelvar", "5.skelvar"}) {
        files << WriteMockup(name);
        ASSERT_NE(App().OpenDocumentFile(files.last()), nullptr);
    }
    // Only four are kept, newest first, so opening five drops the first one opened.
    EXPECT_EQ(App().RecentFiles().Files(), QStringList({files[4], files[3], files[2], files[1]}));
    QApplication::processEvents();
    // "&1 " numbers the entry as its mnemonic, followed by the full path.
    EXPECT_EQ(first->text(), "&1 " + files[4]);
    EXPECT_TRUE(first->isEnabled());

    Run(32811); // Close All
    // The second entry is 4.skelvar; once its file is removed, choosing it must open nothing,
    // report one error and drop it from the list while the rest keep their order.
    ASSERT_TRUE(QFile::remove(files[3]));
    Run(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(DocumentCount(), 0u) << "a file that is gone must not open as an empty mockup";
    ASSERT_EQ(m_prompts.errors.size(), 1);
    EXPECT_TRUE(m_prompts.errors[0].contains("4.skelvar"));
    EXPECT_EQ(App().RecentFiles().Files(), QStringList({files[4], files[2], files[1]}));

    // The third entry is now 2.skelvar; opening it moves it to the front.
    Run(ID_FILE_MRU_FILE1 + 2);
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(ActiveDocument().GetPathName(), files[1]);
    EXPECT_EQ(App().RecentFiles().Files().first(), files[1]);
}

TEST_F(ShellFixture, RecentFilesReachTheSettingsAsSoonAsOpenOrSaveAsNamesThem) {
    // What a run started after a crash would read: no clean exit wrote it.
    // A copy, because settings objects of one process share what they have
    // not yet written.
    const auto stored = [this] {
        QFile::remove(PathIn("on-disk.ini"));
        EXPECT_TRUE(QFile::copy(SettingsFile(), PathIn("on-disk.ini")));
        // A fresh list of four read from the copy shows what the settings file held at that
        // moment.
        QSettings settings(PathIn("on-disk.ini"), QSettings::IniFormat);
        CRecentFileList list(4);
        list.ReadList(settings);
        return list.Files();
    };
    const QString a = WriteMockup("a.skelvar");
    const QString b = WriteMockup("b.skelvar");
    ASSERT_TRUE(Start({a}));
    // Naming a file at start-up already stores it, and each later open adds to the front.
    EXPECT_EQ(stored(), QStringList{a});
    ASSERT_NE(App().OpenDocumentFile(b), nullptr);
    EXPECT_EQ(stored(), QStringList({b, a}));

    m_prompts.chosenFiles = {PathIn("copy")};
    Run(ID_FILE_SAVE_AS);
    const QStringList afterSaveAs{PathIn("copy.skelvar"), b, a};
    EXPECT_EQ(stored(), afterSaveAs);
    EXPECT_EQ(App().RecentFiles().Files(), afterSaveAs);
    QApplication::processEvents();
    EXPECT_EQ(Frame().Action(ID_FILE_MRU_FILE1)->text(), "&1 " + PathIn("copy.skelvar"));

    // A new mockup saved for the first time is named too; a save that fails is not.
    Run(ID_FILE_NEW);
    m_prompts.chosenFiles = {PathIn("missing-folder/new.skelvar")};
    // Saving into a folder that does not exist fails with one error and leaves the stored list
    // unchanged.
    Run(ID_FILE_SAVE_AS);
    EXPECT_EQ(m_prompts.errors.size(), 1);
    EXPECT_EQ(stored(), afterSaveAs);
    m_prompts.chosenFiles = {PathIn("new.skelvar")};
    Run(ID_FILE_SAVE_AS);
    EXPECT_EQ(stored(), QStringList({PathIn("new.skelvar"), PathIn("copy.skelvar"), b, a}));
}

TEST_F(ShellFixture, AHiddenToolbarIsShownAgainAfterARestart) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(StateOf(ID_VIEW_TOOLBAR).IsChecked());
    // Both bars are hidden and the size changed, then the frame is closed before Stop, so the next
    // run has a stored layout to restore.
    Run(ID_VIEW_TOOLBAR);
    Run(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(Frame().IsToolBarShown());
    EXPECT_FALSE(StateOf(ID_VIEW_TOOLBAR).IsChecked());
    EXPECT_FALSE(StateOf(ID_VIEW_STATUS_BAR).IsChecked());
    Frame().resize(900, 640);
    ASSERT_TRUE(Frame().close());
    Stop();

    ASSERT_TRUE(Start());
    // On the next run the toolbar is shown whatever was stored, while the status bar stays hidden
    // and the size comes back.
    EXPECT_TRUE(Frame().IsToolBarShown());
    EXPECT_TRUE(StateOf(ID_VIEW_TOOLBAR).IsChecked());
    EXPECT_FALSE(Frame().IsStatusBarShown()) << "the rest of the layout is kept";
    EXPECT_EQ(Frame().size(), QSize(900, 640));
}

TEST_F(ShellFixture, DroppedFilesOpenOneDocumentEach) {
    const QString a = WriteMockup("a.skelvar");
    const QString b = WriteMockup("b.skelvar");
    ASSERT_TRUE(Start());
    QMimeData data;
    // Two local files and one web address; only the local files open, appended after the mockup
    // created at start-up.
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl(QStringLiteral("https://example.org/x"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &drop);
    // Three documents: the start-up mockup and one per local file, in drop order.
    ASSERT_EQ(DocumentCount(), 3u);
    EXPECT_EQ(App().Documents()[1]->GetPathName(), a);
    EXPECT_EQ(App().Documents()[2]->GetPathName(), b);
}

// --- Commands on all documents ------------------------------------------------------------------

TEST_F(ShellFixture, CloseAllAsksForTheModifiedOneAndCancelKeepsOnlyIt) {
    ASSERT_TRUE(Start({WriteMockup("a.skelvar"), WriteMockup("b.skelvar"), WriteMockup("c.skelvar")}));
    // Only b is modified: its controls are all deleted.
    CSkelvarDoc* b = App().Documents()[1];
    Frame().ActivateDocument(b);
    ASSERT_TRUE(Run(ID_EDIT_SELECT_ALL));
    ASSERT_TRUE(Run(ID_EDIT_DELETE));
    ASSERT_TRUE(b->IsModified());

    // Cancel on b's question stops Close All after the unmodified a and c closed without asking,
    // so b remains with its one window still showing it.
    m_prompts.saveAnswers = {IDocumentHost::SaveChangesAnswer::Cancel};
    ASSERT_TRUE(Run(ID_FILE_CLOSE_ALL));
    EXPECT_EQ(m_prompts.questions, QStringList{"Save changes to " + PathIn("b.skelvar") + "?"});
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(App().Documents()[0], b);
    EXPECT_EQ(Frame().ChildFrames().size(), 1);
    EXPECT_EQ(Active()->View()->GetDocument(), b);
}

TEST_F(ShellFixture, SaveAllAsksOnlyForTheNewDocument) {
    const QString a = WriteMockup("a.skelvar");
    const QString b = WriteMockup("b.skelvar");
    ASSERT_TRUE(Start({a, b}));
    // A new untitled third document, then one control placed in each of the three by arming the
    // first catalogue kind and clicking on the canvas.
    Run(ID_FILE_NEW);
    for (CSkelvarDoc* document : App().Documents()) {
        Frame().ActivateDocument(document);
        Run(ControlCatalogue()[0].commandId);
        QTest::mouseClick(Active()->View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        ASSERT_TRUE(document->IsModified());
    }
    // Only the untitled document needs a file chooser; the answer "fresh" gets the extension
    // added.
    m_prompts.chosenFiles = {PathIn("fresh")};
    ASSERT_TRUE(Run(ID_FILE_SAVE_ALL));
    EXPECT_EQ(m_prompts.dialogs, QStringList{"QFileDialog"});
    for (CSkelvarDoc* document : App().Documents()) {
        SCOPED_TRACE(document->GetTitle().toStdString());
        EXPECT_FALSE(document->IsModified());
    }
    EXPECT_EQ(App().Documents()[2]->GetPathName(), PathIn("fresh.skelvar"));
    // Reading a back into a separate document checks what Save All wrote to disk, not only the
    // modified flags.
    CSkelvarDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(a));
    EXPECT_EQ(reread.GetData()->GetCount(), 2);
}

TEST_F(ShellFixture, ExportAllSnapshotsWritesTheSavedOnesAndAsksForTheNewOne) {
    ASSERT_TRUE(Start({WriteMockup("a.skelvar"), WriteMockup("b.skelvar", 3)}));
    Run(ID_FILE_NEW);
    EXPECT_FALSE(StateOf(ID_FILE_EXPORT_ALL_SNAPSHOTS).IsEnabled()) << "the active mockup is empty";
    // With a mockup that has controls active the command runs for all three; the new one's chooser
    // is cancelled, so it writes nothing.
    Frame().ActivateDocument(App().Documents()[0]);
    m_prompts.chosenFiles = {QString()}; // the new one's chooser is cancelled
    ASSERT_TRUE(Run(ID_FILE_EXPORT_ALL_SNAPSHOTS));
    EXPECT_EQ(m_prompts.dialogs, QStringList{"QFileDialog"});
    // b's three buttons, 90 apart, make its picture 180 wider than a's at the same height.
    EXPECT_EQ(QImage(PathIn("a.png")).size(), QSize(94, 44));
    EXPECT_EQ(QImage(PathIn("b.png")).size(), QSize(274, 44));
    // Exactly two pictures exist, so the cancelled mockup left no file.
    EXPECT_EQ(QDir(PathIn(".")).entryList({"*.png"}).size(), 2);
}

TEST_F(ShellFixture, NewWindowShowsTheSameDocumentAndItsEdits) {
    ASSERT_TRUE(Start());
    CChildFrame* first = Active();
    // The second window shows the same document, and the titles gain :1 and :2 to tell the windows
    // apart.
    ASSERT_TRUE(Run(ID_WINDOW_NEW));
    CChildFrame* second = Active();
    ASSERT_NE(first, second);
    EXPECT_EQ(&second->Document(), &first->Document());
    EXPECT_EQ(first->windowTitle(), "Skelvar1:1[*]");
    EXPECT_EQ(second->windowTitle(), "Skelvar1:2[*]");

    // A control placed in the second window appears in the first, and both windows show the
    // document as modified.
    Run(ControlCatalogue()[0].commandId);
    QTest::mouseClick(second->View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(first->View()->GetDiagramEntityContainer()->GetCount(), 1);
    EXPECT_TRUE(first->isWindowModified());
    // Tabs mark a modified document with a trailing * instead of the [*] placeholder.
    EXPECT_EQ(TabText(Frame(), first), "Skelvar1:1*");
    EXPECT_EQ(TabText(Frame(), second), "Skelvar1:2*");

    // The Window menu and the button at the end of the tabs list both windows.
    const auto listed = [](QMenu* menu) {
        emit menu->aboutToShow();
        QStringList items;
        for (const QAction* item : menu->actions()) {
            if (item->isCheckable()) {
                items << item->text() + (item->isChecked() ? "+" : "");
            }
        }
        return items;
    };
    QMenu* windowMenu = nullptr;
    for (const QAction* menu : Frame().menuBar()->actions()) {
        if (menu->text() == "&Window") {
            windowMenu = menu->menu();
        }
    }
    ASSERT_NE(windowMenu, nullptr);
    EXPECT_EQ(listed(windowMenu), QStringList({"&1 Skelvar1:1", "&2 Skelvar1:2+"}));
    // The list button is found by its object name among the area's children.
    auto* listButton = Frame().MdiArea()->findChild<QToolButton*>("documentListButton");
    ASSERT_NE(listButton, nullptr);
    EXPECT_EQ(listed(listButton->menu()), QStringList({"Skelvar1:1", "Skelvar1:2+"}));

    // Closing one of two windows asks nothing and keeps the document.
    second->close();
    EXPECT_TRUE(m_prompts.questions.isEmpty());
    EXPECT_EQ(DocumentCount(), 1u);
    // With one window left, the :n suffix is dropped from its title.
    EXPECT_EQ(first->windowTitle(), "Skelvar1[*]");

    // The last window of a modified mockup asks, and a cancel keeps it.
    m_prompts.saveAnswers = {IDocumentHost::SaveChangesAnswer::Cancel};
    // close returns false when the question is cancelled, and the window stays.
    EXPECT_FALSE(first->close());
    EXPECT_EQ(m_prompts.questions, QStringList{"Save changes to Skelvar1?"});
    EXPECT_EQ(Frame().ChildFrames(), QList<CChildFrame*>{first});
}

TEST_F(ShellFixture, WindowsDialogActivatesSavesAndCloses) {
    const QString a = WriteMockup("a.skelvar");
    ASSERT_TRUE(Start({a}));
    Run(ID_FILE_NEW);
    Run(ID_FILE_NEW);
    CChildFrame* first = Frame().ChildFrames()[0];
    // The dialog is driven from inside its run: it closes the third window, a new unmodified
    // mockup so nothing is asked, then activates the first, and hands back its own result.
    m_prompts.answerDialog = [&](QDialog& dialog) {
        auto& windows = dynamic_cast<CWindowsDlg&>(dialog);
        EXPECT_EQ(windows.List()->count(), 3);
        windows.SelectWindow(Frame().ChildFrames()[2]);
        windows.CloseSelected();
        EXPECT_EQ(windows.List()->count(), 2);
        windows.SelectWindow(first);
        windows.ActivateSelected();
        return dialog.result();
    };
    ASSERT_TRUE(Run(ID_WINDOW_MANAGER));
    // Closing the only window of a document closes the document, so three become two.
    EXPECT_EQ(DocumentCount(), 2u);
    EXPECT_EQ(Active(), first);
}

// --- The palette ---------------------------------------------------------------------------------

TEST_F(ShellFixture, PaletteButtonArmsTheActiveViewAndIsDisabledWithoutADocument) {
    ASSERT_TRUE(Start());
    CMyTabCtrl& palette = *Frame().PaletteTabs();
    // Tab 2 is the Web page; its first button arms the active view with a Link and stays checked
    // until a control is placed.
    palette.setCurrentIndex(2);
    EXPECT_EQ(palette.tabText(2), "Web");
    const std::vector<QToolButton*> web = palette.Page(PaletteTab::Web)->Buttons();
    QAction* link = web.front()->defaultAction();
    EXPECT_EQ(link->toolTip(), "Link");
    link->trigger();
    EXPECT_TRUE(Active()->View()->IsArmedWith(ControlKindId::Link));
    EXPECT_TRUE(link->isChecked());
    // The next button on the page stays unchecked while the Link button is armed.
    EXPECT_FALSE(web[1]->defaultAction()->isChecked());

    QTest::mouseClick(Active()->View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 80));
    QApplication::processEvents();
    EXPECT_FALSE(link->isChecked()) << "placing one control pops the button out";

    // With no document every palette button is disabled, while New stays available.
    Run(ID_FILE_CLOSE);
    ASSERT_EQ(DocumentCount(), 0u);
    for (const QToolButton* button : web) {
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_TRUE(Frame().Action(ID_FILE_NEW)->isEnabled());
}

TEST_F(ShellFixture, ThePaletteLayoutIsRememberedBetweenRuns) {
    ASSERT_TRUE(Start());
    EXPECT_FALSE(StateOf(ID_VIEW_PALETTE_LIST).IsChecked());
    // Switching the palette to a list checks its item, and the next run reads the layout back.
    ASSERT_TRUE(Run(ID_VIEW_PALETTE_LIST));
    EXPECT_EQ(Frame().PaletteTabs()->Layout(), PaletteLayout::List);
    EXPECT_TRUE(StateOf(ID_VIEW_PALETTE_LIST).IsChecked());
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().PaletteTabs()->Layout(), PaletteLayout::List);
    EXPECT_TRUE(Frame().Action(ID_VIEW_PALETTE_LIST)->isChecked());
}

// A form placed and named with the keyboard alone: Ctrl+K, a word, Enter,
// the name, Enter; the next control goes under the one before.
TEST_F(ShellFixture, QuickAddPlacesAndNamesControlsFromTheKeyboard) {
    ASSERT_TRUE(Start());
    CSkelvarView* view = Active()->View();
    // Each pair is a search word and the text typed into the in-place editor that opens on the new
    // control; Ctrl+Return commits that text.
    for (const auto& [query, name] : {std::pair{"label", "User name"}, std::pair{"input", "jane"}}) {
        ASSERT_TRUE(Run(ID_EDIT_QUICK_ADD));
        ASSERT_NE(view->QuickAdd(), nullptr);
        QTest::keyClicks(view->QuickAdd()->Field(), query);
        QTest::keyClick(view->QuickAdd()->Field(), Qt::Key_Return);
        ASSERT_NE(view->TextEditor(), nullptr);
        QTest::keyClicks(view->TextEditor(), name);
        QTest::keyClick(view->TextEditor(), Qt::Key_Return, Qt::ControlModifier);
    }
    const CDiagramEntityList& entities = *ActiveDocument().GetData();
    ASSERT_EQ(entities.GetCount(), 2);
    // "label" found a StaticText and "input" an Edit.
    EXPECT_EQ(entities.GetAt(0)->GetKindName(), "StaticText");
    EXPECT_EQ(entities.GetAt(0)->GetText(), "User name");
    EXPECT_EQ(entities.GetAt(1)->GetKindName(), "Edit");
    EXPECT_EQ(entities.GetAt(1)->GetText(), "jane");
    // The second control is placed below the first and lined up with its left edge.
    EXPECT_GT(entities.GetAt(1)->GetTop(), entities.GetAt(0)->GetBottom()) << "one under the other";
    EXPECT_EQ(entities.GetAt(1)->GetLeft(), entities.GetAt(0)->GetLeft());
    EXPECT_TRUE(ActiveDocument().IsModified());

    // Text still being typed when its window is closed counts: the close asks.
    ActiveDocument().SetModifiedFlag(false);
    // Text still being edited in place makes the close ask even though the flag was cleared, and
    // it reaches the control although the close was cancelled.
    view->EditTextInPlace(QStringLiteral("j"));
    m_prompts.saveAnswers = {IDocumentHost::SaveChangesAnswer::Cancel};
    ASSERT_FALSE(Active()->close());
    EXPECT_EQ(m_prompts.questions.size(), 1);
    EXPECT_EQ(entities.GetAt(1)->GetText(), "j");
}

// --- Closing ---------------------------------------------------------------------------------------

TEST_F(ShellFixture, ClosingTheMainWindowAsksAgainAfterACancel) {
    ASSERT_TRUE(Start());
    Run(ControlCatalogue()[0].commandId);
    QTest::mouseClick(Active()->View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // One close of the main window is expected to ask twice about the same document, using both
    // queued cancels, and the window stays open.
    m_prompts.saveAnswers = {IDocumentHost::SaveChangesAnswer::Cancel, IDocumentHost::SaveChangesAnswer::Cancel};
    EXPECT_FALSE(Frame().close());
    EXPECT_EQ(m_prompts.questions, QStringList({"Save changes to Skelvar1?", "Save changes to Skelvar1?"}));
    EXPECT_EQ(DocumentCount(), 1u);

    // Discard lets the close through and the document goes with it.
    m_prompts.saveAnswers = {IDocumentHost::SaveChangesAnswer::Discard};
    EXPECT_TRUE(Frame().close());
    EXPECT_EQ(DocumentCount(), 0u);
}

TEST_F(ShellFixture, AFailedSaveKeepsTheDocumentOpenAndModified) {
    ASSERT_TRUE(Start());
    Run(ControlCatalogue()[0].commandId);
    QTest::mouseClick(Active()->View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // Save is answered, then a path in a folder that does not exist: the write fails, one error
    // names the file, and the close is abandoned with the document still modified and unnamed.
    m_prompts.saveAnswers = {IDocumentHost::SaveChangesAnswer::Save};
    m_prompts.chosenFiles = {PathIn("no-such-folder/x.skelvar")};
    Run(ID_FILE_CLOSE);
    ASSERT_EQ(m_prompts.errors.size(), 1);
    EXPECT_TRUE(m_prompts.errors[0].contains("x.skelvar"));
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_TRUE(ActiveDocument().IsModified());
    EXPECT_TRUE(ActiveDocument().GetPathName().isEmpty());
}

// --- Keyboard and state refresh ------------------------------------------------------------------

TEST_F(ShellFixture, ShortcutsWorkAtOnceAndTheCaptionFollowsEveryChange) {
    ASSERT_TRUE(Start({QStringLiteral(SKELVAR_SOURCE_DIR "/examples/login-dialog.skelvar")}));
    Frame().show();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    CSkelvarView* view = Active()->View();
    EXPECT_TRUE(view->hasFocus()) << "the keyboard starts on the canvas";
    EXPECT_FALSE(Frame().isWindowModified());
    EXPECT_FALSE(Frame().Action(ID_EDIT_UNDO)->isEnabled());

    QWidget* canvas = view->viewport();
    // Ctrl+A then Delete empties the 9-control example, and both the title and the tab show it
    // modified.
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(ActiveDocument().GetData()->GetCount(), 0);
    EXPECT_TRUE(Frame().isWindowModified());
    EXPECT_EQ(TabText(Frame(), Active()), "login-dialog.skelvar*");

    // No menu is opened between the keys.
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ActiveDocument().GetData()->GetCount(), 9);
    QTest::keyClick(canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ActiveDocument().GetData()->GetCount(), 0);
    // Alt+Backspace is a second undo key.
    QTest::keyClick(canvas, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(ActiveDocument().GetData()->GetCount(), 9);

    // A click selects, and the selection's shortcuts work at once. Ctrl+Insert
    // is an accelerator only: the canvas has no key of its own to fall back on.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(600, 500));
    QApplication::processEvents();
    EXPECT_FALSE(Frame().Action(ID_EDIT_COPY)->isEnabled());
    CDiagramEntityList& entities = *ActiveDocument().GetData();
    // The paste count is reset so the copy below is measured alone.
    entities.GetClipboardHandler()->ClearPaste();
    // The click at 30, 10 selects a control, so Ctrl+Insert has something to copy and leaves a
    // paste count of 1.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QTest::keyClick(canvas, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(entities.GetClipboardHandler()->GetPasteCount(), 1);
}

// --- Application commands ----------------------------------------------------------------------------

TEST_F(ShellFixture, HelpCommandsOpenTheSitesPagesAndAboutShowsTheBox) {
    ASSERT_TRUE(Start());
    // The three commands are expected to open the help, home and contact pages, in that order, as
    // recorded by the fixture.
    Run(ID_HELP_CONTENTS);
    Run(ID_HELP_HOME);
    Run(ID_HELP_FEEDBACK);
    ASSERT_EQ(m_openedUrls.size(), 3);
    EXPECT_EQ(m_openedUrls[0], WebPageUrl(WebPage::Help));
    EXPECT_EQ(m_openedUrls[1], WebPageUrl(WebPage::Home));
    EXPECT_EQ(m_openedUrls[2], WebPageUrl(WebPage::Contact));

    // The about box is answered through the same hook, and the dialog list records it by class
    // name.
    m_prompts.answerDialog = [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "About Skelvar");
        return int(QDialog::Accepted);
    };
    Run(ID_APP_ABOUT);
    EXPECT_EQ(m_prompts.dialogs, QStringList{"CAboutDlg"});
}

TEST_F(ShellFixture, CommandStatesFollowTheActiveDocument) {
    ASSERT_TRUE(Start({WriteMockup("a.skelvar", 2)}));
    // Each command's expected enabled state in three situations: a mockup with controls, an empty
    // new mockup and no document.
    const struct {
        int id;
        bool withControls;
        bool emptyMockup;
        bool noDocument;
    } rows[] = {
        {ID_FILE_NEW, true, true, true},           {ID_FILE_OPEN, true, true, true},
        {ID_FILE_CLOSE, true, true, false},        {ID_FILE_SAVE, true, true, false},
        {ID_FILE_SAVE_ALL, true, true, false},     {ID_FILE_CLOSE_ALL, true, true, false},
        {ID_EXPORT_SNAPSHOT_PNG, true, false, false}, {ID_FILE_EXPORT_ALL_SNAPSHOTS, true, false, false},
        {ID_IMPORT_MOCKUP, true, true, false},     {ID_EDIT_SELECT_ALL, true, false, false},
        {ID_WINDOW_NEW, true, true, false},        {ID_WINDOW_MANAGER, true, true, true},
        {ID_APP_ABOUT, true, true, true},          {ID_HELP_HOME, true, true, true},
    };
    // column points to one of the bool members, so row.*column picks that situation's value,
    // checked both through the command state and the frame's action.
    const auto check = [&](auto column, const char* situation) {
        SCOPED_TRACE(situation);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.id);
            EXPECT_EQ(StateOf(row.id).IsEnabled(), row.*column);
            EXPECT_EQ(Frame().Action(row.id)->isEnabled(), row.*column);
        }
    };
    // The row type has no name, so it is reached through decltype with the reference stripped.
    check(&std::remove_reference_t<decltype(rows[0])>::withControls, "a mockup with controls");
    Run(ID_FILE_NEW);
    check(&std::remove_reference_t<decltype(rows[0])>::emptyMockup, "an empty mockup");
    // Close All on unmodified documents asks nothing and leaves none open.
    Run(ID_FILE_CLOSE_ALL);
    check(&std::remove_reference_t<decltype(rows[0])>::noDocument, "no document");
}

TEST_F(ShellFixture, PrintSetupChoosesThePrinterEveryWindowPrintsOn) {
    ASSERT_TRUE(Start({WriteMockup("a.skelvar")}));
    QList<QPrinter*> printers;
    // Both dialogs are rejected; the hook only records which printer each was given.
    m_prompts.answerDialog = [&](QDialog& dialog) {
        if (auto* setup = qobject_cast<QPageSetupDialog*>(&dialog)) {
            printers << setup->printer();
        } else if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
            printers << print->printer();
        }
        return int(QDialog::Rejected);
    };
    Run(ID_FILE_PRINT_SETUP);
    Run(ID_WINDOW_NEW);
    Run(ID_FILE_PRINT);
    // Print Setup and a print from the second window are expected to use the same application-wide
    // printer object.
    EXPECT_EQ(printers, QList<QPrinter*>({&App().Printer(), &App().Printer()}));
}
