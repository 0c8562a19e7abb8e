// Every file the program writes for the user (the document, its pictures and
// its recovery file) under a disk that refuses the write part-way: the old
// file stays byte for byte, and the failure is told with the system's reason.
#include "../common/FileSizeLimit.h"
#include "../common/FakePrompts.h"
#include "../recovery/RecoveryFixture.h"

#include "recovery/Autosaver.h"
#include "recovery/DocumentGuard.h"
#include "export/HeadlessExport.h"
#include "export/SnapshotExport.h"

#include <QSettings>
#include <QSignalSpy>

#include <cerrno>

namespace {

// Nothing the program writes is this small, so every write meets the limit.
constexpr rlim_t kFullDisk = 100;

// The content the tests put in each target file before the failing write; it must still be there
// byte for byte afterwards.
const QByteArray kOldBytes = "the good file from before";

// One document size to test: a name for the trace and how many buttons to add beyond the example's
// three.
struct DocumentSize {
    const char* name;
    int extraControls; // beyond the example's three: enough to pass the writers' buffers
};

// Both the small and the large document go through each write test.
const DocumentSize kSizes[] = {{"small", 0}, {"large", 3000}};

// The system's text for EFBIG, the reason every failure message is expected to carry when a write
// runs past the size limit.
QString TooLarge() {
    return qt_error_string(EFBIG);
}

void Fill(CSkelvarDoc& document, const DocumentSize& size) {
    FillExampleDocument(document);
    for (int i = 0; i < size.extraControls; ++i) {
        // Buttons are placed ten per row, 130 apart across and 30 apart down from y = 200; for
        // example, i = 23 is row 2, column 3, giving top 260 and left 400.
        const double top = 200 + 30 * (i / 10);
        const double left = 10 + 130 * (i % 10);
        AddControl(*document.GetData(),
                   {"Button", left, top, left + 120, top + 25, QStringLiteral("Label %1 of the form").arg(i)});
    }
}

QStringList FilesIn(const QString& folder) {
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // still make the folder check fail.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class WriteFailureTest : public RecoveryFixture {
protected:
    QString Folder(const QString& name) const {
        // mkpath also succeeds when the folder already exists, so calling this again for the same
        // name is harmless.
        QDir().mkpath(TempPath(name));
        return TempPath(name);
    }
};

} // namespace

TEST_F(WriteFailureTest, AFailedSaveKeepsTheFileTheChangesAndTheRecoveryFile) {
    for (const DocumentSize& size : kSizes) {
        SCOPED_TRACE(size.name);
        const QString folder = Folder(size.name);
        const QString path = folder + "/form.skelvar";
        ASSERT_TRUE(WriteBytes(path, kOldBytes));
        CFakePrompts prompts;
        QSettings settings(TempPath("settings.ini"), QSettings::IniFormat);
        CDocumentGuard guard(prompts, settings, Root());
        CSkelvarDoc document;
        document.SetHost(&prompts);
        document.SetPathName(path);
        Fill(document, size);
        guard.Attach(document);
        QSignalSpy autosaved(guard.AutosaverOf(document), &CAutosaver::Autosaved);
        // A recovery file is written while the disk still has room; its bytes become the baseline
        // that the failed save must not change.
        guard.AutosaverOf(document)->AutosaveNow();
        ASSERT_TRUE(autosaved.wait(5000));
        const QString recoveryFile = guard.AutosaverOf(document)->GetRecoveryFile();
        const QByteArray recovered = ReadBytes(recoveryFile);

        bool saved = true;
        {
            // The limit lives only in this scope, so only the save runs against the full disk.
            CFileSizeLimit fullDisk(kFullDisk);
            saved = document.DoFileSave();
        }
        // Waits until the guard's store has finished pending writes, so the recovery file is
        // compared only after anything the failed save started has completed.
        guard.Store().WaitForWriter();

        EXPECT_FALSE(saved);
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(ReadBytes(path), kOldBytes);
        // The folder holds only the target file, so no temporary file from the failed attempt is
        // left behind.
        EXPECT_EQ(FilesIn(folder), QStringList{"form.skelvar"});
        EXPECT_EQ(ReadBytes(recoveryFile), recovered);
        ASSERT_EQ(prompts.errors.size(), 1);
        EXPECT_EQ(prompts.errors[0], QStringLiteral("Cannot save \"%1\": %2.").arg(path, TooLarge()));

        // With the limit gone, the same document saves, clears its modified flag and again leaves
        // no extra file.
        EXPECT_TRUE(document.DoFileSave()); // once the disk has room again
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(FilesIn(folder), QStringList{"form.skelvar"});
    }
}

