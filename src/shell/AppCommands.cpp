/*
 * Declares the application-level commands as one table of rows, and the main menu and toolbar as
 * ordered lists of command ids. Each row gives an id, menu text, optional shortcuts, prompt,
 * tooltip, optional icon, a target saying which object handles it, and an action built with ActOn
 * for that target's type. The table and both layouts are built once, on first request, and then
 * returned as the same constant objects. The layouts also name ids registered elsewhere, such as
 * the editor's and view's, so they draw on more than this table.
 */
#include "shell/AppCommands.h"

#include "shell/AppCommandIds.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/SkelvarApp.h"
#include "view/ViewPreferences.h"
#include "view/ViewCommands.h"
#include "editor/EditorCommandIds.h"

namespace {

using App = CSkelvarApp;
using Frame = CMainFrame;
using Child = CChildFrame;

// Wraps one key combination in a QKeySequence, so each row's shortcut list holds sequences.
QKeySequence Keys(QKeyCombination combination) {
    return QKeySequence(combination);
}

// Index is fixed at compile time, so each of the four instantiations is its own row: Index 2 gives
// id ID_FILE_MRU_FILE1 + 2 = 57618, and 0 to 3 cover 57616 to 57619, matching kRecentFileCount of
// 4.
template <int Index>
CommandRow RecentFileRow() {
    // The second callable compares the recent list's size with Index: with two recent files, rows
    // 0 and 1 pass (2 > 0, 2 > 1) and rows 2 and 3 do not.
    return {.id = ID_FILE_MRU_FILE1 + Index, .text = QStringLiteral("Recent File"),
            .prompt = QStringLiteral("Open this document"), .target = CommandTarget::Application,
            .action = ActOn<App>([](App& a) { a.OpenRecentFile(Index); },
                                 [](const App& a) { return a.RecentFiles().Files().size() > Index; })};
}

// Rows differ in how much they supply: Save and Save As target the document and carry no action
// here, only text, shortcut and icon. The View toggles pass nullptr as the second callable and a
// third that reads the current state, from the main frame for the bars and from the application's
// view preferences for grid, snap and text scaling; those three flip the preference by setting the
// inverse of what they read. Export All Snapshots is the one child-frame row with a second
// callable, HasControls.
CCommandRegistry BuildAppCommands() {
    // Ctrl is used for New, Open and Save; the only other shortcuts are F6 and Shift+F6, which
    // step the main frame forward or back through the document windows. Save All, Contents and
    // Home have empty prompts.
    const Qt::KeyboardModifier ctrl = Qt::ControlModifier;
    // clang-format off
    CCommandRegistry rows = {
        // --- File ---------------------------------------------------------------------
        {.id = ID_FILE_NEW, .text = QStringLiteral("&New"), .shortcuts = {Keys(ctrl | Qt::Key_N)},
         .prompt = QStringLiteral("Create a new document"), .tooltip = QStringLiteral("New"),
         .icon = QStringLiteral("document-new"), .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.OnFileNew(); })},
        {.id = ID_FILE_OPEN, .text = QStringLiteral("&Open..."), .shortcuts = {Keys(ctrl | Qt::Key_O)},
         .prompt = QStringLiteral("Open an existing document"), .tooltip = QStringLiteral("Open"),
         .icon = QStringLiteral("document-open"), .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.OnFileOpen(); })},
        {.id = ID_FILE_CLOSE, .text = QStringLiteral("&Close"),
         .prompt = QStringLiteral("Close the active document"), .tooltip = QStringLiteral("Close"),
         .target = CommandTarget::ChildFrame,
         .action = ActOn<Child>([](Child& c) { c.CloseDocument(); })},
        {.id = ID_FILE_CLOSE_ALL, .text = QStringLiteral("Close All"),
         .prompt = QStringLiteral("Close every open document"), .tooltip = QStringLiteral("Close All"),
         .target = CommandTarget::ChildFrame,
         .action = ActOn<Child>([](Child& c) { c.CloseAllDocuments(); })},
        // Save and Save As are the document's own commands.
        {.id = ID_FILE_SAVE, .text = QStringLiteral("&Save"), .shortcuts = {Keys(ctrl | Qt::Key_S)},
         .prompt = QStringLiteral("Save the active document"), .tooltip = QStringLiteral("Save"),
         .icon = QStringLiteral("document-save"), .target = CommandTarget::Document},
        {.id = ID_FILE_SAVE_AS, .text = QStringLiteral("Save &As..."),
         .prompt = QStringLiteral("Save the active document with a new name"), .tooltip = QStringLiteral("Save As"),
         .icon = QStringLiteral("document-save-as"), .target = CommandTarget::Document},
        {.id = ID_FILE_SAVE_ALL, .text = QStringLiteral("Save All"),
         .prompt = QStringLiteral(""), .tooltip = QStringLiteral("Save All"),
         .icon = QStringLiteral("document-save-all"), .target = CommandTarget::ChildFrame,
         .action = ActOn<Child>([](Child& c) { c.SaveAllDocuments(); })},
        {.id = ID_FILE_EXPORT_ALL_SNAPSHOTS, .text = QStringLiteral("Export All Snapshots"),
         .prompt = QStringLiteral("Write a PNG picture of every open mockup"),
         .tooltip = QStringLiteral("Export All Snapshots"), .icon = QStringLiteral("skelvar-export-all"),
         .target = CommandTarget::ChildFrame,
         .action = ActOn<Child>([](Child& c) { c.ExportAllSnapshots(); }, [](const Child& c) { return c.HasControls(); })},
        {.id = ID_FILE_PRINT_SETUP, .text = QStringLiteral("P&rint Setup..."),
         .prompt = QStringLiteral("Change the printer and printing options"), .tooltip = QStringLiteral("Print Setup"),
         .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.OnFilePrintSetup(); })},
        RecentFileRow<0>(), RecentFileRow<1>(), RecentFileRow<2>(), RecentFileRow<3>(),
        {.id = ID_APP_EXIT, .text = QStringLiteral("E&xit"),
         .prompt = QStringLiteral("Quit the application; prompts to save documents"), .tooltip = QStringLiteral("Exit"),
         .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.OnAppExit(); })},
        // --- View ---------------------------------------------------------------------
        {.id = ID_VIEW_TOOLBAR, .text = QStringLiteral("Tool Bar"),
         .prompt = QStringLiteral("Show or hide the toolbar"), .tooltip = QStringLiteral("Toggle ToolBar"),
         .target = CommandTarget::MainFrame,
         .action = ActOn<Frame>([](Frame& f) { f.ToggleToolBar(); }, nullptr,
                                [](const Frame& f) { return f.IsToolBarShown(); })},
        {.id = ID_VIEW_STATUS_BAR, .text = QStringLiteral("&Status Bar"),
         .prompt = QStringLiteral("Show or hide the status bar"), .tooltip = QStringLiteral("Toggle Status Bar"),
         .target = CommandTarget::MainFrame,
         .action = ActOn<Frame>([](Frame& f) { f.ToggleStatusBar(); }, nullptr,
                                [](const Frame& f) { return f.IsStatusBarShown(); })},
        {.id = ID_VIEW_SHOW_GRID, .text = QStringLiteral("Show &Grid"),
         .prompt = QStringLiteral("Show or hide the grid in every window"), .tooltip = QStringLiteral("Show Grid"),
         .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.ViewPreferences().SetGridShown(!a.ViewPreferences().IsGridShown()); },
                              nullptr, [](const App& a) { return a.ViewPreferences().IsGridShown(); })},
        {.id = ID_VIEW_SNAP_TO_GRID, .text = QStringLiteral("S&nap to Grid"),
         .prompt = QStringLiteral("Snap controls to the grid when they are placed, moved or sized"),
         .tooltip = QStringLiteral("Snap to Grid"), .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.ViewPreferences().SetSnapToGrid(!a.ViewPreferences().IsSnapToGrid()); },
                              nullptr, [](const App& a) { return a.ViewPreferences().IsSnapToGrid(); })},
        {.id = ID_VIEW_SCALE_TEXT_WITH_ZOOM, .text = QStringLiteral("Scale &Text with Zoom"),
         .prompt = QStringLiteral("Let text, lines and every size of the controls grow and shrink with the zoom"),
         .tooltip = QStringLiteral("Scale Text with Zoom"), .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.ViewPreferences().SetPictureScaled(!a.ViewPreferences().IsPictureScaled()); },
                              nullptr, [](const App& a) { return a.ViewPreferences().IsPictureScaled(); })},
        // --- Window -------------------------------------------------------------------
        {.id = ID_WINDOW_NEW, .text = QStringLiteral("&New Window"),
         .prompt = QStringLiteral("Open another window for the active document"),
         .tooltip = QStringLiteral("New Window"), .target = CommandTarget::ChildFrame,
         .action = ActOn<Child>([](Child& c) { c.NewWindow(); })},
        {.id = ID_WINDOW_MANAGER, .text = QStringLiteral("&Windows..."),
         .prompt = QStringLiteral("Activate, save or close the open windows"), .tooltip = QStringLiteral("Windows"),
         .target = CommandTarget::MainFrame,
         .action = ActOn<Frame>([](Frame& f) { f.ShowWindowManager(); })},
        {.id = ID_NEXT_PANE, .text = QStringLiteral("Next Window"), .shortcuts = {Keys(Qt::Key_F6)},
         .prompt = QStringLiteral("Switch to the next document window"), .tooltip = QStringLiteral("Next Window"),
         .target = CommandTarget::MainFrame,
         .action = ActOn<Frame>([](Frame& f) { f.ActivateNextWindow(true); })},
        {.id = ID_PREV_PANE, .text = QStringLiteral("Previous Window"),
         .shortcuts = {Keys(Qt::ShiftModifier | Qt::Key_F6)},
         .prompt = QStringLiteral("Switch to the previous document window"),
         .tooltip = QStringLiteral("Previous Window"), .target = CommandTarget::MainFrame,
         .action = ActOn<Frame>([](Frame& f) { f.ActivateNextWindow(false); })},
        // --- Help ---------------------------------------------------------------------
        {.id = ID_HELP_CONTENTS, .text = QStringLiteral("Contents"),
         .prompt = QStringLiteral(""), .tooltip = QStringLiteral("Online Tutorials"),
         .icon = QStringLiteral("help-contents"), .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.OpenWebPage(WebPage::Help); })},
        {.id = ID_HELP_HOME, .text = QStringLiteral("Home"),
         .prompt = QStringLiteral(""), .tooltip = QStringLiteral("Home"),
         .icon = QStringLiteral("go-home"), .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.OpenWebPage(WebPage::Home); })},
        {.id = ID_HELP_FEEDBACK, .text = QStringLiteral("Feedback and Support"),
         .prompt = QStringLiteral("Send feedback or ask for support"), .tooltip = QStringLiteral("Feedback and Support"),
         .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.OpenWebPage(WebPage::Contact); })},
        {.id = ID_APP_ABOUT, .text = QStringLiteral("&About Skelvar..."),
         .prompt = QStringLiteral("Display program information and version"), .tooltip = QStringLiteral("About"),
         .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.OnAppAbout(); })},
    };
    // clang-format on
    return rows;
}

} // namespace

