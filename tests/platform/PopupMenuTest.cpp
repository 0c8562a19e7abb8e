/*
 * Builds a menu, grays an item by id, and answers Track through a static hook that picks the last
 * item's id.
 */
#include "platform/PopupMenu.h"

#include <gtest/gtest.h>

TEST(PopupMenuTest, GraysItemsAndAnswersThroughTheHook) {
    CPopupMenu menu;
    menu.AppendItem(1, QStringLiteral("Cut"));
    menu.AppendSeparator();
    menu.AppendItem(2, QStringLiteral("Paste"), true);
    EXPECT_TRUE(menu.EnableItem(1, false));
    // An id not in the menu reports false.
    EXPECT_FALSE(menu.EnableItem(9, false));
    EXPECT_TRUE(menu.FindItem(1)->grayed);
    EXPECT_TRUE(menu.Items()[1].IsSeparator());

    CPopupMenu::SetTrackHook([](const CPopupMenu& shown) { return shown.Items().back().id; });
    EXPECT_EQ(menu.Track(QPoint(), nullptr), 2);
    // The hook is static, so it is cleared to keep it from affecting later tests.
    CPopupMenu::SetTrackHook(nullptr);
}
