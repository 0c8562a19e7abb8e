#include "shell/ChildFrame.h"

#include "shell/AppCommands.h"
#include "shell/MainFrame.h"
#include "shell/SkelvarApp.h"
#include "document/SkelvarDoc.h"
#include "view/SkelvarView.h"

#include <QCloseEvent>
#include <QPixmap>

CChildFrame::CChildFrame(CSkelvarDoc& document, CMainFrame& mainFrame)
    : m_document(document), m_mainFrame(mainFrame), m_view(new CSkelvarView(&document, this)) {
    setWidget(m_view);
    // Print Setup's choices reach every print of every window.
    m_view->SetPrinterSource([&app = mainFrame.App()] { return &app.Printer(); });
    setFocusProxy(m_view);
    // The tabs show no document icon.
    QPixmap blank(1, 1);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));
}

CChildFrame::~CChildFrame() {
    ReleaseView();
}

void CChildFrame::OnInitialUpdate() {
    m_view->OnInitialUpdate();
}

void CChildFrame::ReleaseView() {
    if (m_view != nullptr) {
        delete m_view;
        m_view = nullptr;
    }
}

void CChildFrame::UpdateCaption(int windowNumber, int windowCount) {
    QString title = m_document.GetTitle();
    if (windowCount > 1) {
        title += QStringLiteral(":%1").arg(windowNumber);
    }
    setWindowTitle(title + QStringLiteral("[*]"));
    setWindowModified(m_document.IsModified());
}

void CChildFrame::CloseDocument() {
    m_mainFrame.CloseDocument(&m_document);
}

void CChildFrame::CloseAllDocuments() {
    // The list is taken first: closing a document changes the open ones.
    for (CSkelvarDoc* document : m_mainFrame.App().Documents()) {
        m_mainFrame.CloseDocument(document);
    }
}

void CChildFrame::SaveAllDocuments() {
    for (CSkelvarDoc* document : m_mainFrame.App().Documents()) {
        document->DoFileSave();
    }
}

void CChildFrame::ExportAllSnapshots() {
    // Every window of every document, in the template's order: a document
    // shown twice is exported twice, to the same file.
    for (CSkelvarDoc* document : m_mainFrame.App().Documents()) {
        for (CChildFrame* frame : m_mainFrame.FramesOf(document)) {
            frame->View()->ExportSnapshotToPng();
        }
    }
}

void CChildFrame::NewWindow() {
    m_mainFrame.CreateChildFrame(&m_document);
}

bool CChildFrame::HasControls() const {
    return m_view != nullptr && m_view->HasEntities();
}

bool CChildFrame::OnCommand(int id) {
    return AppCommands().Run(id, *this);
}

bool CChildFrame::OnUpdateCommand(int id, CCmdUI& state) {
    return AppCommands().Update(id, *this, state);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    const QList<CChildFrame*> frames = m_mainFrame.FramesOf(&m_document);
    if (frames.contains(this)) {
        // Closed by its own close button: the last window of a modified
        // document asks first.
        if (frames.size() == 1 && !m_document.SaveModified()) {
            event->ignore();
            return;
        }
        m_mainFrame.ForgetChildFrame(this);
    }
    QMdiSubWindow::closeEvent(event);
}
