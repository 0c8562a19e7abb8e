/*
 * Main window that holds one document and its canvas view at a time, below a tabbed palette of
 * control buttons. Each menu and palette command is a QAction that forwards its id to the current
 * view. Its enabled and checked state is re-read from that view whenever the document's contents
 * or the view's command state change. New and Open build a fresh document and swap it in through
 * AttachDocument, which replaces the view, connects the new document's signals and refreshes the
 * title and actions. As the documents' host, the window also answers their save prompts, save
 * paths, errors and dialogs.
 */
#include "app/EditorWindow.h"

#include "app/SkelvarView.h"
#include "app/ViewCommands.h"
#include "controls/ControlCatalogue.h"
#include "document/SkelvarDoc.h"
#include "editor/EditorCommandIds.h"
#include "framework/CmdUI.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Also the default filter for AskSavePath, where its extension becomes the default suffix.
const QString kFileFilter = QStringLiteral("Skelvar Mockup (*.skelvar)");

// A separator in a list of command ids.
constexpr int kSeparator = 0;

QString TabName(PaletteTab tab) {
    switch (tab) {
    case PaletteTab::Common: return QStringLiteral("Common");
    case PaletteTab::Desktop: return QStringLiteral("Desktop");
    case PaletteTab::Web: return QStringLiteral("Web");
    case PaletteTab::Shape: return QStringLiteral("Shape");
    case PaletteTab::Media: return QStringLiteral("Media");
    case PaletteTab::Markup: return QStringLiteral("Markup");
    }
    // Reached only for a value outside the listed tabs, which then gets an empty tab name.
    return QString();
}

// "Name (*.png)" gives "png".
QString ExtensionOf(const QString& filter) {
    // Takes the first "*.ext" of the filter, so "Images (*.png *.jpg)" gives "png"; with no match,
    // the empty result leaves the dialog without a default suffix.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

CEditorWindow::CEditorWindow() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    // The palette is added to the layout before any view, so it sits above the canvas. The menus
    // exist before AttachDocument so that its UpdateCommandActions finds all their actions.
    BuildPalette();
    BuildFileMenu();
    BuildEditMenu();

    auto document = std::make_unique<CSkelvarDoc>();
    document->OnNewDocument();
    document->SetTitle(QStringLiteral("Skelvar1"));
    AttachDocument(std::move(document));
    resize(1100, 760);
}

CEditorWindow::~CEditorWindow() {
    // The view is a raw child pointer. Qt would delete children only in the base destructor, after
    // m_document is already destroyed, so the view is deleted here first.
    delete m_view; // the view borrows the document's container
}

void CEditorWindow::AttachDocument(std::unique_ptr<CSkelvarDoc> document) {
    document->SetHost(this);
    // SetHost comes first so the new document can already reach this window.
    auto* view = new CSkelvarView(document.get(), centralWidget());
    centralWidget()->layout()->addWidget(view);
    view->resize(1600, 1200);
    // The old view goes before the move assignment below releases the old document, whose
    // container it borrows; deleting the widget also takes it out of the layout.
    delete m_view;
    m_view = view;
    m_document = std::move(document);
    m_view->OnInitialUpdate();

    // Only the new document is connected; the old document's connections end when it is destroyed.
    connect(m_document.get(), &CDocument::modifiedChanged, this, [this] { UpdateTitle(); });
    connect(m_document.get(), &CDocument::contentsChanged, this, [this] { UpdateCommandActions(); });
    connect(m_view, &CDiagramEditor::commandStateChanged, this, [this] { UpdateCommandActions(); });
    UpdateTitle();
    UpdateCommandActions();
}

bool CEditorWindow::OpenFile(const QString& path) {
    auto document = std::make_unique<CSkelvarDoc>();
    // The host is set before opening so that errors can be shown. On failure, the current document
    // and view stay as they were.
    document->SetHost(this);
    if (!document->OnOpenDocument(path)) {
        return false;
    }
    AttachDocument(std::move(document));
    return true;
}

QAction* CEditorWindow::MakeCommandAction(int commandId) {
    // The row is dereferenced unchecked, so every id passed here must be in the command table.
    const CommandRow* row = ViewCommands().Find(commandId);
    auto* action = new QAction(row->text, this);
    action->setShortcuts(row->shortcuts);
    action->setStatusTip(row->prompt);
    action->setToolTip(row->tooltip);
    action->setCheckable(row->action.checkable);
    // The canvas takes its own keys while it has the focus.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // m_view is read when the action fires, so an action keeps working after a new document
    // replaces the view.
    connect(action, &QAction::triggered, this, [this, commandId] { m_view->OnCommand(commandId); });
    m_commandActions.insert(commandId, action);
    return action;
}

void CEditorWindow::AddCommands(QMenu* menu, std::initializer_list<int> ids) {
    for (const int id : ids) {
        if (id == kSeparator) {
            menu->addSeparator();
        } else {
            menu->addAction(MakeCommandAction(id));
        }
    }
}