TEST_F(WriteFailureTest, AFailedExportKeepsTheOldPictureAndFailsTheCommandLine) {
    const SnapshotFormat formats[] = {SnapshotFormat::Png, SnapshotFormat::Pdf, SnapshotFormat::Svg};
    for (const DocumentSize& size : kSizes) {
        CSkelvarDoc document;
        Fill(document, size);
        const QString folder = Folder(size.name);
        const QString mockup = folder + "/form.skelvar";
        ASSERT_TRUE(document.OnSaveDocument(mockup));
        for (const SnapshotFormat format : formats) {
            const QString picture = SnapshotPathFor(mockup, format);
            SCOPED_TRACE(picture.toStdString());
            ASSERT_TRUE(WriteBytes(picture, kOldBytes));

            QString error;
            int exitCode = 0;
            {
                CFileSizeLimit fullDisk(kFullDisk);
                // The command-line export and the direct export both run under the limit; the
                // first must return a non-zero exit code, and the second must fill in the error
                // text.
                exitCode = ExportMockupsFromCommandLine({mockup}, format, 1, QString());
                EXPECT_FALSE(ExportSnapshot(*document.GetData(), picture, format, 1, &error));
            }
            EXPECT_NE(exitCode, 0);
            EXPECT_EQ(error, QStringLiteral("Cannot write \"%1\": %2.").arg(picture, TooLarge()));
            EXPECT_EQ(ReadBytes(picture), kOldBytes);
            // The picture is removed so the folder check after the loop expects only the mockup.
            QFile::remove(picture);
        }
        EXPECT_EQ(FilesIn(folder), QStringList{"form.skelvar"});
    }
}

TEST_F(WriteFailureTest, AFailedSnapshotFileSaysWhy) {
    CSkelvarDoc document;
    FillExampleDocument(document);
    const QString picture = TempPath("snapshot.png");
    ASSERT_TRUE(WriteBytes(picture, kOldBytes));
    QString error;
    {
        CFileSizeLimit fullDisk(kFullDisk);
        EXPECT_FALSE(SaveSnapshot(RenderSnapshot(*document.GetData()), picture, &error));
    }
    EXPECT_EQ(error, QStringLiteral("Cannot write \"%1\": %2.").arg(picture, TooLarge()));
    EXPECT_EQ(ReadBytes(picture), kOldBytes);
}

TEST_F(WriteFailureTest, AFailedAutosaveKeepsTheLastRecoveryFileAndWarnsOncePerEpisode) {
    CFakePrompts prompts;
    QSettings settings(TempPath("settings.ini"), QSettings::IniFormat);
    CDocumentGuard guard(prompts, settings, Root());
    CSkelvarDoc document;
    Fill(document, kSizes[1]);
    guard.Attach(document);
    CAutosaver& autosaver = *guard.AutosaverOf(document);
    QSignalSpy autosaved(&autosaver, &CAutosaver::Autosaved);
    QSignalSpy failed(&autosaver, &CAutosaver::AutosaveFailed);
    // Each call adds a control so there is something new to autosave, applies the given limit only
    // for that call, and waits up to five seconds for the expected signal.
    const auto autosaveWith = [&](rlim_t limit, QSignalSpy& outcome) {
        AddControl(*document.GetData(), {"Button", 0, 0, 50, 20, "one more"});
        CFileSizeLimit disk(limit);
        autosaver.AutosaveNow();
        return outcome.wait(5000);
    };
    // RLIM_INFINITY lifts the limit, so this autosave succeeds and sets the recovery file that the
    // failures must keep.
    ASSERT_TRUE(autosaveWith(RLIM_INFINITY, autosaved));
    const QByteArray lastGood = ReadBytes(autosaver.GetRecoveryFile());

    ASSERT_TRUE(autosaveWith(kFullDisk, failed));
    ASSERT_TRUE(autosaveWith(kFullDisk, failed));
    EXPECT_EQ(ReadBytes(autosaver.GetRecoveryFile()), lastGood);
    // Two failures in a row give a single warning, because warnings come once per run of failures.
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_TRUE(prompts.warnings[0].contains(TooLarge())) << prompts.warnings[0].toStdString();

    ASSERT_TRUE(autosaveWith(RLIM_INFINITY, autosaved)); // the disk has room again
    ASSERT_TRUE(autosaveWith(kFullDisk, failed));
    // The success in between ended the run of failures, so the next failure warns again, making
    // two warnings in all.
    EXPECT_EQ(prompts.warnings.size(), 2);
    EXPECT_EQ(FilesIn(QFileInfo(autosaver.GetRecoveryFile()).absolutePath()).size(), 2); // mockup and its name
}
