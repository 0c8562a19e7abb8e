/*
 * Tests CDocumentGuard. At start it offers orphaned recovery files in a CRecoveryDlg, restores the
 * chosen ones into new documents and asks before discarding damaged ones. It also gives each
 * attached document a CAutosaver. Prompts come from CFakePrompts, settings from an INI file in the
 * temporary folder, and each guard is built over the fixture's recovery root. OfferRecovery
 * returns how many documents it opened; those documents are kept in m_recovered so the tests can
 * examine them afterwards.
 */
#include "RecoveryFixture.h"
#include "../common/FakePrompts.h"

#include "recovery/Autosaver.h"
#include "recovery/DocumentGuard.h"
#include "recovery/RecoveryDialogModel.h"
#include "recovery/RecoveryDlg.h"
#include "model/DiagramEntity.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>

#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

class DocumentGuardTest : public RecoveryFixture {
protected:
    // Each call builds a new guard; tests reset and rebuild it to act as the program's next start.
    std::unique_ptr<CDocumentGuard> MakeGuard() {
        return std::make_unique<CDocumentGuard>(m_prompts, m_settings, Root());
    }

    // Opens each chosen entry as the application does: a new document,
    // dropped again when the entry cannot be read.
    std::function<bool(const RecoveryEntry&)> OpenWith(CDocumentGuard& guard) {
        // When Recover fails, the lambda returns false and the unique_ptr destroys the unused
        // document.
        return [this, &guard](const RecoveryEntry& entry) {
            auto document = std::make_unique<CSkelvarDoc>();
            if (!guard.Recover(entry, *document)) {
                return false;
            }
            // Opened documents move into m_recovered, so the test can still read them and ask the
            // guard for their autosaver after OfferRecovery returns.
            m_recovered.push_back(std::move(document));
            return true;
        };
    }

    CFakePrompts m_prompts;
    QSettings m_settings{TempPath("settings.ini"), QSettings::IniFormat};
    std::vector<std::unique_ptr<CSkelvarDoc>> m_recovered;
};

} // namespace

TEST_F(DocumentGuardTest, RecoversTheCheckedDocumentsWhichKeepTheirRecoveryFile) {
    LeaveOrphan("5-dead", "1", ExampleMockupText(), TempPath("kept.skelvar"), "kept.skelvar");
    LeaveOrphan("5-dead", "2", ExampleMockupText(), "", "Skelvar4");
    LeaveOrphan("5-dead", "3", "<skelvar><controls", "", "Skelvar5");
    // The dialog is not shown; this callback checks its model, marks "Skelvar4" for discard and
    // accepts.
    m_prompts.answerDialog = [](QDialog& dialog) {
        CRecoveryDialogModel& model = dynamic_cast<CRecoveryDlg&>(dialog).Model();
        EXPECT_EQ(model.rowCount(), 2) << "a damaged file is not offered as a document";
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.GetEntry(row).title == "Skelvar4") {
                model.SetChoice(row, CRecoveryDialogModel::Choice::Discard);
            }
        }
        return int(QDialog::Accepted);
    };
    auto guard = MakeGuard();
    // Of the two entries offered, only one stays checked, so one document is opened.
    EXPECT_EQ(guard->OfferRecovery(OpenWith(*guard)), 1);

    ASSERT_EQ(m_recovered.size(), 1u);
    CSkelvarDoc& document = *m_recovered[0];
    EXPECT_EQ(document.GetPathName(), TempPath("kept.skelvar"));
    // Recovered contents count as unsaved, so the document starts out modified.
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(m_prompts.errors.isEmpty()) << m_prompts.errors.join('\n').toStdString();
    // The damaged one is named; asked whether to discard it, the fake user
    // says No, and it stays for the next start.
    ASSERT_EQ(m_prompts.questions.size(), 1);
    EXPECT_TRUE(m_prompts.questions[0].contains("\"Skelvar5\"")) << m_prompts.questions[0].toStdString();
    // The recovered document's autosave file already holds the recovered bytes.
    const QString recoveryFile = guard->AutosaverOf(document)->GetRecoveryFile();
    EXPECT_EQ(ReadBytes(recoveryFile), QByteArray(ExampleMockupText()));

    guard->Release(document); // closed without saving
    guard->Store().WaitForWriter();
    // Releasing a document closed without saving removes its recovery file once the store's writer
    // is done, which WaitForWriter waits for.
    EXPECT_FALSE(QFile::exists(recoveryFile));
    guard.reset();
    // Only the damaged entry, kept by the No answer, is left; the files of the recovered and the
    // discarded entries are gone.
    EXPECT_EQ(RecoveryFiles(), QStringList({"5-dead/3.json", "5-dead/3.skelvar"}));
}

