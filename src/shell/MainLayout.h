#pragma once

#include <QString>
#include <vector>

// Where the command rows appear in the main window. Marks in a layout
// besides command ids:
constexpr int kSeparator = 0;
constexpr int kWindowList = -1; // the list of open document windows

struct MenuLayout {
    QString title;
    std::vector<int> items;
};

// The main menu, in order. The recent-file list takes its place through its
// first id.
const std::vector<MenuLayout>& MainMenuLayout();
// The main toolbar, in order.
const std::vector<int>& MainToolBarLayout();
