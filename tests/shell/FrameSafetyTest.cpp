/*
 * Runs the whole application through the shell fixture to check what protects the user's work and
 * how the main frame reacts to the active view. The cases cover recovery of a document left by a
 * killed run, autosave and its cleanup after a save, one question when another program rewrites an
 * open file, zoom and position readouts in the status bar, grid choices kept across runs, and
 * snapshot export in several formats. The fixture's scripted prompts stand in for the user: queued
 * answers decide dialogs and save questions, and the lists they fill record what was asked, chosen
 * or reported. Start, Run and Stop drive the application by command id.
 */
#include "ShellFixture.h"

#include "../document/MockupFixtures.h"
#include "shell/AppCommandIds.h"
#include "recovery/Autosaver.h"
#include "recovery/DocumentGuard.h"
#include "recovery/RecoveryDialogModel.h"
#include "recovery/RecoveryDlg.h"
#include "recovery/RecoveryStore.h"
#include "view/SkelvarView.h"
#include "view/ViewCommands.h"
#include "editor/EditorCommandIds.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSaveFile>
#include <QTest>

namespace {

// The application's own recovery folder (the tests' per-user data folder is
// a temporary one), with one document left behind by a killed run.
class FrameSafetyTest : public ShellFixture {
protected:
    // Stop comes first, so the application no longer uses the recovery folder when the orphan left
    // by the test is deleted.
    void TearDown() override {
        Stop();
        if (!m_orphan.isEmpty()) {
            QDir(m_orphan).removeRecursively();
        }
    }

    // An empty default root would place the folder at the top of the filesystem as "/1-killed", so
    // the helper stops before creating anything.
    void LeaveOrphan(const QString& originalPath, const QString& title) {
        ASSERT_FALSE(CRecoveryStore::DefaultRoot().isEmpty());
        m_orphan = CRecoveryStore::DefaultRoot() + "/1-killed";
        QDir().mkpath(m_orphan);
        QFile metadata(m_orphan + "/1.json");
        ASSERT_TRUE(metadata.open(QIODevice::WriteOnly));
        // The record holds the original path and title; the mockup text sits beside it under the
        // same number.
        metadata.write(QJsonDocument(QJsonObject{{"path", originalPath}, {"title", title}}).toJson());
        QFile mockup(m_orphan + "/1.skelvar");
        ASSERT_TRUE(mockup.open(QIODevice::WriteOnly));
        // Both QFile objects close when the helper returns, so the files are complete before Start
        // reads them.
        mockup.write(ExampleMockupText());
    }

    // Lists file names one folder level below the recovery root, across every entry folder; files
    // lying directly in the root are not counted.
    QStringList FilesUnderRecoveryRoot() const {
        QStringList files;
        QDir root(CRecoveryStore::DefaultRoot());
        for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            files += QDir(root.filePath(folder)).entryList(QDir::Files);
        }
        return files;
    }

    QString m_orphan;
};

} // namespace

