#pragma once

#include "framework/CmdTarget.h"

#include <QMdiSubWindow>

class CCommandRegistry;
class CSkelvarDoc;
class CSkelvarView;
class IDocumentWindows;
class IShellApplication;

// One document window: a tab of the main frame's document area holding one
// view of a document. A document may have several (Window > New Window).
// Handles the commands that act on the active document or on all of them:
// Close, Close All, Save All, Export All Snapshots and New Window. It reaches
// the other windows through the main frame's IDocumentWindows and the open
// documents and the printer through the application's interface.
class CChildFrame : public QMdiSubWindow, public CCmdTarget {
    Q_OBJECT

public:
    CChildFrame(CSkelvarDoc& document, IDocumentWindows& windows, IShellApplication& app);
    // Binds the view to the document once the window has its size.
    void OnInitialUpdate();
    ~CChildFrame() override;

    CSkelvarDoc& Document() const { return m_document; }
    // Null once the window has let go of its view, on its way to closing.
    CSkelvarView* View() const { return m_view; }
    // Destroys the view now, before the document it shows may go.
    void ReleaseView();

    // Shows the document's title (with ":n" when it has several windows)
    // and its modified mark.
    void UpdateCaption(int windowNumber, int windowCount);

    void CloseDocument();
    // Closes every open document in the template's order, each with its save
    // question; a cancelled one stays open and the others still close.
    void CloseAllDocuments();
    // Saves every open document; one that has no file yet asks for a name.
    void SaveAllDocuments();
    // A snapshot of every window of every open document.
    void ExportAllSnapshots();
    void NewWindow();
    bool HasControls() const;

    // The rows of the commands above, and of Save and Save As, which the
    // window's document handles.
    static const CCommandRegistry& CommandRows();
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CCmdUI& state) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CSkelvarDoc& m_document;
    IDocumentWindows& m_windows;
    IShellApplication& m_app;
    CSkelvarView* m_view; // a child widget
};
