#pragma once

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/SkelvarApp.h"
#include "document/SkelvarDoc.h"
#include "framework/CmdUI.h"
#include "framework/DocumentHost.h"

#include <QApplication>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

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

    SaveChangesAnswer AskSaveChanges(const QString& question) override {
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

// The real application and main frame, offscreen, with fake prompts and a
// settings file of its own.
class ShellFixture : public ::testing::Test {
protected:
    QString SettingsFile() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QString PathIn(const QString& name) const { return m_dir.filePath(name); }

    // Starts the application as the command line would with these files.
    bool Start(const QStringList& files = {}) {
        m_app = std::make_unique<CSkelvarApp>(
            std::make_unique<QSettings>(SettingsFile(), QSettings::IniFormat), &m_prompts);
        m_app->SetUrlOpener([this](const QUrl& url) { m_openedUrls << url; });
        return m_app->InitInstance(files);
    }
    void Stop() { m_app.reset(); }

    CSkelvarApp& App() { return *m_app; }
    CMainFrame& Frame() { return *m_app->MainFrame(); }
    CChildFrame* Active() { return Frame().ActiveChildFrame(); }
    CSkelvarDoc& ActiveDocument() { return Active()->Document(); }
    size_t DocumentCount() { return m_app->Documents().size(); }

    bool Run(int id) { return Frame().RouteCommand(id); }
    CCmdUI StateOf(int id) {
        CCmdUI state(id);
        Frame().RouteUpdate(id, state);
        return state;
    }

    // A mockup file with count buttons in a row.
    QString WriteMockup(const QString& name, int count = 1);

    QTemporaryDir m_dir;
    CFakePrompts m_prompts;
    QList<QUrl> m_openedUrls;
    std::unique_ptr<CSkelvarApp> m_app;
};
