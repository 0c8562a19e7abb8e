#include "app/EditorWindow.h"

#include "app/SnapshotExport.h"
#include "controls/ControlCatalogue.h"
#include "document/SkelvarDoc.h"
#include "editor/DiagramEditor.h"
#include "editor/EditorCommandIds.h"
#include "editor/EditorCommands.h"
#include "framework/CmdUI.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kFileFilter = QStringLiteral("Skelvar Mockup (*.skelvar)");

QString TabName(PaletteTab tab) {
    switch (tab) {
    case PaletteTab::Common: return QStringLiteral("Common");
    case PaletteTab::Desktop: return QStringLiteral("Desktop");
    case PaletteTab::Web: return QStringLiteral("Web");
    case PaletteTab::Shape: return QStringLiteral("Shape");
    case PaletteTab::Media: return QStringLiteral("Media");
    case PaletteTab::Markup: return QStringLiteral("Markup");
    }
    return QString();
}

} // namespace

CEditorWindow::CEditorWindow() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    BuildPalette();
    m_canvas = new CDiagramEditor(central);
    layout->addWidget(m_canvas, 1);
    BuildFileMenu();
    BuildEditMenu();

    auto document = std::make_unique<CSkelvarDoc>();
    document->OnNewDocument();
    AttachDocument(std::move(document));
    resize(1100, 760);
}

CEditorWindow::~CEditorWindow() {
    // The canvas must let go of the container before the document dies.
    m_canvas->Initialize(CRect(0, 0, 1, 1), nullptr);
}

void CEditorWindow::AttachDocument(std::unique_ptr<CSkelvarDoc> document) {
    document->SetHost(this);
    connect(document.get(), &CDocument::modifiedChanged, this, [this] { UpdateTitle(); });
    connect(document.get(), &CDocument::contentsChanged, this, [this] {
        m_canvas->viewport()->update();
        UpdateEditActions();
    });
    m_canvas->Initialize(CRect(0, 0, 1600, 1200), document->GetData());
    m_canvas->SetupScrollbars();
    m_document = std::move(document);
    m_canvas->Redraw();
    UpdateTitle();
    UpdateEditActions();
}

bool CEditorWindow::OpenFile(const QString& path) {
    auto document = std::make_unique<CSkelvarDoc>();
    document->SetHost(this);
    if (!document->OnOpenDocument(path)) {
        return false;
    }
    document->SetPathName(QFileInfo(path).absoluteFilePath());
    AttachDocument(std::move(document));
    return true;
}

void CEditorWindow::BuildPalette() {
    auto* palette = new QTabWidget(centralWidget());
    palette->setDocumentMode(true);
    QHash<PaletteTab, QToolBar*> bars;
    for (const PaletteTab tab : {PaletteTab::Common, PaletteTab::Desktop, PaletteTab::Web, PaletteTab::Shape,
                                 PaletteTab::Media, PaletteTab::Markup}) {
        auto* bar = new QToolBar(palette);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bars.insert(tab, bar);
        palette->addTab(bar, TabName(tab));
    }
    for (const ControlKind& kind : ControlCatalogue()) {
        QAction* action = bars.value(kind.tab)->addAction(kind.tooltip);
        action->setToolTip(kind.tooltip);
        const ControlKindId id = kind.id;
        connect(action, &QAction::triggered, this, [this, id] {
            m_canvas->StartDrawingObject(ControlCatalogue()[static_cast<size_t>(id)].create());
            m_canvas->setFocus();
        });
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
    menu->addAction(QStringLiteral("Export Snapshot to PNG file"), this, [this] { ExportSnapshot(); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("E&xit"), QKeySequence::Quit, this, [this] { close(); });
}

void CEditorWindow::AddCommandAction(QMenu* menu, int commandId) {
    const CommandRow* row = EditorCommands().Find(commandId);
    QAction* action = menu->addAction(row->text);
    action->setShortcuts(row->shortcuts);
    action->setStatusTip(row->prompt);
    action->setToolTip(row->tooltip);
    action->setData(commandId);
    // The canvas takes its own keys while it has the focus.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, [this, commandId] { m_canvas->OnCommand(commandId); });
    m_editActions << action;
}

void CEditorWindow::BuildEditMenu() {
    // 0 marks a separator.
    static constexpr int kEditMenu[] = {
        ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE, 0,
        ID_EDIT_SELECT_ALL, 0, ID_EDIT_GROUP, ID_EDIT_UNGROUP, ID_EDIT_BRING_TO_FRONT, ID_EDIT_BRING_FORWARD,
        ID_EDIT_SEND_BACKWARD, ID_EDIT_SEND_TO_BACK, 0, ID_EDIT_DUPLICATE, ID_EDIT_MULTIDRAW, ID_EDIT_PROPERTIES,
    };
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Edit"));
    for (const int id : kEditMenu) {
        if (id == 0) {
            menu->addSeparator();
        } else {
            AddCommandAction(menu, id);
        }
    }
    connect(m_canvas, &CDiagramEditor::commandStateChanged, this, [this] { UpdateEditActions(); });
}

void CEditorWindow::UpdateEditActions() {
    for (QAction* action : m_editActions) {
        CCmdUI state(action->data().toInt());
        m_canvas->OnUpdateCommand(state.GetId(), state);
        action->setEnabled(state.IsEnabled());
        action->setCheckable(state.IsChecked() || action->isCheckable());
        action->setChecked(state.IsChecked());
    }
}

void CEditorWindow::UpdateTitle() {
    setWindowTitle(
        QStringLiteral("%1%2 - Skelvar").arg(m_document->GetTitle(), m_document->IsModified() ? "*" : ""));
}

void CEditorWindow::NewDocument() {
    if (!m_document->SaveModified()) {
        return;
    }
    auto document = std::make_unique<CSkelvarDoc>();
    document->OnNewDocument();
    AttachDocument(std::move(document));
}

void CEditorWindow::OpenDocument() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(), kFileFilter);
    if (path.isEmpty() || !m_document->SaveModified()) {
        return;
    }
    OpenFile(path);
}

void CEditorWindow::ExportSnapshot() {
    QString path = m_document->GetPathName().trimmed();
    if (path.isEmpty()) {
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Export Snapshot"), m_document->GetTitle(),
                                            QStringLiteral("Skelvar Snapshot (*.png)"))
                   .trimmed();
        if (path.isEmpty()) {
            return;
        }
    }
    const QString target = SnapshotPathFor(path);
    if (!SaveSnapshot(RenderSnapshot(*m_document->GetData()), target)) {
        ShowError(QStringLiteral("Cannot write the snapshot \"%1\".").arg(target));
    }
    m_canvas->Redraw();
}

IDocumentHost::SaveChangesAnswer CEditorWindow::AskSaveChanges(const QString& question) {
    switch (QMessageBox::question(this, QStringLiteral("Skelvar"), question,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return SaveChangesAnswer::Save;
    case QMessageBox::No: return SaveChangesAnswer::Discard;
    default: return SaveChangesAnswer::Cancel;
    }
}

QString CEditorWindow::AskSavePath(const QString& suggestedPath, const QString&) {
    return QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), suggestedPath, kFileFilter);
}

void CEditorWindow::ShowError(const QString& message) {
    QMessageBox::warning(this, QStringLiteral("Skelvar"), message);
}

void CEditorWindow::closeEvent(QCloseEvent* event) {
    if (m_document->SaveModified()) {
        event->accept();
    } else {
        event->ignore();
    }
}