// Built on the first call and returned as the same object after it; C++ makes the first
// construction of a function-local static run once even with concurrent callers.
const CCommandRegistry& AppCommands() {
    static const CCommandRegistry rows = BuildAppCommands();
    return rows;
}

// Menus appear in this order, each listing ids top to bottom; kSeparator and kWindowList are
// markers in the id lists, not command ids from this table. Only the first recent-file id is
// listed, in the File menu between separators above Exit. The Edit menu and several File and View
// entries, such as the snapshot exports, printing and zoom, come from the editor's and view's
// command ids.
const std::vector<MenuLayout>& MainMenuLayout() {
    static const std::vector<MenuLayout> menus = {
        {QStringLiteral("&File"),
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_CLOSE_ALL, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_SAVE_ALL,
          kSeparator, ID_EXPORT_SNAPSHOT_PNG, ID_EXPORT_SNAPSHOT_PNG_2X, ID_EXPORT_SNAPSHOT_PNG_3X,
          ID_EXPORT_SNAPSHOT_PDF, ID_EXPORT_SNAPSHOT_SVG, ID_FILE_EXPORT_ALL_SNAPSHOTS, ID_EXPORT_SNAPSHOT_CLIPBOARD,
          ID_EXPORT_MOCKUP, ID_IMPORT_MOCKUP, kSeparator, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
          ID_FILE_PRINT_SETUP, kSeparator, ID_FILE_MRU_FILE1, kSeparator, ID_APP_EXIT}},
        {QStringLiteral("&Edit"),
         {ID_EDIT_UNDO, ID_EDIT_REDO, kSeparator, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE, kSeparator,
          ID_EDIT_SELECT_ALL, kSeparator, ID_EDIT_GROUP, ID_EDIT_UNGROUP, ID_EDIT_BRING_TO_FRONT, ID_EDIT_BRING_FORWARD,
          ID_EDIT_SEND_BACKWARD, ID_EDIT_SEND_TO_BACK, kSeparator, ID_EDIT_DUPLICATE, ID_EDIT_MULTIDRAW,
          ID_EDIT_PROPERTIES}},
        {QStringLiteral("&View"),
         {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, kSeparator, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ACTUAL_SIZE,
          ID_VIEW_ZOOM_TO_FIT, ID_VIEW_SCALE_TEXT_WITH_ZOOM, kSeparator, ID_VIEW_SHOW_GRID, ID_VIEW_SNAP_TO_GRID}},
        {QStringLiteral("&Window"), {ID_WINDOW_NEW, kSeparator, kWindowList, ID_WINDOW_MANAGER}},
        {QStringLiteral("&Help"),
         {ID_HELP_CONTENTS, kSeparator, ID_HELP_HOME, ID_HELP_FEEDBACK, kSeparator, ID_APP_ABOUT}},
    };
    return menus;
}

// Toolbar items in order, with kSeparator splitting groups: file commands, snapshot export and
// print, editing, duplication and properties, grouping and stacking order, then help. Close, Print
// Setup, the View toggles and About have no button.
const std::vector<int>& MainToolBarLayout() {
    static const std::vector<int> items = {
        ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_ALL, kSeparator,
        ID_EXPORT_SNAPSHOT_PNG, ID_FILE_EXPORT_ALL_SNAPSHOTS, ID_FILE_PRINT, kSeparator,
        ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE, kSeparator,
        ID_EDIT_DUPLICATE, ID_EDIT_MULTIDRAW, ID_EDIT_PROPERTIES, kSeparator,
        ID_EDIT_GROUP, ID_EDIT_UNGROUP, ID_EDIT_BRING_TO_FRONT, ID_EDIT_BRING_FORWARD, ID_EDIT_SEND_BACKWARD,
        ID_EDIT_SEND_TO_BACK, kSeparator,
        ID_HELP_CONTENTS, ID_HELP_HOME,
    };
    // The same static list is returned on every call, built on the first one.
    return items;
}
