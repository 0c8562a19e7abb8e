#include "RecoveryFixture.h"

#include "recovery/DiskChangeResponder.h"
#include "../common/FakePrompts.h"
#include "model/DiagramEntity.h"

#include <QSaveFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const char* kOtherProgramsMockup = "<skelvar version=\"1.0\" encoding=\"UTF-8\"><controls>"
                                   "<control type=\"Button\" left=\"1\" top=\"2\" width=\"75\" height=\"23\" group=\"0\">"
                                   "<properties><text>theirs</text></properties></control>"
                                   "</controls></skelvar>";

class DiskChangeResponderTest : public RecoveryFixture {
protected:
    void SetUp() override {
        m_path = TempPath("shared.skelvar");
        ASSERT_TRUE(WriteBytes(m_path, ExampleMockupText()));
        ASSERT_TRUE(m_document.OnOpenDocument(m_path));
        m_responder.Track(m_document);
    }

    QString m_path;
    CFakePrompts m_prompts;
    CSkelvarDoc m_document;
    CDiskChangeResponder m_responder{m_prompts};
};

} // namespace

TEST_F(DiskChangeResponderTest, AsksOrWarnsOnceAndNeverReloadsOrDropsChangesSilently) {
    struct Case {
        const char* name;
        bool modified;
        bool deleted;
        QByteArray onDisk;
        bool answer;
        int questions, warnings, errors;
        QString firstText; // what the document holds afterwards
        bool modifiedAfter;
    };
    const Case cases[] = {
        {"unmodified, reload", false, false, kOtherProgramsMockup, true, 1, 0, 0, "theirs", false},
        {"unmodified, keep", false, false, kOtherProgramsMockup, false, 1, 0, 0, "OK", true},
        {"unmodified, reload of a damaged file", false, false, "<skelvar><controls", true, 1, 0, 1, "OK", true},
        {"modified", true, false, kOtherProgramsMockup, true, 0, 1, 0, "OK", true},
        {"deleted", false, true, {}, true, 0, 1, 0, "OK", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_document.OnOpenDocument(m_path));
        m_prompts = CFakePrompts();
        m_prompts.yesNoAnswers = {c.answer};
        m_document.SetModifiedFlag(c.modified);
        if (c.deleted) {
            ASSERT_TRUE(QFile::remove(m_path));
        } else {
            ASSERT_TRUE(WriteBytes(m_path, c.onDisk));
        }

        m_responder.OnChangedOnDisk(m_path, c.deleted);

        EXPECT_EQ(m_prompts.questions.size(), c.questions);
        EXPECT_EQ(m_prompts.warnings.size(), c.warnings);
        EXPECT_EQ(m_prompts.errors.size(), c.errors);
        for (const QString& said : m_prompts.questions + m_prompts.warnings + m_prompts.errors) {
            EXPECT_TRUE(said.contains("shared.skelvar")) << said.toStdString();
        }
        ASSERT_GT(m_document.GetData()->GetCount(), 0);
        EXPECT_EQ(m_document.GetData()->GetAt(0)->GetText(), c.firstText);
        EXPECT_EQ(m_document.IsModified(), c.modifiedAfter);
        ASSERT_TRUE(WriteBytes(m_path, ExampleMockupText()));
    }
}

TEST_F(DiskChangeResponderTest, OwnSavesAreQuietAndAnotherProgramIsHeardThroughTheWatcher) {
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
    QTest::qWait(300);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(m_responder.Watcher().IsWatching(m_path));
    EXPECT_TRUE(m_responder.Watcher().IsWatching(savedAs));

    m_prompts.yesNoAnswers = {true, true};
    QSaveFile other(savedAs);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(kOtherProgramsMockup);
    ASSERT_TRUE(other.commit());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompts.questions.isEmpty(); }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(m_prompts.questions.size(), 1);
    EXPECT_EQ(m_document.GetData()->GetAt(0)->GetText(), "theirs");
}
