/*
 * Drives CDiskChangeResponder against a real file that the test rewrites, deletes, or replaces
 * with a folder or named pipe. It checks, through CFakePrompts, what the user is asked, warned or
 * told, and what the tracked CSkelvarDoc holds afterwards. Before each test the fixture writes the
 * example mockup, opens the document from it and has the responder track it. The tests then call
 * OnChangedOnDisk directly or let the responder's watcher deliver the report.
 */
#include "RecoveryFixture.h"

#include "recovery/DiskChangeResponder.h"
#include "../common/FakePrompts.h"
#include "model/DiagramEntity.h"

#include <QDir>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

namespace {

// Contents written over the tracked file in these tests: one Button whose text is "theirs", unlike
// the "OK" the example's first control holds, so a reload shows in GetAt(0)->GetText().
const char* kOtherProgramsMockup = "<skelvar version=\"1.0\" encoding=\"UTF-8\"><controls>"
                                   "<control type=\"Button\" left=\"1\" top=\"2\" width=\"75\" height=\"23\" group=\"0\">"
                                   "<properties><text>theirs</text></properties></control>"
                                   "</controls></skelvar>";

class DiskChangeResponderTest : public RecoveryFixture {
protected:
    // The document must be opened from the file before Track is called on it, and both asserts
    // stop the test early if writing or opening fails.
    void SetUp() override {
        m_path = TempPath("shared.skelvar");
        ASSERT_TRUE(WriteBytes(m_path, ExampleMockupText()));
        ASSERT_TRUE(m_document.OnOpenDocument(m_path));
        m_responder.Track(m_document);
    }

    QString m_path;
    CFakePrompts m_prompts;
    CSkelvarDoc m_document;
    // Declared last, so it is constructed after, and destroyed before, the prompts it holds and
    // the document it tracks.
    CDiskChangeResponder m_responder{m_prompts};
};

} // namespace

