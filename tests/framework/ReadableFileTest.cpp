/*
 * Tests how documents refuse paths that are not regular files or exceed
 * CReadableFile::kLargestSize, how CArchive stops just past a reading limit, and how a bad_alloc
 * during Serialize becomes a reported error. Opens go through CDocument::OnOpenDocument with an
 * ErrorHost that collects messages. Each test checks the exact message, and whether the document's
 * contents were left alone or cleared.
 */
#include "RefusedPaths.h"

#include "framework/Archive.h"
#include "framework/Document.h"
#include "framework/DocumentHost.h"
#include "framework/ReadableFile.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <new>

namespace {

// Answers every question with cancel or an empty path, and records each ShowError message so a
// test can count and compare them.
class ErrorHost : public IDocumentHost {
public:
    QStringList errors;

    SaveChangesAnswer AskSaveChanges(const QString&) override { return SaveChangesAnswer::Cancel; }
    QString AskSavePath(const QString&, const QString&) override { return QString(); }
    void ShowError(const QString& message) override { errors << message; }
    int ExecDialog(QDialog&) override { return 0; }
};

// Holds the file's bytes, or runs out of memory reading them.
class BytesDocument : public CDocument {
public:
    QByteArray bytes;
    bool runsOutOfMemory = false;

    // Reads in 256-byte blocks until Read returns 0 or less. With runsOutOfMemory, the throw comes
    // after the first block is appended, so the test can see whether partly read bytes are let go.
    void Serialize(CArchive& archive) override {
        char block[256];
        for (qsizetype count; (count = archive.Read(block, sizeof block)) > 0;) {
            bytes.append(block, count);
            if (runsOutOfMemory) {
                throw std::bad_alloc();
            }
        }
    }
    void DeleteContents() override { bytes.clear(); }
};

} // namespace

TEST(ReadableFileTest, OnlyRegularFilesUpToTheLimitAreOpened) {
    QTemporaryDir dir;
    std::vector<RefusedPath> refused = MakeRefusedPaths(dir.path());
    const QString enormous = dir.filePath("enormous.skelvar");
    // Sparse, so thirty times the limit costs no disk space. The expected message gives the size
    // in GiB with one decimal.
    MakeSparseFile(enormous, 30 * CReadableFile::kLargestSize);
    refused.push_back({"enormous", enormous,
                       QStringLiteral("the file is 30.0 GiB; the largest mockup Skelvar opens is 1 GiB")});
    refused.push_back({"missing", dir.filePath("missing.skelvar"), QStringLiteral("No such file or directory")});
    for (const RefusedPath& path : refused) {
        SCOPED_TRACE(path.name);
        EXPECT_EQ(CReadableFile::Check(path.path), path.reason);
        ErrorHost host;
        BytesDocument document;
        document.SetHost(&host);
        document.bytes = "kept";
        EXPECT_FALSE(document.OnOpenDocument(path.path));
        ASSERT_EQ(host.errors.size(), 1);
        EXPECT_EQ(host.errors[0], QStringLiteral("Cannot open \"%1\": %2.").arg(path.path, path.reason));
        EXPECT_EQ(document.bytes, "kept") << "nothing was read";
    }

    const QString atTheLimit = dir.filePath("at-the-limit.skelvar");
    MakeSparseFile(atTheLimit, CReadableFile::kLargestSize);
    // Exactly at the limit is accepted; the one-byte-larger file from MakeRefusedPaths is refused.
    EXPECT_EQ(CReadableFile::Check(atTheLimit), QString());
    const QString empty = dir.filePath("empty.skelvar");
    MakeSparseFile(empty, 0);
    BytesDocument document;
    // ReadFromFile returns an empty reason on success; an empty file yields no bytes and no error.
    EXPECT_EQ(document.ReadFromFile(empty), QString());
    EXPECT_TRUE(document.bytes.isEmpty());
}

TEST(ReadableFileTest, ReadingStopsOneByteBeyondTheLimit) {
    struct Row {
        qint64 limit;
        bool fails;
    };
    // Trace for limit 99 on 100 bytes: the first Read hands out 64 bytes. The device is read only
    // up to byte 100 (limit + 1), which reveals the overflow, so the failure is set and nothing
    // more is handed out; the total stays 64. With limit 100, reads give 64 + 36 = 100, the device
    // stops at min(101, 100), and nothing fails.
    for (const Row row : {Row{99, true}, Row{100, false}}) {
        SCOPED_TRACE(row.limit);
        QByteArray bytes(100, 'x');
        QBuffer device(&bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        CArchive archive(&device, CArchive::load);
        archive.LimitReading(row.limit, QStringLiteral("too large"));
        // The archive never claims more than one byte past the limit, which is enough to detect
        // overflow.
        EXPECT_LE(archive.BytesKnownToRemain(), row.limit + 1);
        char block[64];
        qint64 total = 0;
        for (qsizetype count; (count = archive.Read(block, sizeof block)) > 0;) {
            total += count;
        }
        EXPECT_EQ(archive.HasFailed(), row.fails);
        EXPECT_EQ(archive.GetFailure(), row.fails ? QStringLiteral("too large") : QString());
        EXPECT_EQ(device.pos(), qMin<qint64>(row.limit + 1, 100)) << "never read further";
        EXPECT_EQ(total, row.fails ? 64 : 100) << "the read beyond the limit is not handed out";
    }
}

TEST(ReadableFileTest, RunningOutOfMemoryFailsTheOpenNotTheProgram) {
    QTemporaryDir dir;
    const QString path = dir.filePath("large.skelvar");
    MakeSparseFile(path, 1000);
    ErrorHost host;
    BytesDocument document;
    document.SetHost(&host);
    document.runsOutOfMemory = true;
    // The open is reported as failed, the partly read bytes are cleared, and the document takes no
    // path name.
    EXPECT_FALSE(document.OnOpenDocument(path));
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_EQ(host.errors[0], QStringLiteral("Cannot open \"%1\": there is not enough memory to read it.").arg(path));
    EXPECT_TRUE(document.bytes.isEmpty()) << "what was read is let go";
    EXPECT_TRUE(document.GetPathName().isEmpty());
}