void CEditorWindow::BuildPalette() {
    auto* palette = new QTabWidget(centralWidget());
    palette->setDocumentMode(true);
    QHash<PaletteTab, QToolBar*> bars;
    for (const PaletteTab tab : {PaletteTab::Common, PaletteTab::Desktop, PaletteTab::Web, PaletteTab::Shape,
                                 PaletteTab::Media, PaletteTab::Markup}) {
        auto* bar = new QToolBar(palette);
        // Palette buttons show only their command text.
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bars.insert(tab, bar);
        palette->addTab(bar, TabName(tab));
    }
    // Each control kind becomes a button on its tab's toolbar, in catalogue order.
    for (const ControlKind& kind : ControlCatalogue()) {
        bars.value(kind.tab)->addAction(MakeCommandAction(kind.commandId));
    }
    centralWidget()->layout()->addWidget(palette);
}

void CEditorWindow::BuildFileMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&File"));
    menu->addAction(QStringLiteral("&New"), QKeySequence::New, this, [this] { NewDocument(); });
    menu->addAction(QStringLiteral("&Open..."), QKeySequence::Open, this, [this] { OpenDocument(); });
    menu->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, [this] {
        m_document->DoFileSave();
        UpdateTitle(); // the name may have changed
    });
    menu->addAction(QStringLiteral("Save &As..."), QKeySequence::SaveAs, this, [this] {
        m_document->DoSave(QString());
        UpdateTitle();
    });
    menu->addSeparator();
    AddCommands(menu, {ID_EXPORT_SNAPSHOT_PNG, ID_EXPORT_SNAPSHOT_CLIPBOARD, ID_EXPORT_MOCKUP, ID_IMPORT_MOCKUP,
                       kSeparator, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW});
    menu->addSeparator();
    menu->addAction(QStringLiteral("E&xit"), QKeySequence::Quit, this, [this] { close(); });
}

void CEditorWindow::BuildEditMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Edit"));
    AddCommands(menu, {ID_EDIT_UNDO, ID_EDIT_REDO, kSeparator, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                       ID_EDIT_DELETE, kSeparator, ID_EDIT_SELECT_ALL, kSeparator, ID_EDIT_GROUP, ID_EDIT_UNGROUP,
                       ID_EDIT_BRING_TO_FRONT, ID_EDIT_BRING_FORWARD, ID_EDIT_SEND_BACKWARD, ID_EDIT_SEND_TO_BACK,
                       kSeparator, ID_EDIT_DUPLICATE, ID_EDIT_MULTIDRAW, ID_EDIT_PROPERTIES});
}

void CEditorWindow::UpdateCommandActions() {
    // Returns early until a view exists.
    if (m_view == nullptr) {
        return;
    }
    for (auto it = m_commandActions.cbegin(); it != m_commandActions.cend(); ++it) {
        // The view fills in a state object for each command id, and its enabled and checked flags
        // are copied onto the action.
        CCmdUI state(it.key());
        m_view->OnUpdateCommand(state.GetId(), state);
        it.value()->setEnabled(state.IsEnabled());
        it.value()->setChecked(state.IsChecked());
    }
}

void CEditorWindow::UpdateTitle() {
    // For example, a modified document titled "Skelvar1" gives "Skelvar1* - Skelvar".
    setWindowTitle(
        QStringLiteral("%1%2 - Skelvar").arg(m_document->GetTitle(), m_document->IsModified() ? "*" : ""));
}

void CEditorWindow::NewDocument() {
    // False when the user cancels or the save fails; the current document is then kept.
    if (!m_document->SaveModified()) {
        return;
    }
    auto document = std::make_unique<CSkelvarDoc>();
    document->OnNewDocument();
    document->SetTitle(QStringLiteral("Skelvar1"));
    AttachDocument(std::move(document));
}

void CEditorWindow::OpenDocument() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(), kFileFilter);
    // The file is chosen before the save prompt, so cancelling the dialog never asks about
    // changes.
    if (path.isEmpty() || !m_document->SaveModified()) {
        return;
    }
    // If opening fails, the current document is kept, even if it was saved just before.
    OpenFile(path);
}

IDocumentHost::SaveChangesAnswer CEditorWindow::AskSaveChanges(const QString& question) {
    switch (QMessageBox::question(this, QStringLiteral("Skelvar"), question,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return SaveChangesAnswer::Save;
    case QMessageBox::No: return SaveChangesAnswer::Discard;
    // Closing the box without a button counts as Cancel.
    default: return SaveChangesAnswer::Cancel;
    }
}

QString CEditorWindow::AskSavePath(const QString& suggestedPath, const QString& filter) {
    const QString shownFilter = filter.isEmpty() ? kFileFilter : filter;
    QFileDialog dialog(this, QStringLiteral("Save As"), suggestedPath, shownFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With the default filter, typing "plan" saves as "plan.skelvar".
    dialog.setDefaultSuffix(ExtensionOf(shownFilter));
    // An empty path tells the caller the dialog was cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

void CEditorWindow::ShowError(const QString& message) {
    QMessageBox::warning(this, QStringLiteral("Skelvar"), message);
}

int CEditorWindow::ExecDialog(QDialog& dialog) {
    return dialog.exec();
}

void CEditorWindow::closeEvent(QCloseEvent* event) {
    // The window closes only when the document allows it: saved, discarded or unchanged.
    if (m_document->SaveModified()) {
        event->accept();
    } else {
        event->ignore();
    }
}
