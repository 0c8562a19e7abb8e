#pragma once

#include "framework/DocumentHost.h"

#include <QMainWindow>
#include <memory>

class CDiagramEditor;
class CSkelvarDoc;
class QAction;
class QMenu;

// A window that edits one mockup: the canvas, the palette of control kinds,
// and the file and edit commands.
class CEditorWindow : public QMainWindow, public IDocumentHost {
    Q_OBJECT

public:
    CEditorWindow();
    ~CEditorWindow() override;

    // Opens a mockup file; false (after telling the user) when it cannot be read.
    bool OpenFile(const QString& path);
    CSkelvarDoc* Document() const { return m_document.get(); }
    CDiagramEditor* Canvas() const { return m_canvas; }

    // IDocumentHost
    SaveChangesAnswer AskSaveChanges(const QString& question) override;
    QString AskSavePath(const QString& suggestedPath, const QString& filter) override;
    void ShowError(const QString& message) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildPalette();
    void AddCommandAction(QMenu* menu, int commandId);
    void UpdateEditActions();
    void UpdateTitle();
    void AttachDocument(std::unique_ptr<CSkelvarDoc> document);
    void NewDocument();
    void OpenDocument();
    void ExportSnapshot();

    std::unique_ptr<CSkelvarDoc> m_document;
    CDiagramEditor* m_canvas = nullptr; // owned by the window
    QList<QAction*> m_editActions;
};
