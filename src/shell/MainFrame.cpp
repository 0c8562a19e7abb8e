/*
 * Builds the main window: one action per command row, then the menus, the toolbar, the palette,
 * the status bar, the inspector and a tabbed MDI area of document windows. It keeps the open
 * windows in m_childFrames, in the order they were opened, and the current one in m_activeChild,
 * and it serves the windows and the Windows dialog through IDocumentWindows. A command is routed
 * along a chain that runs from the active view through its document, its window and this frame to
 * the application; its state is refreshed before it runs and again after. Refreshing every command
 * state is batched behind a zero-delay timer and brought forward before a menu opens or a shortcut
 * is looked up. Every question to the user goes through m_prompts. Closing the window asks about
 * every document, then saves the application state and closes the windows.
 */
#include "shell/MainFrame.h"

#include "shell/AppCommandIds.h"
#include "shell/ChildFrame.h"
#include "shell/DialogPrompts.h"
#include "shell/DocumentListButton.h"
#include "shell/InspectorPanel.h"
#include "shell/KeyboardIndicators.h"
#include "shell/MyTabCtrl.h"
#include "shell/MainLayout.h"
#include "shell/RecentFileList.h"
#include "shell/SaveDialog.h"
#include "shell/ShellApplication.h"
#include "shell/ShellResources.h"
#include "view/SkelvarView.h"
#include "view/ViewCommands.h"
#include "view/ViewPreferences.h"
#include "view/ViewZoom.h"
#include "shell/WindowsDlg.h"
#include "document/SkelvarDoc.h"
#include "framework/CmdUI.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <optional>