TEST_F(FrameSafetyTest, StartUpRecoversALeftDocumentModifiedInsteadOfANewOne) {
    const QString original = PathIn("plan.skelvar");
    LeaveOrphan(original, "plan.skelvar");
    // The recovery dialog is expected to offer exactly the one entry written above, and accepting
    // it restores that document.
    m_prompts.answerDialog = [](QDialog& dialog) {
        EXPECT_EQ(dynamic_cast<CRecoveryDlg&>(dialog).Model().rowCount(), 1);
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(Start());

    // Instead of a new untitled mockup, the single open document is the recovered one: it keeps
    // the original path, holds the three controls of the example text and counts as modified,
    // since that content was never saved to the path.
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(ActiveDocument().GetPathName(), original);
    EXPECT_EQ(ActiveDocument().GetData()->GetCount(), 3);
    EXPECT_TRUE(ActiveDocument().IsModified());
    EXPECT_TRUE(Frame().isWindowModified());

    // Closed without saving: a clean close leaves nothing to recover.
    m_prompts.saveAnswers = {IDocumentHost::SaveChangesAnswer::Discard};
    ASSERT_TRUE(Run(ID_FILE_CLOSE));
    Stop();
    // If anything is left, the streamed list names the leftover files in the failure message.
    EXPECT_TRUE(FilesUnderRecoveryRoot().isEmpty()) << FilesUnderRecoveryRoot().join(' ').toStdString();
}

TEST_F(FrameSafetyTest, EditsAreAutosavedAndASaveRemovesTheRecoveryFile) {
    ASSERT_TRUE(Start({WriteMockup("a.skelvar", 2)}));
    CSkelvarDoc& document = ActiveDocument();
    // The guard hands out one autosaver per document, and nothing is due until the document is
    // edited.
    CAutosaver* autosaver = App().Guard()->AutosaverOf(document);
    ASSERT_NE(autosaver, nullptr);
    EXPECT_FALSE(autosaver->IsDue());

    Active()->View()->SelectAll();
    ASSERT_TRUE(Run(ID_EDIT_DELETE));
    // Deleting the selection makes an autosave due; AutosaveNow and WaitForWriter force it and
    // wait for the write, so the file can be checked without a timer.
    EXPECT_TRUE(autosaver->IsDue());
    autosaver->AutosaveNow();
    autosaver->WaitForWriter();
    const QString recoveryFile = autosaver->GetRecoveryFile();
    EXPECT_TRUE(QFile::exists(recoveryFile));

    ASSERT_TRUE(Run(ID_FILE_SAVE));
    // The removal after a save goes through the store's writer, so the test waits for it before
    // checking that the recovery file is gone.
    App().Guard()->Store().WaitForWriter();
    EXPECT_FALSE(QFile::exists(recoveryFile));
}

TEST_F(FrameSafetyTest, AnotherProgramsChangeIsAskedAboutOnceAndReloadedOnYes) {
    const QString path = WriteMockup("shared.skelvar", 2);
    ASSERT_TRUE(Start({path}));
    // A short settle time lets the watcher report the outside change quickly.
    App().Guard()->DiskChanges().Watcher().SetSettleTime(20);
    m_prompts.yesNoAnswers = {true};

    ASSERT_TRUE(Run(ID_FILE_SAVE)); // our own save asks nothing
    // QSaveFile writes a temporary file and renames it over the path on commit, so the watcher
    // sees the file replaced as another editor would do it.
    QSaveFile other(path);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(ExampleMockupText());
    ASSERT_TRUE(other.commit());

    // Waits up to five seconds for the first question, then 200 ms more so that a second question
    // about the same change would have arrived before the count is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompts.questions.isEmpty(); }, 5000));
    QTest::qWait(200);
    ASSERT_EQ(m_prompts.questions.size(), 1);
    EXPECT_TRUE(m_prompts.questions[0].contains("shared.skelvar"));
    // The yes answer reloads: the three controls of the written text replace the two, and the
    // freshly read document is not modified.
    EXPECT_EQ(ActiveDocument().GetData()->GetCount(), 3);
    EXPECT_FALSE(ActiveDocument().IsModified());
}

TEST_F(FrameSafetyTest, ViewMenuZoomsTheActiveViewAndTheStatusBarFollows) {
    ASSERT_TRUE(Start({WriteMockup("a.skelvar", 3)}));
    CSkelvarView& view = *Active()->View();
    QLabel& indicator = *Frame().ZoomIndicator();
    EXPECT_EQ(indicator.text(), "100%");

    ASSERT_TRUE(Run(ID_VIEW_ZOOM_IN));
    // Zoom In steps from 100% to 125%, and the indicator shows the new factor.
    EXPECT_DOUBLE_EQ(view.GetZoom(), 1.25);
    EXPECT_EQ(indicator.text(), "125%");
    view.SetZoom(view.GetZoom() + view.m_zoomStep); // the canvas's own keypad step
    // The indicator follows a zoom set on the view directly, not only one set by a menu command,
    // and shows it rounded to a whole percent.
    EXPECT_EQ(indicator.text(), "126%");
    ASSERT_TRUE(Run(ID_VIEW_ACTUAL_SIZE));
    EXPECT_EQ(indicator.text(), "100%");
    ASSERT_TRUE(Run(ID_VIEW_ZOOM_TO_FIT));
    EXPECT_GT(view.GetZoom(), 1.0); // three buttons fill a window more than once
    // At the largest zoom only Zoom Out stays available.
    view.SetZoom(view.m_zoomMax);
    EXPECT_FALSE(StateOf(ID_VIEW_ZOOM_IN).IsEnabled());
    EXPECT_TRUE(StateOf(ID_VIEW_ZOOM_OUT).IsEnabled());

    ASSERT_TRUE(Run(ID_FILE_CLOSE));
    // With no document left the indicator is emptied and zoom commands are off.
    EXPECT_EQ(indicator.text(), "");
    EXPECT_FALSE(StateOf(ID_VIEW_ZOOM_IN).IsEnabled());
}

TEST_F(FrameSafetyTest, StatusBarShowsTheSelectedControlAndArrangeCommandsRunFromTheFrame) {
    ASSERT_TRUE(Start({WriteMockup("a.skelvar", 2)}));
    CSkelvarView& view = *Active()->View();
    QWidget* canvas = view.viewport();
    QLabel& pane = *Frame().PositionIndicator();
    view.m_smartGuides = false; // the short drag below would end on the other control's top
    EXPECT_EQ(pane.text(), "");

    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    // The first button spans 20..92 across and 20..42 down, so a click at 50, 30 selects it and
    // the pane shows its rect as position and size.
    EXPECT_EQ(pane.text(), "X 20  Y 20  W 72  H 22");
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    QTest::mouseMove(canvas, QPoint(60, 35));
    // While dragging, the pane adds the offset from the press: moving by 10, 5 puts the control at
    // 30, 25.
    EXPECT_EQ(pane.text(), "X 30  Y 25  W 72  H 22  Moved +10, +5");
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(60, 35));
    // After release the offset is dropped and only the new rect remains.
    EXPECT_EQ(pane.text(), "X 30  Y 25  W 72  H 22");

    // Ctrl+click at 130, 30 adds the second button (110..182) to the selection; with two selected
    // the pane is blank, aligning is offered and distributing is not.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(130, 30));
    EXPECT_EQ(pane.text(), "");
    EXPECT_TRUE(StateOf(ID_ARRANGE_ALIGN_TOP).IsEnabled());
    EXPECT_FALSE(StateOf(ID_ARRANGE_DISTRIBUTE_HORIZONTALLY).IsEnabled());
    ASSERT_TRUE(Run(ID_ARRANGE_ALIGN_TOP));
    // The control Ctrl+clicked last is the key: the dragged one comes up to it.
    EXPECT_EQ(ActiveDocument().GetData()->GetAt(0)->GetRect(), CRect(30, 20, 102, 42));
    // Both controls now share a top, so Align Top has nothing left to do and is disabled.
    EXPECT_FALSE(StateOf(ID_ARRANGE_ALIGN_TOP).IsEnabled());

    // A click on empty canvas clears the selection; clicking the second button then shows its own
    // rect.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    EXPECT_EQ(pane.text(), "");
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(130, 30));
    EXPECT_EQ(pane.text(), "X 110  Y 20  W 72  H 22");
}