TEST_F(DocumentGuardTest, DamagedFilesAreNamedAndGoOnlyWithConsent) {
    // LeaveOrphan returns each mockup path, and the question must name that path as well.
    const QString empty = LeaveOrphan("4-dead", "1", "", "", "Skelvar7");
    const QString cut = LeaveOrphan("4-dead", "2", "<skelvar><controls><control", TempPath("plan.skelvar"),
                                    "plan.skelvar");
    const QStringList left{"4-dead/1.json", "4-dead/1.skelvar", "4-dead/2.json", "4-dead/2.skelvar"};
    m_prompts.yesNoAnswers = {false};
    auto guard = MakeGuard();
    // Both entries are damaged, so no dialog is shown; a single question lists the titles and
    // paths of both.
    EXPECT_EQ(guard->OfferRecovery(OpenWith(*guard)), 0);
    EXPECT_TRUE(m_prompts.dialogs.isEmpty()) << "nothing is left to recover";
    EXPECT_TRUE(m_prompts.errors.isEmpty());
    ASSERT_EQ(m_prompts.questions.size(), 1);
    for (const QString& named : {QString("\"Skelvar7\""), QString("\"plan.skelvar\""), empty, cut}) {
        EXPECT_TRUE(m_prompts.questions[0].contains(named)) << named.toStdString();
    }
    guard.reset();
    EXPECT_EQ(RecoveryFiles(), left);

    // Kept, they are asked about again, and Yes removes them with their folder.
    m_prompts.yesNoAnswers = {true};
    // A new guard claims orphans anew, so the entries kept by No come up in a second question.
    guard = MakeGuard();
    EXPECT_EQ(guard->OfferRecovery(OpenWith(*guard)), 0);
    EXPECT_EQ(m_prompts.questions.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(Root() + "/4-dead"));
    guard.reset();
    EXPECT_TRUE(RecoveryFiles().isEmpty());
    EXPECT_TRUE(m_prompts.dialogs.isEmpty());
}

TEST_F(DocumentGuardTest, DecidingLaterKeepsEverythingAndNothingLeftAsksNothing) {
    LeaveOrphan("6-dead", "1", ExampleMockupText(), "", "Skelvar1");
    // No answerDialog is set here, and after the dialog nothing is opened and both files stay for
    // the next start.
    auto guard = MakeGuard();
    EXPECT_EQ(guard->OfferRecovery(OpenWith(*guard)), 0);
    EXPECT_EQ(m_prompts.dialogs, QStringList{"CRecoveryDlg"});
    guard.reset();
    EXPECT_EQ(RecoveryFiles(), QStringList({"6-dead/1.json", "6-dead/1.skelvar"}));

    // With the orphan folder gone, a new guard has nothing to offer, and the dialog list still
    // holds only the first one.
    QDir(Root() + "/6-dead").removeRecursively();
    guard = MakeGuard();
    EXPECT_EQ(guard->OfferRecovery(OpenWith(*guard)), 0);
    EXPECT_EQ(m_prompts.dialogs, QStringList{"CRecoveryDlg"});
}

// The interval of 0 is read from the settings key. The root given is a regular file, so both
// documents' autosaves fail, yet only one warning is shown.
TEST_F(DocumentGuardTest, IntervalComesFromTheSettingsAndAFailingAutosaveIsToldOnce) {
    m_settings.setValue(CDocumentGuard::kAutosaveIntervalKey, 0);
    ASSERT_TRUE(WriteBytes(TempPath("blocked"), "a file where the recovery folder should be"));
    CDocumentGuard guard(m_prompts, m_settings, TempPath("blocked"));
    CSkelvarDoc first;
    CSkelvarDoc second;
    FillExampleDocument(first);
    FillExampleDocument(second);
    guard.Attach(first);
    guard.Attach(second);
    EXPECT_EQ(guard.AutosaverOf(first)->GetInterval(), 0ms);

    QSignalSpy failures(guard.AutosaverOf(second), &CAutosaver::AutosaveFailed);
    guard.AutosaverOf(first)->AutosaveNow();
    guard.AutosaverOf(second)->AutosaveNow();
    // Waits for the second document's failure; processEvents then lets queued events run before
    // the warnings are counted.
    ASSERT_TRUE(failures.wait(5000));
    QApplication::processEvents();
    EXPECT_EQ(m_prompts.warnings.size(), 1);
}
