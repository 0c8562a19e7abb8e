/*
 * Holds the order of the main menu and the main toolbar as plain lists of command ids. Each list
 * is built on the first call and the same object is returned by reference on every later call.
 * Besides ids, the lists hold the header's two marks, 0 for a separator and -1 for the open-window
 * list, so whatever builds menus from them has to handle those two values apart from command ids.
 */
#include "shell/MainLayout.h"

#include "shell/AppCommandIds.h"
#include "view/ViewCommands.h"
#include "editor/EditorCommandIds.h"

const std::vector<MenuLayout>& MainMenuLayout() {
    // A function-local static, so callers may keep the reference. In File, ID_FILE_MRU_FILE1
    // stands for the whole recent-file list, set off by separators. In Window, kWindowList sits
    // between a separator and the window manager item, which fixes where the open-window list
    // appears.
    static const std::vector<MenuLayout> menus = {
        {QStringLiteral("&File"),
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_CLOSE_ALL, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_SAVE_ALL,
          kSeparator, ID_EXPORT_SNAPSHOT_PNG, ID_EXPORT_SNAPSHOT_PNG_2X, ID_EXPORT_SNAPSHOT_PNG_3X,
          ID_EXPORT_SNAPSHOT_PDF, ID_EXPORT_SNAPSHOT_SVG, ID_FILE_EXPORT_ALL_SNAPSHOTS, ID_EXPORT_SNAPSHOT_CLIPBOARD,
          ID_EXPORT_MOCKUP, ID_IMPORT_MOCKUP, kSeparator, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
          ID_FILE_PRINT_SETUP, kSeparator, ID_FILE_MRU_FILE1, kSeparator, ID_APP_EXIT}},
        {QStringLiteral("&Edit"),
         {ID_EDIT_UNDO, ID_EDIT_REDO, kSeparator, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE, kSeparator,
          ID_EDIT_SELECT_ALL, kSeparator, ID_EDIT_GROUP, ID_EDIT_UNGROUP, ID_EDIT_BRING_TO_FRONT, ID_EDIT_BRING_FORWARD,
          ID_EDIT_SEND_BACKWARD, ID_EDIT_SEND_TO_BACK, kSeparator, ID_EDIT_DUPLICATE, ID_EDIT_MULTIDRAW,
          ID_EDIT_PROPERTIES}},
        {QStringLiteral("&View"),
         {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, kSeparator, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ACTUAL_SIZE,
          ID_VIEW_ZOOM_TO_FIT, kSeparator, ID_VIEW_SHOW_GRID, ID_VIEW_SNAP_TO_GRID}},
        {QStringLiteral("&Window"), {ID_WINDOW_NEW, kSeparator, kWindowList, ID_WINDOW_MANAGER}},
        {QStringLiteral("&Help"),
         {ID_HELP_CONTENTS, kSeparator, ID_HELP_HOME, ID_HELP_FEEDBACK, kSeparator, ID_APP_ABOUT}},
    };
    return menus;
}

const std::vector<int>& MainToolBarLayout() {
    // The toolbar has no titles, only ids and separators; the separators split it into file,
    // export and print, clipboard and undo, insert helpers, arrangement and help groups.
    static const std::vector<int> items = {
        ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_ALL, kSeparator,
        ID_EXPORT_SNAPSHOT_PNG, ID_FILE_EXPORT_ALL_SNAPSHOTS, ID_FILE_PRINT, kSeparator,
        ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE, kSeparator,
        ID_EDIT_DUPLICATE, ID_EDIT_MULTIDRAW, ID_EDIT_PROPERTIES, kSeparator,
        ID_EDIT_GROUP, ID_EDIT_UNGROUP, ID_EDIT_BRING_TO_FRONT, ID_EDIT_BRING_FORWARD, ID_EDIT_SEND_BACKWARD,
        ID_EDIT_SEND_TO_BACK, kSeparator,
        ID_HELP_CONTENTS, ID_HELP_HOME,
    };
    return items;
}
