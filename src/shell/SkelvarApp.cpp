/*
 * Implements the application object, which owns the settings, the recent-file list, the documents
 * and the main frame, and answers the application-wide commands from a table built once. Start-up
 * reads the recent files, builds the frame, sets up the document guard and offers recovery before
 * opening files. Every new, opened or recovered document is made by NewDocument and gets a child
 * window; closing one releases it from the guard and deletes it. Recent-file changes are written
 * to the settings at once and announced to the frame by a signal.
 */
#include "shell/SkelvarApp.h"

#include "shell/AboutDlg.h"
#include "shell/AppCommandIds.h"
#include "recovery/DocumentGuard.h"
#include "shell/MainFrame.h"
#include "view/ViewPreferences.h"
#include "document/SkelvarDoc.h"
#include "framework/CommandRegistry.h"
#include "framework/DocumentHost.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>
#include <QUrl>

namespace {

using App = CSkelvarApp;

// Slot Index gets the id ID_FILE_MRU_FILE1 + Index and opens the list entry at Index; its second
// function is true only while the list has more than Index entries, so with two files only slots 0
// and 1 qualify.
template <int Index>
CommandRow RecentFileRow() {
    return {.id = ID_FILE_MRU_FILE1 + Index, .text = QStringLiteral("Recent File"),
            .prompt = QStringLiteral("Open this document"), .target = CommandTarget::Application,
            .action = ActOn<App>([](App& a) { a.OpenRecentFile(Index); },
                                 [](const App& a) { return a.RecentFiles().Files().size() > Index; })};
}

// The application's rows in menu order; each grid choice flips one flag of the view preferences
// and passes, after a null, a function that reads the same flag back for the row's state.
CCommandRegistry BuildCommandRows() {
    const Qt::KeyboardModifier ctrl = Qt::ControlModifier;
    // clang-format off
    return {
        // --- File ---------------------------------------------------------------------
        {.id = ID_FILE_NEW, .text = QStringLiteral("&New"), .shortcuts = {QKeySequence(ctrl | Qt::Key_N)},
         .prompt = QStringLiteral("Create a new document"), .tooltip = QStringLiteral("New"),
         .icon = QStringLiteral("document-new"), .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.OnFileNew(); })},
        {.id = ID_FILE_OPEN, .text = QStringLiteral("&Open..."), .shortcuts = {QKeySequence(ctrl | Qt::Key_O)},
         .prompt = QStringLiteral("Open an existing document"), .tooltip = QStringLiteral("Open"),
         .icon = QStringLiteral("document-open"), .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.OnFileOpen(); })},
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
        {.id = ID_VIEW_SMART_GUIDES, .text = QStringLiteral("Smart G&uides"),
         .prompt = QStringLiteral("Snap moved and sized controls to the lines of the others; hold Alt to drag freely"),
         .tooltip = QStringLiteral("Smart Guides"), .target = CommandTarget::Application,
         .action = ActOn<App>([](App& a) { a.ViewPreferences().SetSmartGuides(!a.ViewPreferences().HasSmartGuides()); },
                              nullptr, [](const App& a) { return a.ViewPreferences().HasSmartGuides(); })},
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
}

} // namespace

// A null settings object falls back to the user's own; m_viewPreferences reads *m_settings, which
// works because m_settings is declared first and so is built first. The default opener hands the
// address to the desktop.
CSkelvarApp::CSkelvarApp(std::unique_ptr<QSettings> settings, IDocumentHost* prompts)
    : m_settings(settings ? std::move(settings)
                          : std::make_unique<QSettings>(QStringLiteral("Skelvar"), QStringLiteral("Skelvar"))),
      m_prompts(prompts),
      m_docTemplate(CSkelvarDoc::GetTemplateString()),
      m_viewPreferences(std::make_unique<CViewPreferences>(*m_settings)),
      m_urlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

// Member order alone would destroy m_mainFrame first, since it is declared last, so the guard is
// reset by hand while the frame it asks through still exists.
CSkelvarApp::~CSkelvarApp() {
    // The guard asks through the frame; the windows go before the documents
    // they show.
    m_guard.reset();
    m_mainFrame.reset();
}

