#pragma once

#include "../common/FileBytes.h"
#include "../document/MockupFixtures.h"
#include "recovery/RecoveryEntry.h"
#include "document/SkelvarDoc.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A recovery root in a fresh temporary folder, and ways to lay out what an
// earlier run would have left in it.
class RecoveryFixture : public ::testing::Test {
protected:
    QString Root() const { return m_temp.filePath("recovery"); }
    QString TempPath(const QString& name) const { return m_temp.filePath(name); }

    // A folder as a killed instance leaves it: files, and no live lock.
    QString LeaveOrphan(const QString& folderName, const QString& slot, const QByteArray& mockup,
                        const QString& originalPath, const QString& title) const {
        const QString folder = Root() + '/' + folderName;
        QDir().mkpath(folder);
        const QJsonObject metadata{{"path", originalPath}, {"title", title}};
        EXPECT_TRUE(WriteBytes(folder + '/' + slot + ".json", QJsonDocument(metadata).toJson()));
        EXPECT_TRUE(WriteBytes(folder + '/' + slot + ".skelvar", mockup));
        return folder + '/' + slot + ".skelvar";
    }

    // Files under the root other than the lock files of live instances.
    QStringList RecoveryFiles() const {
        QStringList files;
        for (const QString& folder : QDir(Root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString& file : QDir(Root() + '/' + folder).entryList(QDir::Files)) {
                files << folder + '/' + file;
            }
        }
        return files;
    }

    QTemporaryDir m_temp;
};

// A document holding the example mockup, modified as after an edit.
inline void FillExampleDocument(CSkelvarDoc& document) {
    FillExampleMockup(*document.GetData());
    document.GetData()->SetModified(true);
}
