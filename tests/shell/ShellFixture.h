#pragma once

#include "../common/FakePrompts.h"

#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/SkelvarApp.h"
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
        m_app->SetUrlOpener([this](const QUrl& url) {
            m_openedUrls << url;
            return m_browserStarts;
        });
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
    bool m_browserStarts = true;
    std::unique_ptr<CSkelvarApp> m_app;
};