bool CSkelvarApp::InitInstance(const QStringList& files) {
    m_recentFiles.ReadList(*m_settings);
    m_mainFrame = std::make_unique<CMainFrame>(*this, m_prompts);
    // From here on every StoreRecentFiles call refreshes the frame's recent-file items.
    connect(this, &CSkelvarApp::recentFilesChanged, m_mainFrame.get(), &CMainFrame::FillRecentFileItems);
    m_mainFrame->RestoreLayout(*m_settings);
    m_mainFrame->setAcceptDrops(true);
    // Built after the frame because it takes the frame's prompts.
    m_guard = std::make_unique<CDocumentGuard>(m_mainFrame->Prompts(), *m_settings);

    // Recovery comes before the named files, and any recovered document counts as something shown.
    const bool recovered =
        m_guard->OfferRecovery([this](const RecoveryEntry& entry) { return RecoverDocument(entry); }) > 0;
    // A blank mockup is made only when no file was named and nothing was recovered.
    bool opened = files.isEmpty() && !recovered ? OnFileNew() != nullptr : false;
    for (const QString& file : files) {
        // The call stands before the || so every named file is tried, even after an earlier one
        // opened.
        opened = OpenDocumentFile(file) != nullptr || opened;
    }
    // With nothing to show, the frame stays hidden and start-up fails.
    if (!opened && !recovered) {
        return false;
    }
    m_mainFrame->show();
    m_mainFrame->ShowToolBar(true);
    m_mainFrame->FocusActiveView();
    // Every step above asked for the command states; they are asked once.
    m_mainFrame->FlushCommandStateUpdate();
    return true;
}

QPrinter& CSkelvarApp::Printer() {
    // Made at high resolution on first use; the same object then keeps the Print Setup choices for
    // every later print.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *m_printer;
}

void CSkelvarApp::SaveState() {
    // Before InitInstance there is no frame, so only the settings are synced.
    if (m_mainFrame) {
        m_mainFrame->SaveLayout(*m_settings);
    }
    m_settings->sync();
}

std::vector<CSkelvarDoc*> CSkelvarApp::Documents() const {
    std::vector<CSkelvarDoc*> documents;
    documents.reserve(m_documents.size());
    for (const auto& document : m_documents) {
        documents.push_back(document.get());
    }
    return documents;
}

// Callers that fail later drop the document with pop_back, which relies on this push being the
// last one; the host is the frame's prompts, so the frame must already exist.
CSkelvarDoc* CSkelvarApp::NewDocument() {
    auto document = std::make_unique<CSkelvarDoc>();
    document->SetHost(&m_mainFrame->Prompts());
    document->SetDocTemplate(&m_docTemplate);
    // A file saved under a new name is as recent as one opened.
    connect(document.get(), &CDocument::saved, this, [this](const QString& path) { AddRecentFile(path); });
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

CSkelvarDoc* CSkelvarApp::OnFileNew() {
    CSkelvarDoc* document = NewDocument();
    document->OnNewDocument();
    // The counter rises before use and is never lowered, so the suffixes run 1, 2, 3 and are not
    // reused after windows close.
    document->SetTitle(m_docTemplate.GetDocString(CDocTemplate::docName) + QString::number(++m_untitledCount));
    m_guard->Attach(*document);
    m_mainFrame->CreateChildFrame(document);
    return document;
}

// Opens modified, under its original path or title, in a window of its own.
bool CSkelvarApp::RecoverDocument(const RecoveryEntry& entry) {
    CSkelvarDoc* document = NewDocument();
    // On failure the document that NewDocument just pushed is dropped and no window is made.
    if (!m_guard->Recover(entry, *document)) {
        m_documents.pop_back();
        return false;
    }
    m_mainFrame->CreateChildFrame(document);
    return true;
}

CSkelvarDoc* CSkelvarApp::FindOpenDocument(const QString& path) const {
    // canonicalFilePath resolves links and relative parts, so two spellings of one file match;
    // untitled documents have no path and are skipped.
    const QString wanted = QFileInfo(path).canonicalFilePath();
    for (const auto& document : m_documents) {
        if (!document->GetPathName().isEmpty() && QFileInfo(document->GetPathName()).canonicalFilePath() == wanted) {
            return document.get();
        }
    }
    return nullptr;
}

CSkelvarDoc* CSkelvarApp::OpenDocumentFile(const QString& path) {
    // An open file is not read again; its window is brought forward and its path moves to the
    // front of the recent files.
    if (CSkelvarDoc* open = FindOpenDocument(path)) {
        m_mainFrame->ActivateDocument(open);
        AddRecentFile(open->GetPathName());
        return open;
    }
    CSkelvarDoc* document = NewDocument();
    // A file that cannot be read leaves no document behind.
    if (!document->OnOpenDocument(path)) {
        m_documents.pop_back();
        return nullptr;
    }
    AddRecentFile(document->GetPathName());
    m_guard->Attach(*document);
    m_mainFrame->CreateChildFrame(document);
    return document;
}

// A clean close: the document's recovery file goes with it.
void CSkelvarApp::RemoveDocument(CSkelvarDoc* document) {
    // The guard is null before InitInstance and after the destructor has reset it; the document is
    // then only erased.
    if (m_guard != nullptr) {
        m_guard->Release(*document);
    }
    // Erasing the owning pointer deletes the document, so the caller's pointer is invalid
    // afterwards.
    std::erase_if(m_documents, [document](const auto& owned) { return owned.get() == document; });
}

void CSkelvarApp::OnFileOpen() {
    QFileDialog dialog(m_mainFrame.get(), QStringLiteral("Open"), QString(),
                       m_docTemplate.GetDocString(CDocTemplate::filterName));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Several files may be chosen; each opens on its own, and one that fails does not stop the
    // rest.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (m_mainFrame->ExecDialog(dialog) != QDialog::Accepted) {
        return;
    }
    for (const QString& path : dialog.selectedFiles()) {
        OpenDocumentFile(path);
    }
}

