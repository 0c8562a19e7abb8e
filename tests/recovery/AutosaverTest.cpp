/*
 * Tests the autosaver, which writes a copy of the document into a recovery store on a writer
 * thread. The fixture creates a store under a temporary root and fills an example document. Each
 * test triggers an autosave or waits for one, waits for the writer, then inspects the recovery
 * file, the user's own file, the modified flag and the autosaver's signals.
 */
#include "RecoveryFixture.h"

#include "recovery/Autosaver.h"
#include "recovery/RecoveryStore.h"
#include "model/DiagramEntity.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

class AutosaverTest : public RecoveryFixture {
protected:
    void SetUp() override {
        m_store = std::make_unique<CRecoveryStore>(Root());
        // Asserting in SetUp stops the test before it runs if the store cannot be used at that
        // root.
        ASSERT_TRUE(m_store->IsUsable());
        FillExampleDocument(m_document);
    }

    CSkelvarDoc m_document;
    std::unique_ptr<CRecoveryStore> m_store;
};

} // namespace

TEST_F(AutosaverTest, WritesWhatSavingWouldAndLeavesTheUsersFileAlone) {
    const QString own = TempPath("own.skelvar");
    ASSERT_TRUE(WriteBytes(own, "the user's last save"));
    m_document.SetPathName(own);

    CAutosaver autosaver(m_document, *m_store);
    autosaver.AutosaveNow();
    // AutosaveNow hands the write to the writer thread. Waiting ensures the file is complete
    // before it is read.
    autosaver.WaitForWriter();

    EXPECT_EQ(ReadBytes(autosaver.GetRecoveryFile()), QByteArray(ExampleMockupText()));
    EXPECT_EQ(ReadBytes(own), QByteArray("the user's last save"));
    // An autosave writes what a save would but is not a save. The user's file keeps its bytes, and
    // the document stays modified.
    EXPECT_TRUE(m_document.GetData()->IsModified());
}

TEST_F(AutosaverTest, EditsAfterTheCopyDoNotReachTheWriterThread) {
    CAutosaver autosaver(m_document, *m_store);
    autosaver.AutosaveNow();
    CDiagramEntityList& entities = *m_document.GetData();
    entities.GetAt(0)->SetText("edited while writing");
    entities.Remove(entities.GetAt(1));
    AddControl(entities, {"Button", 1, 1, 80, 24, "added while writing"});
    // The edits land after AutosaveNow returns, yet the file still holds the unedited example. The
    // document must therefore be copied before the writer thread starts.
    autosaver.WaitForWriter();

    EXPECT_EQ(ReadBytes(autosaver.GetRecoveryFile()), QByteArray(ExampleMockupText()));
}

TEST_F(AutosaverTest, RecoveryFileGoesWhenTheChangesAreSafeOrUnwanted) {
    struct Case {
        const char* name;
        std::function<void(CSkelvarDoc&, std::unique_ptr<CAutosaver>&)> action;
    };
    const Case cases[] = {
        {"saved",
         [this](CSkelvarDoc& document, std::unique_ptr<CAutosaver>&) {
             ASSERT_TRUE(document.OnSaveDocument(TempPath("saved.skelvar")));
         }},
        {"autosave turned off", [](CSkelvarDoc&, std::unique_ptr<CAutosaver>& autosaver) { autosaver->SetInterval(0ms); }},
        {"document closed", [](CSkelvarDoc&, std::unique_ptr<CAutosaver>& autosaver) { autosaver.reset(); }},
    };
    // Each case modifies the document and autosaves, then saves it, turns autosave off, or
    // destroys the autosaver. The test waits on the store rather than the autosaver, because the
    // autosaver may already be gone. The recovery file must no longer exist afterwards.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_document.GetData()->SetModified(true);
        auto autosaver = std::make_unique<CAutosaver>(m_document, *m_store);
        autosaver->AutosaveNow();
        const QString file = autosaver->GetRecoveryFile();
        c.action(m_document, autosaver);
        m_store->WaitForWriter();
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST_F(AutosaverTest, WritesOnlyAfterAnEditOnceTheIntervalHasPassed) {
    CAutosaver autosaver(m_document, *m_store);
    autosaver.SetInterval(20ms);
    QSignalSpy autosaved(&autosaver, &CAutosaver::Autosaved);
    EXPECT_FALSE(autosaver.IsDue());
    // An unmodified document is never due, so no autosave arrives even after five 20 ms intervals.
    EXPECT_FALSE(autosaved.wait(100));

    m_document.GetData()->GetAt(0)->SetText("edited");
    m_document.GetData()->SetModified(true); // as the canvas does after an edit in place
    EXPECT_TRUE(autosaver.IsDue());
    ASSERT_TRUE(autosaved.wait(5000));
    EXPECT_TRUE(ReadBytes(autosaver.GetRecoveryFile()).contains("<text>edited</text>"));
    // A completed autosave clears the due state until the next edit.
    EXPECT_FALSE(autosaver.IsDue());

    autosaver.SetInterval(0ms);
    AddControl(*m_document.GetData(), {"Button", 1, 1, 80, 24, "added"});
    // An interval of 0 turns autosaving off, so even an edit does not make it due.
    EXPECT_FALSE(autosaver.IsDue());
}

TEST_F(AutosaverTest, AFailedWriteIsReported) {
    ASSERT_TRUE(WriteBytes(TempPath("blocked"), "a file where the folder should be"));
    // A regular file sits where the store's folder should be, so the write fails. The failure
    // signal's first argument carries a non-empty message.
    CRecoveryStore blocked(TempPath("blocked"));
    CAutosaver autosaver(m_document, blocked);
    QSignalSpy failed(&autosaver, &CAutosaver::AutosaveFailed);
    autosaver.AutosaveNow();
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_FALSE(failed.at(0).at(0).toString().isEmpty());
}
