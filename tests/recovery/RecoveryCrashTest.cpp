/*
 * Runs the recovery_crash_helper executable as a separate process on a copy of the login-dialog
 * example, with XDG_DATA_HOME pointed into the temporary folder. The helper autosaves twice, edits
 * once more and prints "autosaved"; the test then kills it or lets it end. After a kill, a new
 * CRecoveryStore over the helper's data folder must find exactly one orphan holding the second
 * autosave. After a clean end the folder must be empty. In both cases the mockup on disk stays
 * unchanged.
 */
#include "RecoveryFixture.h"

#include "recovery/RecoveryStore.h"
#include "model/DiagramEntity.h"

#include <QProcess>

namespace {

// Runs the helper as a separate editor process with its own per-user data
// folder, and looks at what it left there.
class RecoveryCrashTest : public RecoveryFixture {
protected:
    void SetUp() override {
        m_mockup = TempPath("login-dialog.skelvar");
        ASSERT_TRUE(QFile::copy(SKELVAR_SOURCE_DIR "/examples/login-dialog.skelvar", m_mockup));
        m_mockupBytes = ReadBytes(m_mockup);
    }

    void RunHelper(QProcess& helper, const char* mode) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the helper's per-user data folder into the temporary folder, which DataRoot below
        // mirrors.
        environment.insert("XDG_DATA_HOME", TempPath("data"));
        helper.setProcessEnvironment(environment);
        helper.start(RECOVERY_CRASH_HELPER, {mode, m_mockup});
        ASSERT_TRUE(helper.waitForStarted());
        // Waits for a complete line, failing if 30 s pass without output; the helper's stderr is
        // printed on failure.
        while (!helper.canReadLine()) {
            ASSERT_TRUE(helper.waitForReadyRead(30000)) << helper.readAllStandardError().toStdString();
        }
        ASSERT_EQ(helper.readLine(), "autosaved\n");
    }

    // Where the per-user data folder puts the recovery files.
    QString DataRoot() const { return TempPath("data") + "/Skelvar/Skelvar/recovery"; }

    QString m_mockup;
    QByteArray m_mockupBytes;
};

} // namespace

TEST_F(RecoveryCrashTest, KilledInstanceLeavesExactlyItsLastAutosaveForTheNextStart) {
    QProcess helper;
    RunHelper(helper, "crash");
    helper.kill(); // SIGKILL: no destructor, no clean-up
    ASSERT_TRUE(helper.waitForFinished());
    ASSERT_EQ(helper.exitStatus(), QProcess::CrashExit);

    // A store over the same data folder acts as the next start and claims what the killed process
    // left.
    CRecoveryStore nextStart(DataRoot());
    const std::vector<RecoveryEntry> entries = nextStart.ClaimOrphans();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].originalPath, QFileInfo(m_mockup).absoluteFilePath());

    CSkelvarDoc document;
    QString error;
    ASSERT_TRUE(CRecoveryStore::Restore(entries[0], document, &error)) << error.toStdString();
    // The text of the second autosave, not that of the later edit, must come back: the last edit
    // had not been autosaved.
    EXPECT_EQ(document.GetData()->GetAt(0)->GetText(), "second autosave");
    EXPECT_EQ(document.GetData()->GetCount(), 9);
    EXPECT_EQ(document.GetPathName(), QFileInfo(m_mockup).absoluteFilePath());
    EXPECT_TRUE(document.IsModified());
    // Autosaves never touch the original mockup file.
    EXPECT_EQ(ReadBytes(m_mockup), m_mockupBytes);
}

TEST_F(RecoveryCrashTest, CleanExitLeavesNoRecoveryFile) {
    QProcess helper;
    RunHelper(helper, "clean");
    ASSERT_TRUE(helper.waitForFinished());
    ASSERT_EQ(helper.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(helper.exitCode(), 0);

    // Hidden entries are listed too, so any file or folder left under the root fails this check.
    EXPECT_TRUE(QDir(DataRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(ReadBytes(m_mockup), m_mockupBytes);
}
