#pragma once

#include "framework/DocumentHost.h"

#include <QDialog>
#include <QFileDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// Answers the program's questions instead of a user, from queues the test
// fills, and remembers what was asked. An empty queue answers "Discard" to
// save questions, "No" to yes/no questions, and cancels file choosers and
// dialogs.
class CFakePrompts : public IDocumentHost {
public:
    std::deque<SaveChangesAnswer> saveAnswers;
    std::deque<QString> chosenFiles; // an empty text cancels the chooser
    std::deque<bool> yesNoAnswers;
    QStringList questions;
    QStringList errors;
    QStringList warnings;
    QStringList dialogs; // class names of the dialogs shown
    QStringList chooserFilters; // the filters the file choosers offered
    std::function<int(QDialog&)> answerDialog; // for dialogs other than file choosers
    std::function<void()> beforeQuestion;      // sees the program as the user would when asked

    void Asked() const {
        if (beforeQuestion) {
            beforeQuestion();
        }
    }

    SaveChangesAnswer AskSaveChanges(const QString& question) override {
        Asked();
        questions << question;
        if (saveAnswers.empty()) {
            return SaveChangesAnswer::Discard;
        }
        const SaveChangesAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    QString AskSavePath(const QString&, const QString&) override {
        ADD_FAILURE() << "the frame asks for paths through its own chooser";
        return QString();
    }
    void ShowError(const QString& message) override { errors << message; }
    bool AskYesNo(const QString& question) override {
        questions << question;
        if (yesNoAnswers.empty()) {
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    void ShowWarning(const QString& message) override { warnings << message; }
    int ExecDialog(QDialog& dialog) override {
        dialogs << QString::fromLatin1(dialog.metaObject()->className());
        if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
            Asked();
            chooserFilters << chooser->nameFilters().join(u';');
            if (chosenFiles.empty() || chosenFiles.front().isEmpty()) {
                if (!chosenFiles.empty()) {
                    chosenFiles.pop_front();
                }
                return QDialog::Rejected;
            }
            chooser->selectFile(chosenFiles.front());
            chosenFiles.pop_front();
            return QDialog::Accepted;
        }
        return answerDialog ? answerDialog(dialog) : QDialog::Rejected;
    }
};
