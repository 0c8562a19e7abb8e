#pragma once

#include "framework/DocumentHost.h"

class QDialog;
class QWidget;

// The program's questions answered by the user: message boxes, the file
// chooser and modal dialogs, over a parent window.
class CDialogPrompts : public IDocumentHost {
public:
    explicit CDialogPrompts(QWidget* parent) : m_parent(parent) {}

    SaveChangesAnswer AskSaveChanges(const QString& question) override;
    QString AskSavePath(const QString& suggestedPath, const QString& filter) override;
    void ShowError(const QString& message) override;
    int ExecDialog(QDialog& dialog) override;
    bool AskYesNo(const QString& question) override;
    void ShowWarning(const QString& message) override;

private:
    QWidget* m_parent; // not owned
};
