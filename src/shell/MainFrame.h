#pragma once

#include "framework/CmdTarget.h"
#include "framework/CommandRegistry.h"
#include "framework/DocumentHost.h"
#include "shell/DocumentWindows.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class CChildFrame;
class CDialogPrompts;
class CInspectorPanel;
class CKeyboardIndicators;
class CMyTabCtrl;
class CSkelvarDoc;
class IShellApplication;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMimeData;
class QSettings;
class QToolBar;

// The main window: the menu bar, the main toolbar and the palette fixed at
// the top, the document windows as tabs along the bottom of the document
// area, and the status bar.
//
// Every command is one row of the registry; the frame makes one action per
// row and builds menus, toolbar, palette, accelerators and status prompts
// from those actions. A command travels the chain active view -> its
// document -> child frame -> main frame -> application, and the actions'
// enabled and checked states are asked of the same chain whenever the
// selection, a document, the undo history or the active window changes.
//
// The frame is also the documents' host: their questions go to the prompts
// given at construction (the real dialogs when none are). It reaches the
// application through IShellApplication, and the document windows it makes
// reach it through IDocumentWindows.
class CMainFrame : public QMainWindow, public CCmdTarget, public IDocumentHost, public IDocumentWindows {
    Q_OBJECT

public:
    CMainFrame(IShellApplication& app, IDocumentHost* prompts = nullptr);
    ~CMainFrame() override;

    IDocumentHost& Prompts() { return *this; }
    const CCommandRegistry& Commands() const { return m_commands; }
    // The action of a command id; null for an id without a row.
    QAction* Action(int id) const { return m_actions.value(id); }

    // --- Bars -------------------------------------------------------------------------
    QToolBar* MainToolBar() const { return m_mainToolBar; }
    CMyTabCtrl* PaletteTabs() const { return m_paletteTabs; }
    QMdiArea* MdiArea() const { return m_mdiArea; }
    bool IsToolBarShown() const;
    void ShowToolBar(bool show);
    void ToggleToolBar();
    bool IsStatusBarShown() const;
    void ToggleStatusBar();
    CInspectorPanel* Inspector() const { return m_inspector; }
    bool IsInspectorShown() const;
    void ToggleInspector();
    // The palette's names beside small pictures instead of under them.
    bool IsPaletteList() const;
    void TogglePaletteList();
    // Window geometry, bar state, status bar and palette layout, under "MainFrame".
    void RestoreLayout(QSettings& settings);
    void SaveLayout(QSettings& settings) const;

    // --- Document windows ---------------------------------------------------------------
    CChildFrame* CreateChildFrame(CSkelvarDoc* document) override;
    CChildFrame* ActiveChildFrame() const override;
    QList<CChildFrame*> ChildFrames() const override { return m_childFrames; }
    QList<CChildFrame*> FramesOf(const CSkelvarDoc* document) const override;
    void ActivateFrame(CChildFrame* frame) override;
    void ActivateDocument(CSkelvarDoc* document);
    void ActivateNextWindow(bool forward);
    void FocusActiveView();
    bool CloseDocument(CSkelvarDoc* document) override;
    void ForgetChildFrame(CChildFrame* frame) override;
    void ShowWindowManager();
    // Shows the application's recent files in the File menu; the
    // application calls it whenever they change.
    void FillRecentFileItems();

    // --- Commands -----------------------------------------------------------------------
    bool RouteCommand(int id);
    // False, with the state disabled, when no link of the chain knows the id.
    bool RouteUpdate(int id, CCmdUI& state);
    void UpdateCommandStates();
    // Brings the states up to date now if a change is waiting for it.
    void FlushCommandStateUpdate();
    void UpdateCaptions() override;
    // The active view's zoom, in the status bar.
    void UpdateZoomIndicator();
    QLabel* ZoomIndicator() const { return m_zoomIndicator; }
    // The active view's selected control: place, size and, while it moves, its offset.
    void UpdatePositionIndicator();
    QLabel* PositionIndicator() const { return m_positionIndicator; }

    // The rows of the commands the frame itself handles: the bars and the
    // windows.
    static const CCommandRegistry& CommandRows();
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CCmdUI& state) override;

    // --- IDocumentHost -------------------------------------------------------------------
    SaveChangesAnswer AskSaveChanges(const QString& question) override;
    QString AskSavePath(const QString& suggestedPath, const QString& filter) override;
    void ShowError(const QString& message) override;
    int ExecDialog(QDialog& dialog) override;
    bool AskYesNo(const QString& question) override;
    void ShowWarning(const QString& message) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenuBar();
    void CreateMainToolBar();
    void CreatePalette();
    void CreateStatusBar();
    void CreateInspector();
    // Shows the active view's selection in the inspector.
    void UpdateInspector();
    void CreateDocumentArea();
    void ShowReadyWhenIdle(const QString& message);
    void FillWindowList(QMenu* menu);
    void OnDocumentWindowActivated(QMdiSubWindow* window);
    void ScheduleCommandStateUpdate();
    QList<CCmdTarget*> CommandChain() const;
    QList<QUrl> DroppedFiles(const QMimeData* data) const;

    IShellApplication& m_app;
    std::unique_ptr<CDialogPrompts> m_dialogPrompts;
    IDocumentHost* m_prompts; // not owned
    CCommandRegistry m_commands;
    QHash<int, QAction*> m_actions;

    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_paletteBar = nullptr;
    CMyTabCtrl* m_paletteTabs = nullptr;
    CKeyboardIndicators* m_indicators = nullptr;
    QLabel* m_zoomIndicator = nullptr;
    QLabel* m_positionIndicator = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    CInspectorPanel* m_inspector = nullptr;
    QMenu* m_windowMenu = nullptr;
    QAction* m_windowListEnd = nullptr; // the item the window list goes before
    QList<QAction*> m_windowListItems;
    QList<CChildFrame*> m_childFrames;
    // The document window commands go to. The area forgets its active
    // window whenever the application loses the focus; a frame's active
    // document does not change because a dialog or another program is in front.
    CChildFrame* m_activeChild = nullptr;
    bool m_commandStateUpdatePending = false;
};