namespace {

// The QSettings group that RestoreLayout and SaveLayout both read and write.
const QString kLayoutGroup = QStringLiteral("MainFrame");
const QString kReady = QStringLiteral("Ready");
// The palette layout is stored as "list" or "grid"; on restore, any value other than "list" leaves
// the palette as it is.
const QString kPaletteLayoutKey = QStringLiteral("paletteLayout");
const QString kPaletteListValue = QStringLiteral("list");
// Long enough to read a file name, short enough not to linger as stale news.
constexpr int kStatusMessageMilliseconds = 8000;
// The starting width of the inspector dock, in pixels.
constexpr int kInspectorWidth = 230;

// Our own artwork only, so that every machine shows the same toolbar, with
// or without an icon theme (and start-up loads no theme).
QIcon IconFor(const QString& name) {
    // An empty name or a missing picture gives a null icon, and the action then shows no icon.
    const QString picture = QStringLiteral(":/toolbar/%1.png").arg(name);
    return !name.isEmpty() && QFile::exists(picture) ? QIcon(picture) : QIcon();
}

QIcon ApplicationIcon() {
    QIcon icon;
    // The icon carries pictures for 16, 24, 32 and 48 pixels.
    for (const int size : {16, 24, 32, 48}) {
        icon.addFile(QStringLiteral(":/app/skelvar-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

using Frame = CMainFrame;

// These are the frame's own commands. Each row ties an id to its texts and an ActOn action, and
// the action's last lambda reports the checked state that UpdateCommandStates copies to the
// action. Next Window is bound to F6 and Previous Window to Shift+F6.
CCommandRegistry BuildCommandRows() {
    // clang-format off
    return {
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
        {.id = ID_VIEW_INSPECTOR, .text = QStringLiteral("Ins&pector"),
         .prompt = QStringLiteral("Show or hide the panel that shows and edits the selected controls"),
         .tooltip = QStringLiteral("Inspector"), .target = CommandTarget::MainFrame,
         .action = ActOn<Frame>([](Frame& f) { f.ToggleInspector(); }, nullptr,
                                [](const Frame& f) { return f.IsInspectorShown(); })},
        {.id = ID_VIEW_PALETTE_LIST, .text = QStringLiteral("Palette as &List"),
         .prompt = QStringLiteral("Show the palette's controls as a list of names beside small pictures"),
         .tooltip = QStringLiteral("Palette as List"), .target = CommandTarget::MainFrame,
         .action = ActOn<Frame>([](Frame& f) { f.TogglePaletteList(); }, nullptr,
                                [](const Frame& f) { return f.IsPaletteList(); })},
        {.id = ID_WINDOW_MANAGER, .text = QStringLiteral("&Windows..."),
         .prompt = QStringLiteral("Activate, save or close the open windows"), .tooltip = QStringLiteral("Windows"),
         .target = CommandTarget::MainFrame,
         .action = ActOn<Frame>([](Frame& f) { f.ShowWindowManager(); })},
        {.id = ID_NEXT_PANE, .text = QStringLiteral("Next Window"), .shortcuts = {QKeySequence(Qt::Key_F6)},
         .prompt = QStringLiteral("Switch to the next document window"), .tooltip = QStringLiteral("Next Window"),
         .target = CommandTarget::MainFrame,
         .action = ActOn<Frame>([](Frame& f) { f.ActivateNextWindow(true); })},
        {.id = ID_PREV_PANE, .text = QStringLiteral("Previous Window"),
         .shortcuts = {QKeySequence(Qt::ShiftModifier | Qt::Key_F6)},
         .prompt = QStringLiteral("Switch to the previous document window"),
         .tooltip = QStringLiteral("Previous Window"), .target = CommandTarget::MainFrame,
         .action = ActOn<Frame>([](Frame& f) { f.ActivateNextWindow(false); })},
    };
    // clang-format on
}

} // namespace

// A non-null prompts host answers every question in place of the dialogs; the dialog prompts are
// built and owned either way.
CMainFrame::CMainFrame(IShellApplication& app, IDocumentHost* prompts)
    : m_app(app), m_dialogPrompts(std::make_unique<CDialogPrompts>(this)),
      m_prompts(prompts != nullptr ? prompts : m_dialogPrompts.get()) {
    EnsureShellResources();
    setWindowTitle(QStringLiteral("Skelvar"));
    setWindowIcon(ApplicationIcon());
    resize(1100, 760);
    // The registry gathers the rows of the views, the document windows, this frame and the
    // application. RouteCommand runs a row against each target in the chain.
    m_commands.Add(ViewCommands());
    m_commands.Add(CChildFrame::CommandRows());
    m_commands.Add(CommandRows());
    m_commands.Add(m_app.CommandRows());
    // The actions must exist before the menus, the toolbar and the palette, because all of these
    // look their items up by id.
    CreateActions();
    CreateDocumentArea();
    CreateMenuBar();
    CreateMainToolBar();
    CreatePalette();
    CreateStatusBar();
    CreateInspector();
    // The application-wide filter sees every ShortcutOverride, so pending command states can be
    // flushed before any shortcut is matched.
    qApp->installEventFilter(this);
    FillRecentFileItems();
    // Sets the enabled and checked states once, before the window is first shown.
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    // The document windows go first: their views hold the documents'
    // contents. Nothing may look at them while they go.
    qApp->removeEventFilter(this);
    // Removing a window from the area while it is deleted must not reach
    // OnDocumentWindowActivated.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    disconnect(m_inspector, nullptr, this, nullptr); // it hides as the frame goes
    // The list is emptied before the windows are deleted, so a ForgetChildFrame called during
    // their deletion finds nothing to remove and returns at once.
    qDeleteAll(std::exchange(m_childFrames, {}));
}

// --- Creation ------------------------------------------------------------------------------

void CMainFrame::CreateActions() {
    // Every row gets an action, including the rows served by the views, the documents and the
    // application.
    for (const CommandRow& row : m_commands) {
        auto* action = new QAction(row.text, this);
        action->setShortcuts(row.shortcuts);
        action->setStatusTip(row.prompt);
        action->setToolTip(row.tooltip.isEmpty() ? row.PlainText() : row.tooltip);
        action->setIcon(IconFor(row.icon));
        action->setData(row.id);
        const int id = row.id;
        // Every trigger, whether from a menu, the toolbar, the palette or a shortcut, goes through
        // RouteCommand with the id captured by value.
        connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
        // Accelerators work without opening a menu: the actions live on the
        // frame itself, not only in the menus.
        addAction(action);
        // m_actions maps an id to its action; Action(id) reads it, and UpdateCommandStates walks
        // it.
        m_actions.insert(row.id, action);
    }
}

void CMainFrame::CreateDocumentArea() {
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabPosition(QTabWidget::South);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabsMovable(true);
    m_mdiArea->setDocumentMode(true);
    // F6 and Shift+F6 step through the windows in the order they were last activated.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_mdiArea);
    // The button is parented to the area, which owns it.
    new CDocumentListButton(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnDocumentWindowActivated);
}

void CMainFrame::CreateMenuBar() {
    // A layout item is a separator, the kWindowList marker, or a command id; an id that has no
    // action is skipped.
    for (const MenuLayout& layout : MainMenuLayout()) {
        QMenu* menu = menuBar()->addMenu(layout.title);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::FlushCommandStateUpdate);
        for (const int item : layout.items) {
            if (item == kSeparator) {
                menu->addSeparator();
            } else if (item == kWindowList) {
                // The window list goes just before the first action added to this menu after the
                // marker; when the marker comes last, m_windowListEnd stays null and the list is
                // appended at the end of the menu.
                m_windowMenu = menu;
            } else if (QAction* action = Action(item)) {
                menu->addAction(action);
                // The layout names only the first recent-file item, and the other kRecentFileCount
                // - 1 items follow it here.
                if (item == ID_FILE_MRU_FILE1) {
                    for (int i = 1; i < kRecentFileCount; ++i) {
                        menu->addAction(Action(ID_FILE_MRU_FILE1 + i));
                    }
                }
                if (menu == m_windowMenu && m_windowListEnd == nullptr) {
                    m_windowListEnd = action;
                }
            }
        }
    }
    // The list is rebuilt each time the menu opens, so it always matches the open windows.
    connect(m_windowMenu, &QMenu::aboutToShow, this, [this] { FillWindowList(m_windowMenu); });
}

void CMainFrame::CreateMainToolBar() {
    m_mainToolBar = new QToolBar(QStringLiteral("Standard"), this);
    m_mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_mainToolBar->setMovable(false);
    m_mainToolBar->setFloatable(false);
    m_mainToolBar->setIconSize(QSize(16, 15));
    for (const int item : MainToolBarLayout()) {
        if (item == kSeparator) {
            m_mainToolBar->addSeparator();
        } else if (QAction* action = Action(item)) {
            m_mainToolBar->addAction(action);
        }
    }
    addToolBar(Qt::TopToolBarArea, m_mainToolBar);
}

void CMainFrame::CreatePalette() {
    // The break puts the palette on its own row, below the standard toolbar.
    addToolBarBreak(Qt::TopToolBarArea);
    m_paletteBar = new QToolBar(QStringLiteral("Palette"), this);
    m_paletteBar->setObjectName(QStringLiteral("paletteBar"));
    m_paletteBar->setMovable(false);
    m_paletteBar->setFloatable(false);
    // The palette is always there: it has no entry in the bars' context menu.
    m_paletteBar->toggleViewAction()->setVisible(false);
    // The palette looks up the frame's actions by id, so its buttons run the same commands as the
    // menus.
    m_paletteTabs = new CMyTabCtrl([this](int id) { return Action(id); }, m_paletteBar);
    m_paletteBar->addWidget(m_paletteTabs);
    addToolBar(Qt::TopToolBarArea, m_paletteBar);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    m_positionIndicator = new QLabel(bar);
    m_positionIndicator->setToolTip(QStringLiteral("Position and size of the selected control"));
    bar->addPermanentWidget(m_positionIndicator);
    m_zoomIndicator = new QLabel(bar);
    m_zoomIndicator->setToolTip(QStringLiteral("Zoom"));
    bar->addPermanentWidget(m_zoomIndicator);
    // Only the xcb platform delivers the X11 modifier bits that the lock indicators read.
    m_indicators = new CKeyboardIndicators(bar, QGuiApplication::platformName() == QLatin1String("xcb"));
    // Whenever a message times out or is cleared, the bar goes back to "Ready".
    connect(bar, &QStatusBar::messageChanged, this, &CMainFrame::ShowReadyWhenIdle);
    bar->showMessage(kReady);
}

void CMainFrame::CreateInspector() {
    m_inspector = new CInspectorPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, m_inspector);
    // Narrow enough to leave the canvas most of the window; a saved layout wins.
    resizeDocks({m_inspector}, {kInspectorWidth}, Qt::Horizontal);
    // Its own close button hides it too; the View menu's check follows.
    connect(m_inspector, &QDockWidget::visibilityChanged, this, [this] { ScheduleCommandStateUpdate(); });
}

void CMainFrame::ShowReadyWhenIdle(const QString& message) {
    if (message.isEmpty()) {
        statusBar()->showMessage(kReady);
    }
}

// --- Bars and layout ------------------------------------------------------------------------

bool CMainFrame::IsToolBarShown() const {
    // isHidden reflects what was asked for, even before the main window is shown, whereas
    // isVisible would report false then.
    return !m_mainToolBar->isHidden();
}

void CMainFrame::ShowToolBar(bool show) {
    m_mainToolBar->setVisible(show);
    ScheduleCommandStateUpdate();
}

void CMainFrame::ToggleToolBar() {
    ShowToolBar(!IsToolBarShown());
}

bool CMainFrame::IsStatusBarShown() const {
    return !statusBar()->isHidden();
}

void CMainFrame::ToggleStatusBar() {
    statusBar()->setVisible(!IsStatusBarShown());
    ScheduleCommandStateUpdate();
}

bool CMainFrame::IsInspectorShown() const {
    return !m_inspector->isHidden();
}

void CMainFrame::ToggleInspector() {
    m_inspector->setVisible(!IsInspectorShown());
    ScheduleCommandStateUpdate();
}

bool CMainFrame::IsPaletteList() const {
    return m_paletteTabs->Layout() == PaletteLayout::List;
}

void CMainFrame::TogglePaletteList() {
    m_paletteTabs->SetLayout(IsPaletteList() ? PaletteLayout::Grid : PaletteLayout::List);
    // SaveState is called straight away.
    m_app.SaveState(); // remembered at once, as the view choices are
    ScheduleCommandStateUpdate();
}

void CMainFrame::RestoreLayout(QSettings& settings) {
    settings.beginGroup(kLayoutGroup);
    if (settings.value(kPaletteLayoutKey).toString() == kPaletteListValue) {
        m_paletteTabs->SetLayout(PaletteLayout::List);
    }
    restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    // restoreState matches toolbars and docks by their object names, and it restores the
    // inspector's visibility and width along with the rest.
    restoreState(settings.value(QStringLiteral("state")).toByteArray());
    // A status bar that has no saved value stays shown.
    statusBar()->setVisible(settings.value(QStringLiteral("statusBar"), true).toBool());
    settings.endGroup();
    // Bars stay fixed at the top whatever an older layout said.
    m_paletteBar->setVisible(true);
    ScheduleCommandStateUpdate();
}

void CMainFrame::SaveLayout(QSettings& settings) const {
    settings.beginGroup(kLayoutGroup);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("state"), saveState());
    settings.setValue(QStringLiteral("statusBar"), IsStatusBarShown());
    settings.setValue(kPaletteLayoutKey, IsPaletteList() ? kPaletteListValue : QStringLiteral("grid"));
    settings.endGroup();
}

// --- Document windows -----------------------------------------------------------------------

CChildFrame* CMainFrame::CreateChildFrame(CSkelvarDoc* document) {
    // The frame enters m_childFrames before addSubWindow, so an activation signal raised by adding
    // it already passes the membership check in OnDocumentWindowActivated.
    auto* frame = new CChildFrame(*document, *this, m_app);
    m_childFrames << frame;
    m_mdiArea->addSubWindow(frame);
    // Every connection uses the frame as its context, so it ends when the frame is deleted.
    connect(document, &CDocument::modifiedChanged, frame, [this] { UpdateCaptions(); });
    connect(document, &CDocument::contentsChanged, frame, [this] {
        // A drag changes the mockup with every move; its release asks once.
        if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            ScheduleCommandStateUpdate();
            UpdatePositionIndicator();
        }
    });
    // A question about a document shows that document first (Close All,
    // Save All and closing the main window ask about each in turn).
    connect(document, &CDocument::aboutToAsk, frame, [this, document] {
        // The document's first window is activated only when the active window does not already
        // show that document.
        if (ActiveChildFrame() == nullptr || &ActiveChildFrame()->Document() != document) {
            ActivateDocument(document);
        }
    });
    connect(frame->View(), &CDiagramEditor::commandStateChanged, frame, [this] {
        ScheduleCommandStateUpdate();
        UpdatePositionIndicator();
    });
    connect(frame->View(), &CDiagramEditor::selectionGeometryChanged, frame, [this] {
        UpdatePositionIndicator();
        UpdateInspector();
    });
    connect(frame->View(), &CDiagramEditor::zoomChanged, frame, [this] { UpdateZoomIndicator(); });
    connect(frame->View(), &CSkelvarView::statusMessage, frame,
            [this](const QString& text) { statusBar()->showMessage(text, kStatusMessageMilliseconds); });
    frame->showMaximized();
    // The window is shown and initialized before the view preferences are attached and before it
    // becomes the active window.
    frame->OnInitialUpdate();
    m_app.ViewPreferences().Attach(*frame->View());
    ActivateFrame(frame);
    // The new window may change the numbering of its document's captions.
    UpdateCaptions();
    return frame;
}

