/*
 * Checks the about box: its title and version text, that activating the home link calls the
 * supplied callback while the dialog stays open, that OK accepts and hides it, and that the help
 * and contact pages hang off the home page's address.
 */
#include "shell/AboutDlg.h"
#include "shell/WebPages.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(AboutDlgTest, ShowsTheVersionAndOpensTheHomePageWithoutClosing) {
    int homeOpened = 0;
    CAboutDlg dialog(QStringLiteral("1.2.3"), WebPageUrl(WebPage::Home), [&] { ++homeOpened; });
    EXPECT_EQ(dialog.windowTitle(), "About Skelvar");
    EXPECT_EQ(dialog.VersionLabel()->text(), "Skelvar  Version 1.2.3");
    EXPECT_TRUE(dialog.HomeLink()->text().contains(WebPageUrl(WebPage::Home).toString()));

    dialog.show();
    // Emitting the label's signal directly stands in for a click on the link, so no mouse position
    // inside the text is needed.
    emit dialog.HomeLink()->linkActivated(WebPageUrl(WebPage::Home).toString());
    EXPECT_EQ(homeOpened, 1);
    EXPECT_TRUE(dialog.isVisible());

    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(AboutDlgTest, WebPagesShareOneSiteBase) {
    const QString base = WebPageUrl(WebPage::Home).toString();
    EXPECT_TRUE(base.endsWith('/'));
    EXPECT_EQ(WebPageUrl(WebPage::Help).toString(), base + "help/");
    EXPECT_EQ(WebPageUrl(WebPage::Contact).toString(), base + "contact.php");
}