// Each row sets the modified flag and what lies on disk, gives the answer to at most one yes/no
// question, and states the counts of questions, warnings and errors, the first control's text
// afterwards and the modified flag afterwards. An unmodified document is asked; a modified or
// deleted one only gets a warning and is not reloaded.
TEST_F(DiskChangeResponderTest, AsksOrWarnsOnceAndNeverReloadsOrDropsChangesSilently) {
    enum class OnDisk { Written, Deleted, Folder, Pipe };
    struct Case {
        const char* name;
        bool modified;
        OnDisk onDisk;
        QByteArray bytes; // written
        bool answer;
        int questions, warnings, errors;
        QString firstText; // what the document holds afterwards
        bool modifiedAfter;
        QString reason; // of the error
    };
    const Case cases[] = {
        {"unmodified, reload", false, OnDisk::Written, kOtherProgramsMockup, true, 1, 0, 0, "theirs", false, ""},
        {"unmodified, keep", false, OnDisk::Written, kOtherProgramsMockup, false, 1, 0, 0, "OK", true, ""},
        {"unmodified, reload of a damaged file", false, OnDisk::Written, "<skelvar><controls", true, 1, 0, 1, "OK",
         true, "the file is not a well-formed mockup"},
        {"unmodified, reload of an emptied file", false, OnDisk::Written, "", true, 1, 0, 1, "OK", true,
         "the file is empty"},
        {"unmodified, reload of a blank file", false, OnDisk::Written, " \r\n", true, 1, 0, 1, "OK", true,
         "the file is empty"},
        {"unmodified, reload of a folder in its place", false, OnDisk::Folder, {}, true, 1, 0, 1, "OK", true,
         "it is a folder, not a mockup file"},
        {"unmodified, reload of a pipe in its place", false, OnDisk::Pipe, {}, true, 1, 0, 1, "OK", true,
         "it is a named pipe (FIFO), not a mockup file"},
        {"modified", true, OnDisk::Written, kOtherProgramsMockup, true, 0, 1, 0, "OK", true, ""},
        {"deleted", false, OnDisk::Deleted, {}, true, 0, 1, 0, "OK", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening from the file that the previous row wrote back returns the document to the
        // example contents before this row starts.
        ASSERT_TRUE(m_document.OnOpenDocument(m_path));
        // A fresh CFakePrompts empties the recorded questions, warnings and errors, so the counts
        // below are this row's alone.
        m_prompts = CFakePrompts();
        m_prompts.yesNoAnswers = {c.answer};
        m_document.SetModifiedFlag(c.modified);
        if (c.onDisk == OnDisk::Written) {
            ASSERT_TRUE(WriteBytes(m_path, c.bytes));
        } else {
            // Deleted, Folder and Pipe all start by removing the file; Folder and Pipe then put
            // something that is not a regular file at the same path.
            ASSERT_TRUE(QFile::remove(m_path));
        }
        if (c.onDisk == OnDisk::Folder) {
            ASSERT_TRUE(QDir().mkdir(m_path));
        } else if (c.onDisk == OnDisk::Pipe) {
            // mkfifo returns 0 on success; mode 0600 gives read and write to the owner only.
            ASSERT_EQ(mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
        }

        // The flag is true only for the Deleted row; a folder or pipe at the path is reported as a
        // change, not as a deletion.
        m_responder.OnChangedOnDisk(m_path, c.onDisk == OnDisk::Deleted);

        EXPECT_EQ(m_prompts.questions.size(), c.questions);
        EXPECT_EQ(m_prompts.warnings.size(), c.warnings);
        EXPECT_EQ(m_prompts.errors.size(), c.errors);
        // Whichever list a message lands in, it must name the file by its file name.
        for (const QString& said : m_prompts.questions + m_prompts.warnings + m_prompts.errors) {
            EXPECT_TRUE(said.contains("shared.skelvar")) << said.toStdString();
        }
        for (const QString& error : m_prompts.errors) {
            EXPECT_TRUE(error.startsWith("Cannot reload")) << error.toStdString();
            // The reason follows a colon and a space, so both the emptied row and the blank "
            // \r\n" row end in ": the file is empty".
            EXPECT_TRUE(error.contains(": " + c.reason)) << error.toStdString();
        }
        // In every row at least one control remains, so a failed reload never leaves the document
        // empty.
        ASSERT_GT(m_document.GetData()->GetCount(), 0);
        EXPECT_EQ(m_document.GetData()->GetAt(0)->GetText(), c.firstText);
        // Keeping the old contents instead of what the disk holds leaves the document modified in
        // every row except the successful reload.
        EXPECT_EQ(m_document.IsModified(), c.modifiedAfter);
        if (c.onDisk == OnDisk::Folder) {
            // The folder or pipe has to go first, or writing the example back to the same path
            // would fail.
            ASSERT_TRUE(QDir().rmdir(m_path));
        } else if (c.onDisk == OnDisk::Pipe) {
            ASSERT_TRUE(QFile::remove(m_path));
        }
        ASSERT_TRUE(WriteBytes(m_path, ExampleMockupText()));
    }
}

// The file read aside becomes the document as it is: one change, the undo
// history of the old contents gone, the entity clipboard left alone.
TEST_F(DiskChangeResponderTest, AReloadTakesTheControlsReadAsideInOneChange) {
    // One entity is copied to the clipboard and one undo snapshot is taken. The modified flag is
    // then cleared, so the responder asks a question instead of warning.
    CDiagramEntityList& entities = *m_document.GetData();
    CDiagramClipboardHandler& clipboard = *entities.GetClipboardHandler();
    clipboard.CopyEntity(entities.GetAt(0));
    entities.Snapshot();
    ASSERT_TRUE(entities.CanUndo());
    entities.SetModified(false);
    // Counts contentsChanged emissions; the whole reload must emit exactly one, not one per
    // removed or added control.
    QSignalSpy changes(&m_document, &CDocument::contentsChanged);
    m_prompts.yesNoAnswers = {true};
    ASSERT_TRUE(WriteBytes(m_path, kOtherProgramsMockup));

    m_responder.OnChangedOnDisk(m_path, false);

    EXPECT_EQ(changes.size(), 1);
    ASSERT_EQ(entities.GetCount(), 1);
    EXPECT_EQ(entities.GetAt(0)->GetText(), "theirs");
    // The control read from disk must point back at the document's own entity list as its
    // container.
    EXPECT_EQ(entities.GetAt(0)->m_container, &entities);
    EXPECT_FALSE(m_document.IsModified());
    EXPECT_FALSE(entities.CanUndo());
    // The copy taken before the reload is still on the clipboard; ClearPaste then empties it.
    EXPECT_EQ(clipboard.GetPasteCount(), 1);
    clipboard.ClearPaste();
}

// Checks that the responder's watcher ignores the document's own save and Save As, moves its watch
// to the new path but not to a saved copy, and reports one later replacement by another program
// exactly once.
TEST_F(DiskChangeResponderTest, OwnSavesAreQuietAndAnotherProgramIsHeardThroughTheWatcher) {
    // A 20 ms settle time keeps the waits short: 50 ms and 300 ms both lie well past it.
    m_responder.Watcher().SetSettleTime(20);
    QSignalSpy reports(&m_responder.Watcher(), &CDiskChangeWatcher::ChangedOnDisk);

    m_document.GetData()->GetAt(0)->SetText("ours");
    ASSERT_TRUE(m_document.OnSaveDocument(m_path));
    ASSERT_TRUE(m_document.DoSave(TempPath("copy.skelvar"), false)); // a copy: the watch stays
    QTest::qWait(50);
    EXPECT_TRUE(m_responder.Watcher().IsWatching(m_path));
    EXPECT_FALSE(m_responder.Watcher().IsWatching(TempPath("copy.skelvar")));
    const QString savedAs = TempPath("renamed.skelvar");
    ASSERT_TRUE(m_document.DoSave(savedAs));
    // 300 ms covers the settle time many times over, so any report of the three saves above would
    // have arrived by now.
    QTest::qWait(300);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(m_responder.Watcher().IsWatching(m_path));
    EXPECT_TRUE(m_responder.Watcher().IsWatching(savedAs));

    // Two Yes answers are queued, so a second, unwanted question would also be answered and then
    // caught by the count of one below.
    m_prompts.yesNoAnswers = {true, true};
    // QSaveFile writes a temporary file and renames it over savedAs on commit, replacing the
    // watched file rather than writing into it.
    QSaveFile other(savedAs);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(kOtherProgramsMockup);
    ASSERT_TRUE(other.commit());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompts.questions.isEmpty(); }, 5000));
    // After the first question, 200 ms more gives a duplicate report time to bring a second one.
    QTest::qWait(200);
    EXPECT_EQ(m_prompts.questions.size(), 1);
    EXPECT_EQ(m_document.GetData()->GetAt(0)->GetText(), "theirs");
}