CChildFrame* CMainFrame::ActiveChildFrame() const {
    return m_activeChild;
}

// The frames come in the order they were opened.
QList<CChildFrame*> CMainFrame::FramesOf(const CSkelvarDoc* document) const {
    QList<CChildFrame*> frames;
    for (CChildFrame* frame : m_childFrames) {
        if (&frame->Document() == document) {
            frames << frame;
        }
    }
    return frames;
}

void CMainFrame::ActivateFrame(CChildFrame* frame) {
    // m_activeChild is set directly and does not wait for the area's activation signal, so
    // captions and indicators read the new window at once.
    m_activeChild = frame;
    m_mdiArea->setActiveSubWindow(frame);
    frame->View()->setFocus();
    UpdateCaptions();
    UpdateZoomIndicator();
    UpdatePositionIndicator();
    ScheduleCommandStateUpdate();
}

void CMainFrame::ActivateDocument(CSkelvarDoc* document) {
    const QList<CChildFrame*> frames = FramesOf(document);
    if (!frames.isEmpty()) {
        // A document with several windows is shown in the first of them to be opened.
        ActivateFrame(frames.first());
    }
}

void CMainFrame::ActivateNextWindow(bool forward) {
    if (forward) {
        // The area's activation signal updates m_activeChild through OnDocumentWindowActivated
        // before the view gets the focus.
        m_mdiArea->activateNextSubWindow();
    } else {
        m_mdiArea->activatePreviousSubWindow();
    }
    FocusActiveView();
}

