/*
 * Implements IDocumentHost for tests with fixed answers. Save questions are always cancelled, save
 * paths come back empty, yes/no questions get the yes field, and dialogs go to the dialogs
 * function, which rejects by default. Yes/no questions, warnings and errors are recorded, and
 * dialogsShown counts ExecDialog calls.
 */
#pragma once

#include "framework/DocumentHost.h"

#include <QDialog>
#include <QStringList>

#include <functional>

// Answers the program's questions instead of a user and keeps what was said.
class ScriptedPrompts : public IDocumentHost {
public:
    bool yes = false;                         // the answer to every Yes/No question
    std::function<int(QDialog&)> dialogs = [](QDialog&) { return int(QDialog::Rejected); };
    QStringList questions;
    QStringList warnings;
    QStringList errors;
    int dialogsShown = 0;

    SaveChangesAnswer AskSaveChanges(const QString&) override { return SaveChangesAnswer::Cancel; }
    QString AskSavePath(const QString&, const QString&) override { return QString(); }
    void ShowError(const QString& message) override { errors << message; }
    int ExecDialog(QDialog& dialog) override {
        ++dialogsShown;
        return dialogs(dialog);
    }
    bool AskYesNo(const QString& question) override {
        questions << question;
        return yes;
    }
    void ShowWarning(const QString& message) override { warnings << message; }
};
