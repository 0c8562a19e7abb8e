// A question about a document comes with that document's window in front,
// so the user sees what is being asked about.
#include "ShellFixture.h"

#include "shell/AppCommandIds.h"

namespace {

class QuestionFocusTest : public ShellFixture {
protected:
    // Three documents with unsaved changes, the last one active; each
    // question records the title of the window in front when it is asked.
    void StartWithThreeChangedDocuments(bool untitled) {
        if (untitled) {
            ASSERT_TRUE(Start());
            Run(ID_FILE_NEW);
            Run(ID_FILE_NEW);
        } else {
            ASSERT_TRUE(Start({WriteMockup("a.skelvar"), WriteMockup("b.skelvar"), WriteMockup("c.skelvar")}));
        }
        ASSERT_EQ(DocumentCount(), 3u);
        for (CSkelvarDoc* document : App().Documents()) {
            document->SetModifiedFlag(true);
        }
        m_prompts.beforeQuestion = [this] { m_shown << ActiveDocument().GetTitle(); };
    }

    QStringList TitlesInOrder() {
        QStringList titles;
        for (CSkelvarDoc* document : App().Documents()) {
            titles << document->GetTitle();
        }
        return titles;
    }

    QStringList m_shown;
};

} // namespace

TEST_F(QuestionFocusTest, CloseAllShowsEachDocumentItAsksAbout) {
    StartWithThreeChangedDocuments(false);
    const QStringList titles = TitlesInOrder();
    Run(ID_FILE_CLOSE_ALL);
    EXPECT_EQ(m_prompts.questions.size(), 3);
    EXPECT_EQ(m_shown, titles);
}

TEST_F(QuestionFocusTest, SaveAllShowsEachUntitledDocumentBeforeItsChooser) {
    StartWithThreeChangedDocuments(true);
    const QStringList titles = TitlesInOrder();
    Run(ID_FILE_SAVE_ALL); // every chooser is cancelled
    EXPECT_EQ(m_prompts.dialogs.size(), 3);
    EXPECT_EQ(m_shown, titles);
}

TEST_F(QuestionFocusTest, ClosingTheMainWindowShowsEachDocumentItAsksAbout) {
    StartWithThreeChangedDocuments(false);
    const QStringList titles = TitlesInOrder();
    m_prompts.saveAnswers = {IDocumentHost::SaveChangesAnswer::Discard, IDocumentHost::SaveChangesAnswer::Cancel};
    Frame().close();
    // The one kept open is asked once more before the window may close.
    EXPECT_EQ(m_prompts.questions.size(), 4);
    EXPECT_EQ(m_shown, QStringList({titles[0], titles[1], titles[2], titles[1]}));
}