void CMainFrame::FocusActiveView() {
    if (CChildFrame* frame = ActiveChildFrame()) {
        frame->View()->setFocus();
    }
}

bool CMainFrame::CloseDocument(CSkelvarDoc* document) {
    // If the user cancels or the save fails, no window closes.
    if (!document->SaveModified()) {
        return false;
    }
    // FramesOf returns a separate list, so removing frames from m_childFrames during the loop is
    // harmless.
    for (CChildFrame* frame : FramesOf(document)) {
        ForgetChildFrame(frame);
        // ForgetChildFrame has set delete-on-close, so this close also frees the frame.
        frame->close();
    }
    return true;
}

void CMainFrame::ForgetChildFrame(CChildFrame* frame) {
    // A frame that was already forgotten, for instance by CloseDocument before its own close, is
    // ignored the second time.
    if (!m_childFrames.removeOne(frame)) {
        return;
    }
    CSkelvarDoc* document = &frame->Document();
    if (m_activeChild == frame) {
        // The area moves on to another window, or to none.
        m_activeChild = nullptr;
        // The activation signal can set m_activeChild to a frame that is still listed; if it does
        // not, the most recently opened remaining frame becomes active, and with no frames left it
        // stays null.
        m_mdiArea->activatePreviousSubWindow();
        if (m_activeChild == nullptr && !m_childFrames.isEmpty()) {
            m_activeChild = m_childFrames.last();
        }
    }
    frame->ReleaseView();
    // The window is deleted when it closes.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // When the last window of a document goes, the application drops the document.
    if (FramesOf(document).isEmpty()) {
        m_app.RemoveDocument(document);
    }
    UpdateCaptions();
    UpdateZoomIndicator();
    UpdatePositionIndicator();
    ScheduleCommandStateUpdate();
}

