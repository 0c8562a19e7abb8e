#pragma once

#include "shell/RecentFileList.h"
#include "shell/ShellApplication.h"
#include "shell/WebPages.h"
#include "framework/DocTemplate.h"

#include <QObject>
#include <QSettings>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CDocumentGuard;
class CMainFrame;
class CSkelvarDoc;
class CViewPreferences;
struct RecoveryEntry;
class IDocumentHost;
class QPrinter;
class QUrl;

// The application: settings, the recent-file list, the mockup documents in
// the order they were opened, the main frame, and the application-wide
// commands (new, open, print setup, recent files, exit, about, web pages,
// the grid choices). It is the last link of the command chain. The main
// frame it creates reaches it through IShellApplication.
//
// Every open document is autosaved and its file watched (CDocumentGuard);
// at start-up, documents that a run which did not end cleanly left behind
// are offered for recovery before the files named are opened.
class CSkelvarApp : public QObject, public IShellApplication {
    Q_OBJECT

public:
    // settings: where the recent files and the layout live; null for the
    // user's own, QSettings("Skelvar", "Skelvar"). prompts: who answers the
    // program's questions; null for the main frame's real dialogs.
    explicit CSkelvarApp(std::unique_ptr<QSettings> settings = nullptr, IDocumentHost* prompts = nullptr);
    ~CSkelvarApp() override;

    // Start-up: the recent files, the main frame with its saved layout, the
    // recovery offer, then the files named (a new mockup when none is and
    // nothing was recovered), and the main window shown. False when nothing
    // could be opened or recovered.
    bool InitInstance(const QStringList& files);
    // Writes the frame's layout; the frame calls it when it closes. The recent
    // files are written whenever they change.
    void SaveState() override;

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    QSettings& Settings() const { return *m_settings; }
    const CRecentFileList& RecentFiles() const override { return m_recentFiles; }
    const CDocTemplate& DocTemplate() const { return m_docTemplate; }
    // The printer Print Setup sets up and every print uses; made on first use.
    QPrinter& Printer() override;
    CViewPreferences& ViewPreferences() const override { return *m_viewPreferences; }
    // Null before InitInstance.
    CDocumentGuard* Guard() const { return m_guard.get(); }

    // The open documents in the template's order (the order they were opened).
    std::vector<CSkelvarDoc*> Documents() const override;
    // A new empty mockup in a new window, titled "Skelvar1", "Skelvar2", ...
    CSkelvarDoc* OnFileNew();
    // Opens the file in a new window, or activates the window that already
    // shows it; null (after telling the user) when it cannot be read.
    CSkelvarDoc* OpenDocumentFile(const QString& path) override;
    // Forgets a document whose last window has closed.
    void RemoveDocument(CSkelvarDoc* document) override;

    void OnFileOpen();
    void OnFilePrintSetup();
    void OpenRecentFile(int index);
    void OnAppExit();
    void OnAppAbout();
    void OpenWebPage(WebPage page);
    // Replaces how web pages open (the desktop's browser by default).
    // The opener returns false when no browser took the address.
    void SetUrlOpener(std::function<bool(const QUrl&)> opener) { m_urlOpener = std::move(opener); }

    const CCommandRegistry& CommandRows() const override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CCmdUI& state) override;

signals:
    void recentFilesChanged();

private:
    CSkelvarDoc* NewDocument();
    bool RecoverDocument(const RecoveryEntry& entry);
    CSkelvarDoc* FindOpenDocument(const QString& path) const;
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);
    void StoreRecentFiles();

    std::unique_ptr<QSettings> m_settings;
    IDocumentHost* m_prompts; // not owned; null: the main frame
    CRecentFileList m_recentFiles{4};
    CDocTemplate m_docTemplate;
    std::unique_ptr<QPrinter> m_printer; // made on first use
    std::vector<std::unique_ptr<CSkelvarDoc>> m_documents;
    // Both go before the documents: a document's recovery file goes with a
    // clean end, and the views are let go.
    std::unique_ptr<CViewPreferences> m_viewPreferences;
    std::unique_ptr<CDocumentGuard> m_guard;
    int m_untitledCount = 0;
    std::function<bool(const QUrl&)> m_urlOpener;
    // Destroyed first: its windows hold views of the documents above.
    std::unique_ptr<CMainFrame> m_mainFrame;
};
