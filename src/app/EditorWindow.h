#pragma once

#include "framework/DocumentHost.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class CSkelvarDoc;
class CSkelvarView;
class QAction;
class QMenu;
class QToolBar;

// A window that edits one mockup: a mockup view, the palette of control
// kinds, and the file and edit menus, all built from the view's command rows.
class CEditorWindow : public QMainWindow, public IDocumentHost {
    Q_OBJECT

public:
    CEditorWindow();
    ~CEditorWindow() override;

    // Opens a mockup file; false (after telling the user) when it cannot be read.
    bool OpenFile(const QString& path);
    CSkelvarDoc* Document() const { return m_document.get(); }
    CSkelvarView* Canvas() const { return m_view; }
    // The action of a command row; null for an id the window does not show.
    QAction* CommandAction(int id) const { return m_commandActions.value(id); }

    // IDocumentHost
    SaveChangesAnswer AskSaveChanges(const QString& question) override;
    QString AskSavePath(const QString& suggestedPath, const QString& filter) override;
    void ShowError(const QString& message) override;
    int ExecDialog(QDialog& dialog) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildPalette();
    void AddCommands(QMenu* menu, std::initializer_list<int> ids);
    QAction* MakeCommandAction(int commandId);
    void UpdateCommandActions();
    void UpdateTitle();
    void AttachDocument(std::unique_ptr<CSkelvarDoc> document);
    void NewDocument();
    void OpenDocument();

    std::unique_ptr<CSkelvarDoc> m_document;
    CSkelvarView* m_view = nullptr; // owned by the window
    QHash<int, QAction*> m_commandActions;
};