void CMainFrame::OnDocumentWindowActivated(QMdiSubWindow* window) {
    // A null window, or one already forgotten, leaves m_activeChild unchanged; when the whole
    // application loses the focus, changeEvent later reactivates that window.
    if (auto* frame = qobject_cast<CChildFrame*>(window); frame != nullptr && m_childFrames.contains(frame)) {
        m_activeChild = frame;
    }
    UpdateCaptions();
    UpdateZoomIndicator();
    UpdatePositionIndicator();
    ScheduleCommandStateUpdate();
}

void CMainFrame::ShowWindowManager() {
    CWindowsDlg dialog(*this, this);
    ExecDialog(dialog);
}

void CMainFrame::FillWindowList(QMenu* menu) {
    qDeleteAll(m_windowListItems);
    m_windowListItems.clear();
    const CChildFrame* active = ActiveChildFrame();
    int number = 0;
    for (CChildFrame* frame : m_childFrames) {
        // Items are numbered from 1 in opening order, and the "[*]" modified placeholder is taken
        // out of each title.
        auto* item = new QAction(QStringLiteral("&%1 %2").arg(++number).arg(frame->windowTitle().remove("[*]")), menu);
        item->setCheckable(true);
        item->setChecked(frame == active);
        connect(item, &QAction::triggered, this, [this, frame] {
            // The frame may have closed after the menu was filled.
            if (m_childFrames.contains(frame)) {
                ActivateFrame(frame);
            }
        });
        // A null m_windowListEnd makes insertAction append the item.
        menu->insertAction(m_windowListEnd, item);
        m_windowListItems << item;
    }
}

