// What the program tells the user in passing: keys on every answer, where a
// page can be read when no browser starts, where a snapshot went.
#include "ShellFixture.h"

#include "shell/AppCommandIds.h"
#include "shell/DialogPrompts.h"
#include "shell/WebPages.h"
#include "view/ViewCommands.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

TEST(DialogPromptsTest, EveryAnswerToTheSaveQuestionHasItsKey) {
    CDialogPrompts prompts(nullptr);
    QStringList texts;
    // AskSaveChanges blocks in the message box's own event loop, so a zero-delay timer runs inside
    // it, reads the button texts and clicks Discard to end the question.
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons()) {
            texts << button->text();
        }
        box->button(QMessageBox::Discard)->click();
    });
    EXPECT_EQ(prompts.AskSaveChanges(QStringLiteral("Save changes to Skelvar1?")),
              IDocumentHost::SaveChangesAnswer::Discard);
    // The ampersand marks the button's keyboard mnemonic, so each expected answer must carry one.
    EXPECT_TRUE(texts.contains(QStringLiteral("&Discard"))) << texts.join(u',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("&Save"))) << texts.join(u',').toStdString();
}

TEST_F(ShellFixture, AHelpPageWithNoBrowserShowsItsAddress) {
    ASSERT_TRUE(Start());
    // Set after Start, so the fixture's URL opener reports that no browser started, and the
    // command must fall back to a warning that shows the address.
    m_browserStarts = false;
    Run(ID_HELP_CONTENTS);
    ASSERT_EQ(m_prompts.warnings.size(), 1);
    EXPECT_TRUE(m_prompts.warnings[0].contains(WebPageUrl(WebPage::Help).toString()));
}

TEST_F(ShellFixture, ASnapshotWrittenToAFileSaysWhereInTheStatusBar) {
    ASSERT_TRUE(Start({WriteMockup("form.skelvar", 2)}));
    Run(ID_EXPORT_SNAPSHOT_PNG);
    ASSERT_TRUE(QFile::exists(PathIn("form.png")));
    // The snapshot is named after the mockup with a .png suffix in the same folder, and the status
    // bar message gives that full path.
    EXPECT_EQ(Frame().statusBar()->currentMessage(), QStringLiteral("Snapshot written to %1").arg(PathIn("form.png")));
}
