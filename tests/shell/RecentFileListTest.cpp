#include "shell/RecentFileList.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RecentFileListTest, KeepsTheNewestFourOnceEach) {
    CRecentFileList list(4);
    for (const char* path : {"/m/a.skelvar", "/m/b.skelvar", "/m/c.skelvar", "/m/d.skelvar", "/m/e.skelvar"}) {
        list.Add(path);
    }
    EXPECT_EQ(list.Files(), QStringList({"/m/e.skelvar", "/m/d.skelvar", "/m/c.skelvar", "/m/b.skelvar"}));

    list.Add("/m/c.skelvar"); // reopening moves it to the front
    list.Add("/m/x/../d.skelvar"); // the same file by another spelling
    EXPECT_EQ(list.Files(), QStringList({"/m/d.skelvar", "/m/c.skelvar", "/m/e.skelvar", "/m/b.skelvar"}));

    list.Remove("/m/e.skelvar");
    EXPECT_EQ(list.Files(), QStringList({"/m/d.skelvar", "/m/c.skelvar", "/m/b.skelvar"}));

    // What changes nothing says so, and is not written to the settings again.
    EXPECT_FALSE(list.Add("/m/d.skelvar"));
    EXPECT_FALSE(list.Remove("/m/e.skelvar"));
    EXPECT_TRUE(list.Add("/m/c.skelvar"));
}

TEST(RecentFileListTest, SurvivesARestartThroughTheSettings) {
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        CRecentFileList list(4);
        list.Add("/m/old.skelvar");
        list.Add("/m/new.skelvar");
        list.WriteList(settings);
        // A shorter list later must not leave the old third entry behind.
        settings.setValue("Recent File List/File3", "/m/stale.skelvar");
        list.WriteList(settings);
    }
    QSettings settings(file, QSettings::IniFormat);
    CRecentFileList list(4);
    list.ReadList(settings);
    EXPECT_EQ(list.Files(), QStringList({"/m/new.skelvar", "/m/old.skelvar"}));
}