void CMainFrame::FillRecentFileItems() {
    const QStringList& files = m_app.RecentFiles().Files();
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = Action(ID_FILE_MRU_FILE1 + i);
        // With no recent files, only the first item is shown, as a placeholder.
        if (files.isEmpty()) {
            // The list keeps its place in the menu with a grayed placeholder.
            action->setText(QStringLiteral("Recent File"));
            action->setVisible(i == 0);
        } else {
            // With two files and four items, items 1 and 2 show the paths and items 3 and 4 are
            // hidden; files.value gives an empty string past the end of the list.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files.value(i))));
            action->setVisible(i < files.size());
        }
    }
    ScheduleCommandStateUpdate();
}

void CMainFrame::UpdateCaptions() {
    // A document with two windows gives its windows (1, 2) and (2, 2), and a document with one
    // window gives (1, 1): the number in opening order and the document's window count.
    QHash<const CSkelvarDoc*, int> counts;
    for (CChildFrame* frame : m_childFrames) {
        ++counts[&frame->Document()];
    }
    QHash<const CSkelvarDoc*, int> numbers;
    for (CChildFrame* frame : m_childFrames) {
        const CSkelvarDoc* document = &frame->Document();
        frame->UpdateCaption(++numbers[document], counts.value(document));
    }
    if (const CChildFrame* active = ActiveChildFrame()) {
        // The main title follows the active window's title and its modified state.
        setWindowTitle(active->windowTitle() + QStringLiteral(" - Skelvar"));
        setWindowModified(active->isWindowModified());
    } else {
        setWindowTitle(QStringLiteral("Skelvar"));
        setWindowModified(false);
    }
}