TEST_F(FrameSafetyTest, GridChoicesAreCheckedItemsThatOutliveTheRun) {
    ASSERT_TRUE(Start());
    // On a first run the grid is shown, snapping is off and smart guides are on.
    EXPECT_TRUE(StateOf(ID_VIEW_SHOW_GRID).IsChecked());
    EXPECT_FALSE(StateOf(ID_VIEW_SNAP_TO_GRID).IsChecked());
    EXPECT_TRUE(StateOf(ID_VIEW_SMART_GUIDES).IsChecked());
    // Each command flips its choice on the active view and checks or unchecks its menu item.
    ASSERT_TRUE(Run(ID_VIEW_SHOW_GRID));
    ASSERT_TRUE(Run(ID_VIEW_SNAP_TO_GRID));
    ASSERT_TRUE(Run(ID_VIEW_SMART_GUIDES));
    EXPECT_FALSE(Active()->View()->m_smartGuides);
    EXPECT_FALSE(Active()->View()->m_gridVisible);
    EXPECT_TRUE(Active()->View()->m_snapToGrid);
    EXPECT_TRUE(Frame().Action(ID_VIEW_SNAP_TO_GRID)->isChecked());
    Stop();

    // A second Start reads the stored choices back, and the new view takes them too.
    ASSERT_TRUE(Start());
    EXPECT_FALSE(StateOf(ID_VIEW_SHOW_GRID).IsChecked());
    EXPECT_TRUE(StateOf(ID_VIEW_SNAP_TO_GRID).IsChecked());
    EXPECT_FALSE(StateOf(ID_VIEW_SMART_GUIDES).IsChecked());
    EXPECT_FALSE(Active()->View()->m_smartGuides);
    EXPECT_FALSE(Active()->View()->m_gridVisible);
    EXPECT_TRUE(Active()->View()->m_snapToGrid);
}

TEST_F(FrameSafetyTest, FileMenuExportsPdfSvgAndScaledPngWhereTheUserChooses) {
    ASSERT_TRUE(Start({WriteMockup("a.skelvar", 2)}));
    // The snapshot size at scale 1 is the reference for the 3x picture checked after the loop.
    const QSize snapshot = Active()->View()->RenderSnapshot().size();
    struct Case {
        int id;
        const char* file;
        QByteArray starts;
    };
    // Each format is recognised by its first bytes: the PDF marker, an XML declaration for SVG and
    // the PNG signature for both scaled pictures.
    const Case cases[] = {
        {ID_EXPORT_SNAPSHOT_PDF, "a.pdf", "%PDF"},
        {ID_EXPORT_SNAPSHOT_SVG, "a.svg", "<?xml"},
        {ID_EXPORT_SNAPSHOT_PNG_2X, "a@2x.png", "\x89PNG"},
        {ID_EXPORT_SNAPSHOT_PNG_3X, "a@3x.png", "\x89PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The file chooser's scripted answer is the path the command writes to.
        m_prompts.chosenFiles = {PathIn(c.file)};
        ASSERT_TRUE(Run(c.id));
        QFile file(PathIn(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(c.starts));
    }
    EXPECT_EQ(QImage(PathIn("a@3x.png")).size(), snapshot * 3);
    EXPECT_TRUE(m_prompts.errors.isEmpty());

    // A folder that does not exist makes the write fail, and the failure is expected to reach the
    // user as exactly one error.
    m_prompts.chosenFiles = {PathIn("no/such/folder/a.pdf")};
    ASSERT_TRUE(Run(ID_EXPORT_SNAPSHOT_PDF));
    ASSERT_EQ(m_prompts.errors.size(), 1); // told, not swallowed
}
