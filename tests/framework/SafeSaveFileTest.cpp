/*
 * Tests CSafeSaveFile, which writes a save beside its target and replaces the target only at
 * Commit; Save() shows the call order of Open, write, then Commit. The tests check that a symbolic
 * link is followed, so the target is replaced and the link kept. A write refused by the file size
 * limit must fail the commit with EFBIG and leave the old file and no temporary. Leftovers of a
 * dead process are removed, and a missing folder or a folder at the path fails at Open.
 */
#include "../common/FileSizeLimit.h"

#include "framework/SafeSaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// && stops at the first failure, so Commit runs only after a complete write.
bool Save(const QString& path, const QByteArray& bytes) {
    CSafeSaveFile file(path);
    return file.Open() && file.write(bytes) == bytes.size() && file.Commit();
}

QStringList FilesIn(const QString& folder) {
    // Hidden and system entries are included so that no leftover temporary can escape the counts
    // below.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(SafeSaveFileTest, ReplacesTheFileALinkPointsToAndKeepsItsAccess) {
    QTemporaryDir folder;
    const QString target = folder.filePath("target.skelvar");
    const QString link = folder.filePath("link.skelvar");
    ASSERT_TRUE(WriteBytes(target, "old"));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(target, link));

    // The save goes through the link, so the link must still be a link afterwards and the target
    // must hold the new bytes.
    ASSERT_TRUE(Save(link, QByteArray(200000, 'x')));

    EXPECT_EQ(ReadBytes(target), QByteArray(200000, 'x'));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The target had owner read and write only; Qt reports those bits also as user bits because
    // the test's own user owns the file, so access is unchanged.
    EXPECT_EQ(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(FilesIn(folder.path()), QStringList({"link.skelvar", "target.skelvar"}));
}

// A write that the disk refuses, whether it was still in the buffer at the
// commit or went out mid-file, fails the commit with the system's reason.
TEST(SafeSaveFileTest, AnyRefusedWriteFailsTheCommitAndKeepsTheOldFile) {
    // Sizes and limits in bytes. 500 bytes under a 100-byte limit stays buffered until the commit,
    // 1 MiB under 300000 is refused mid-file, and 70000 under 69999 shows that one byte over is
    // enough.
    const struct {
        const char* name;
        qsizetype size;
        rlim_t limit;
    } cases[] = {
        {"small file, refused at the commit", 500, 100},
        {"large file, refused part-way", 1 << 20, 300000},
        {"limit exactly one byte short", 70000, 69999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("mockup.skelvar");
        ASSERT_TRUE(WriteBytes(path, "old contents"));
        CSafeSaveFile file(path);
        ASSERT_TRUE(file.Open());
        bool committed = true;
        {
            // The limit lasts until the end of this block, which includes the Commit, so the final
            // flush is refused too.
            CFileSizeLimit fullDisk(c.limit);
            for (qsizetype written = 0; written < c.size; written += 1000) {
                // Return values are ignored on purpose: the refusal must surface at Commit
                // whenever it happened.
                file.write(QByteArray(std::min<qsizetype>(1000, c.size - written), 'x'));
            }
            committed = file.Commit();
        }
        EXPECT_FALSE(committed);
        EXPECT_EQ(file.Reason(), qt_error_string(EFBIG));
        EXPECT_EQ(ReadBytes(path), "old contents");
        EXPECT_EQ(FilesIn(folder.path()), QStringList{"mockup.skelvar"});
    }
}

TEST(SafeSaveFileTest, NextSaveRemovesWhatASaveKilledBeforeItsRenameLeft) {
    QTemporaryDir folder;
    const QString path = folder.filePath("a [1].skelvar");
    // Leftovers are named with this prefix, a process id, a dash and a suffix, as the files
    // written below show.
    const QString prefix = CSafeSaveFile::TemporaryPrefixFor(path);
    // A process id beyond the system's largest belongs to no live process.
    ASSERT_TRUE(WriteBytes(prefix + "2147483647-k1ll3d", "half a mockup"));
    ASSERT_TRUE(WriteBytes(prefix + QString::number(QCoreApplication::applicationPid()) + "-busy", "ours"));
    ASSERT_TRUE(WriteBytes(folder.filePath("unrelated.skelvar.save"), "someone else's"));

    ASSERT_TRUE(Save(path, "new"));

    EXPECT_EQ(FilesIn(folder.path()).size(), 3); // the saved file, the live save's and the unrelated file
    EXPECT_FALSE(QFile::exists(prefix + "2147483647-k1ll3d"));
    EXPECT_EQ(ReadBytes(path), "new");
}

TEST(SafeSaveFileTest, AFolderThatCannotTakeTheFileOrATargetThatIsNoFileFailsAtOpen) {
    QTemporaryDir folder;
    // The folder does not exist, so Open fails and the reason is the system's ENOENT text.
    CSafeSaveFile missingFolder(folder.filePath("missing/mockup.skelvar"));
    EXPECT_FALSE(missingFolder.Open());
    EXPECT_EQ(missingFolder.Reason(), qt_error_string(ENOENT));

    QDir().mkpath(folder.filePath("taken.skelvar"));
    CSafeSaveFile folderInTheWay(folder.filePath("taken.skelvar"));
    EXPECT_FALSE(folderInTheWay.Open());
    // A Commit after a failed Open also fails, and the folder in the way is left as it was.
    EXPECT_FALSE(folderInTheWay.Commit());
    EXPECT_TRUE(QFileInfo(folder.filePath("taken.skelvar")).isDir());
}