void CMainFrame::UpdateZoomIndicator() {
    const CChildFrame* active = ActiveChildFrame();
    const CSkelvarView* view = active != nullptr ? active->View() : nullptr;
    m_zoomIndicator->setText(view != nullptr ? CViewZoom::PercentText(view->GetZoom()) : QString());
}

void CMainFrame::UpdatePositionIndicator() {
    const CChildFrame* active = ActiveChildFrame();
    const CSkelvarView* view = active != nullptr ? active->View() : nullptr;
    m_positionIndicator->setText(view != nullptr ? view->GetSelectionGeometry().Text() : QString());
}

// --- Commands -------------------------------------------------------------------------------

QList<CCmdTarget*> CMainFrame::CommandChain() const {
    // The order is the active view (if there is one), its document, its window, this frame and
    // then the application; with no document window, the chain is just this frame and the
    // application.
    QList<CCmdTarget*> chain;
    if (CChildFrame* frame = ActiveChildFrame()) {
        if (CSkelvarView* view = frame->View()) {
            chain << view;
        }
        chain << &frame->Document() << frame;
    }
    // The method is const, but the chain holds targets that commands may change.
    chain << const_cast<CMainFrame*>(this) << &m_app;
    return chain;
}

bool CMainFrame::RouteCommand(int id) {
    // Refresh first, so that a key pressed right after a change acts on the
    // current state, then once more for what the command changed.
    CCmdUI state(id);
    // A command that no target serves, or that is disabled, does not run.
    if (!RouteUpdate(id, state) || !state.IsEnabled()) {
        return false;
    }
    bool handled = false;
    for (CCmdTarget* target : CommandChain()) {
        // For each target, a matching registry row is tried before the target's own OnCommand, and
        // the first target that handles the command ends the walk.
        if (m_commands.Run(id, *target) || target->OnCommand(id)) {
            handled = true;
            break;
        }
    }
    // After a command, the states are refreshed straight away rather than scheduled.
    UpdateCaptions();
    UpdateCommandStates();
    return handled;
}

bool CMainFrame::RouteUpdate(int id, CCmdUI& state) {
    for (CCmdTarget* target : CommandChain()) {
        // The first target in the chain that serves the id decides the state.
        if (m_commands.Update(id, *target, state) || target->OnUpdateCommand(id, state)) {
            return true;
        }
    }
    // Nobody serves the command: its items are disabled.
    state.Enable(false);
    return false;
}

void CMainFrame::UpdateCommandStates() {
    m_commandStateUpdatePending = false;
    // The steady selection is held from here to the end of the function, covering every update
    // rule and UpdateInspector.
    std::optional<CDiagramEditor::SteadySelection> steady;
    if (const CChildFrame* active = ActiveChildFrame(); active != nullptr && active->View() != nullptr) {
        steady.emplace(*active->View());
    }
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        CCmdUI state(it.key());
        RouteUpdate(it.key(), state);
        QAction* action = it.value();
        action->setEnabled(state.IsEnabled());
        // An action is made checkable the first time its rule checks it and is never made
        // uncheckable again.
        if (state.IsChecked() && !action->isCheckable()) {
            action->setCheckable(true);
        }
        action->setChecked(state.IsChecked());
    }
    // Within the same steady selection, the inspector reads what the rules
    // above already gathered.
    UpdateInspector();
}

void CMainFrame::UpdateInspector() {
    const CChildFrame* active = ActiveChildFrame();
    CSkelvarView* view = active != nullptr ? active->View() : nullptr;
    std::optional<CDiagramEditor::SteadySelection> steady;
    // The inspector takes its own steady selection only when it is visible and none is already
    // held, as one is during UpdateCommandStates.
    if (view != nullptr && m_inspector->isVisible() && !view->IsSelectionSteady()) {
        steady.emplace(*view);
    }
    m_inspector->ShowSelectionOf(view);
}

