#pragma once

#include "framework/CommandRegistry.h"

#include <QString>
#include <vector>

// The rows of the commands the application, the main frame and the document
// windows handle: File, View, Window and Help. The main frame joins them
// with the canvas's and the view's rows into the one registry it builds its
// menus, toolbar, accelerators and prompts from.
const CCommandRegistry& AppCommands();

// Where rows appear. Marks in a layout besides command ids:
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