void CSkelvarApp::OnFilePrintSetup() {
    // The dialog edits the shared printer in place, so its choices stay for later prints.
    QPageSetupDialog dialog(&Printer(), m_mainFrame.get());
    m_mainFrame->ExecDialog(dialog);
}

void CSkelvarApp::OpenRecentFile(int index) {
    // value() gives an empty path for an index past the end, so a stale menu slot does nothing.
    const QString path = m_recentFiles.Files().value(index);
    if (path.isEmpty()) {
        return;
    }
    // A file that has gone would otherwise open as an empty mockup under its name.
    if (!QFileInfo::exists(path)) {
        // The path leaves the list and the settings before the error is shown.
        RemoveRecentFile(path);
        m_mainFrame->ShowError(
            QStringLiteral("Cannot open \"%1\": the file no longer exists. It was removed from the recent files.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    OpenDocumentFile(path);
}

void CSkelvarApp::OnAppExit() {
    // Exit goes through closing the main frame, the same path as closing its window.
    m_mainFrame->close();
}

void CSkelvarApp::OnAppAbout() {
    // Both the shown link and the callback lead to the home page.
    CAboutDlg dialog(QStringLiteral(SKELVAR_VERSION), WebPageUrl(WebPage::Home),
                     [this] { OpenWebPage(WebPage::Home); }, m_mainFrame.get());
    m_mainFrame->ExecDialog(dialog);
}

void CSkelvarApp::OpenWebPage(WebPage page) {
    const QUrl url = WebPageUrl(page);
    if (!m_urlOpener(url)) {
        // The address is what the user needs to get there another way.
        m_mainFrame->ShowWarning(
            QStringLiteral("No web browser could be started. To read the page, open this address in a browser:\n%1")
                .arg(url.toString()));
    }
}

void CSkelvarApp::AddRecentFile(const QString& path) {
    // Only a real change writes the settings, so reopening the newest file writes nothing.
    if (m_recentFiles.Add(path)) {
        StoreRecentFiles();
    }
}

void CSkelvarApp::RemoveRecentFile(const QString& path) {
    if (m_recentFiles.Remove(path)) {
        StoreRecentFiles();
    }
}

// Written at once, not at exit, so that a crash does not lose the list.
void CSkelvarApp::StoreRecentFiles() {
    m_recentFiles.WriteList(*m_settings);
    m_settings->sync();
    // Reaches the frame through the connection made in InitInstance.
    emit recentFilesChanged();
}

const CCommandRegistry& CSkelvarApp::CommandRows() const {
    // Built on the first call and shared by every instance from then on.
    static const CCommandRegistry rows = BuildCommandRows();
    return rows;
}

bool CSkelvarApp::OnCommand(int id) {
    // The registry finds the row by id, and its answer goes back unchanged to the command chain.
    return CommandRows().Run(id, *this);
}

bool CSkelvarApp::OnUpdateCommand(int id, CCmdUI& state) {
    // The same lookup by id fills in the row's state.
    return CommandRows().Update(id, *this, state);
}