// Asking every command's state walks the mockup several times, so a burst of
// changes (a click is a press and a release) asks once, when the burst is
// over. Nothing may see the old states in between: a shortcut or a menu
// right after the change brings them up to date first.
void CMainFrame::ScheduleCommandStateUpdate() {
    // Five changes in one event arm a single timer and bring a single update.
    if (m_commandStateUpdatePending) {
        return;
    }
    m_commandStateUpdatePending = true;
    // A zero-delay timer fires only after the events already queued have been handled.
    QTimer::singleShot(0, this, &CMainFrame::FlushCommandStateUpdate);
}

void CMainFrame::FlushCommandStateUpdate() {
    // The flag makes a flush that comes after an update has already run, for example when a menu
    // opened first, do nothing.
    if (m_commandStateUpdatePending) {
        UpdateCommandStates();
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // Sent before the shortcut is looked up, which needs its action's state.
    if (event->type() == QEvent::ShortcutOverride) {
        // With nothing pending this is only a flag test, so filtering every application event
        // costs little.
        FlushCommandStateUpdate();
    }
    return QMainWindow::eventFilter(watched, event);
}

const CCommandRegistry& CMainFrame::CommandRows() {
    // Built once, on the first call, and shared.
    static const CCommandRegistry rows = BuildCommandRows();
    return rows;
}

// These rows are also in m_commands, which RouteCommand tries before calling this.
bool CMainFrame::OnCommand(int id) {
    return CommandRows().Run(id, *this);
}

bool CMainFrame::OnUpdateCommand(int id, CCmdUI& state) {
    return CommandRows().Update(id, *this, state);
}

// --- IDocumentHost ----------------------------------------------------------------------------

IDocumentHost::SaveChangesAnswer CMainFrame::AskSaveChanges(const QString& question) {
    return m_prompts->AskSaveChanges(question);
}

QString CMainFrame::AskSavePath(const QString& suggestedPath, const QString& filter) {
    // Any dialog shown for the save path gets this window as its parent.
    return AskSavePathWith(*m_prompts, this, suggestedPath, filter);
}

void CMainFrame::ShowError(const QString& message) {
    m_prompts->ShowError(message);
}

int CMainFrame::ExecDialog(QDialog& dialog) {
    return m_prompts->ExecDialog(dialog);
}

bool CMainFrame::AskYesNo(const QString& question) {
    return m_prompts->AskYesNo(question);
}

void CMainFrame::ShowWarning(const QString& message) {
    m_prompts->ShowWarning(message);
}

// --- Closing and dropped files ----------------------------------------------------------------

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // When the main window is activated again and the area's active window differs from the one
    // remembered, the remembered window is activated again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_activeChild != nullptr &&
        m_mdiArea->activeSubWindow() != m_activeChild) {
        ActivateFrame(m_activeChild);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The active window's Close All asks about each document first.
    if (CChildFrame* active = ActiveChildFrame()) {
        active->CloseAllDocuments();
    }
    // A document kept open above is asked once more, as any close asks.
    for (CSkelvarDoc* document : m_app.Documents()) {
        // One refusal cancels the whole close, although documents saved before it stay saved.
        if (!document->SaveModified()) {
            event->ignore();
            return;
        }
    }
    // The application state is saved while every window is still open.
    m_app.SaveState();
    for (CSkelvarDoc* document : m_app.Documents()) {
        for (CChildFrame* frame : FramesOf(document)) {
            ForgetChildFrame(frame);
            frame->close();
        }
    }
    // The event is accepted only after every document has agreed and the windows have been closed.
    event->accept();
}

QList<QUrl> CMainFrame::DroppedFiles(const QMimeData* data) const {
    QList<QUrl> files;
    for (const QUrl& url : data->urls()) {
        // Only local files are kept, and other URLs are ignored.
        if (url.isLocalFile()) {
            files << url;
        }
    }
    return files;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only when it carries at least one local file.
    if (!DroppedFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> files = DroppedFiles(event->mimeData());
    if (files.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // Each local file is opened in turn, in the order of the drop.
    for (const QUrl& file : files) {
        m_app.OpenDocumentFile(file.toLocalFile());
    }
}
