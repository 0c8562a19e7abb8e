/*
 * Each frame owns one view of its document and hands command ids to a registry that is built once
 * and shared by all frames. It reaches the other windows and documents only through the
 * IDocumentWindows and IShellApplication references it is given, so those must outlive it. Close,
 * Close All and New Window go through IDocumentWindows, while Save All and the snapshot export
 * walk the application's document list. Closing ends in closeEvent, which commits pending text,
 * asks to save only for a document's last tracked window, and then lets IDocumentWindows forget
 * the frame.
 */
#include "shell/ChildFrame.h"

#include "shell/AppCommandIds.h"
#include "shell/DocumentWindows.h"
#include "shell/ShellApplication.h"
#include "document/SkelvarDoc.h"
#include "framework/CommandRegistry.h"
#include "view/SkelvarView.h"

#include <QCloseEvent>
#include <QPixmap>

namespace {

using Child = CChildFrame;

// Called once by CommandRows. Save and Save As carry no action and are aimed at the document; the
// snapshot row gives ActOn HasControls as a second function beside its action.
CCommandRegistry BuildCommandRows() {
    // clang-format off
    return {
        {.id = ID_FILE_CLOSE, .text = QStringLiteral("&Close"),
         .prompt = QStringLiteral("Close the active document"), .tooltip = QStringLiteral("Close"),
         .target = CommandTarget::ChildFrame,
         .action = ActOn<Child>([](Child& c) { c.CloseDocument(); })},
        {.id = ID_FILE_CLOSE_ALL, .text = QStringLiteral("Close All"),
         .prompt = QStringLiteral("Close every open document"), .tooltip = QStringLiteral("Close All"),
         .target = CommandTarget::ChildFrame,
         .action = ActOn<Child>([](Child& c) { c.CloseAllDocuments(); })},
        // Save and Save As are the document's own commands.
        {.id = ID_FILE_SAVE, .text = QStringLiteral("&Save"),
         .shortcuts = {QKeySequence(Qt::ControlModifier | Qt::Key_S)},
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
         .action = ActOn<Child>([](Child& c) { c.ExportAllSnapshots(); },
                                [](const Child& c) { return c.HasControls(); })},
        {.id = ID_WINDOW_NEW, .text = QStringLiteral("&New Window"),
         .prompt = QStringLiteral("Open another window for the active document"),
         .tooltip = QStringLiteral("New Window"), .target = CommandTarget::ChildFrame,
         .action = ActOn<Child>([](Child& c) { c.NewWindow(); })},
    };
    // clang-format on
}

} // namespace

// The view is created with this frame as its parent and shows the document passed in.
CChildFrame::CChildFrame(CSkelvarDoc& document, IDocumentWindows& windows, IShellApplication& app)
    : m_document(document), m_windows(windows), m_app(app), m_view(new CSkelvarView(&document, this)) {
    setWidget(m_view);
    // Print Setup's choices reach every print of every window.
    m_view->SetPrinterSource([&app = m_app] { return &app.Printer(); });
    // Focus given to the frame goes on to the view.
    setFocusProxy(m_view);
    // The tabs show no document icon.
    QPixmap blank(1, 1);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));
}

// ReleaseView leaves the pointer null, so a view already released earlier is not deleted a second
// time here.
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

// Example: title "plan", windowCount 2, windowNumber 2 gives "plan:2[*]"; with one window it is
// "plan[*]". Qt draws the [*] placeholder as the modified mark only while windowModified is set.
void CChildFrame::UpdateCaption(int windowNumber, int windowCount) {
    QString title = m_document.GetTitle();
    if (windowCount > 1) {
        title += QStringLiteral(":%1").arg(windowNumber);
    }
    setWindowTitle(title + QStringLiteral("[*]"));
    setWindowModified(m_document.IsModified());
}

void CChildFrame::CloseDocument() {
    m_windows.CloseDocument(&m_document);
}

void CChildFrame::CloseAllDocuments() {
    // The list is taken first: closing a document changes the open ones.
    for (CSkelvarDoc* document : m_app.Documents()) {
        m_windows.CloseDocument(document);
    }
}

void CChildFrame::SaveAllDocuments() {
    // Each document's DoFileSave decides what saving means; its result is not looked at, so the
    // loop goes on to the next document either way.
    for (CSkelvarDoc* document : m_app.Documents()) {
        document->DoFileSave();
    }
}

void CChildFrame::ExportAllSnapshots() {
    // Every window of every document, in the template's order: a document
    // shown twice is exported twice, to the same file.
    for (CSkelvarDoc* document : m_app.Documents()) {
        for (CChildFrame* frame : m_windows.FramesOf(document)) {
            frame->View()->ExportSnapshotToPng();
        }
    }
}

void CChildFrame::NewWindow() {
    m_windows.CreateChildFrame(&m_document);
}

// False once ReleaseView has run, so a closing window reports no controls.
bool CChildFrame::HasControls() const {
    return m_view != nullptr && m_view->HasEntities();
}

// Built on the first call and shared by every frame.
const CCommandRegistry& CChildFrame::CommandRows() {
    static const CCommandRegistry rows = BuildCommandRows();
    return rows;
}

// Both handlers give the registry this frame as the object its rows act on, and pass its answer
// back.
bool CChildFrame::OnCommand(int id) {
    return CommandRows().Run(id, *this);
}

bool CChildFrame::OnUpdateCommand(int id, CCmdUI& state) {
    return CommandRows().Update(id, *this, state);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (CSkelvarView* view = View()) {
        view->CommitTextEditor(); // typed text counts for the question to save
    }
    // A frame that is no longer in its document's list skips the question and closes straight
    // away.
    const QList<CChildFrame*> frames = m_windows.FramesOf(&m_document);
    if (frames.contains(this)) {
        // Closed by its own close button: the last window of a modified
        // document asks first.
        if (frames.size() == 1 && !m_document.SaveModified()) {
            event->ignore();
            return;
        }
        // Forgotten only after the question is answered, so a cancelled close leaves the frame
        // tracked.
        m_windows.ForgetChildFrame(this);
    }
    QMdiSubWindow::closeEvent(event);
}
