#pragma once

// Numeric ids of the commands the application, the main frame and the
// document windows handle (the canvas's and the view's are beside them).
enum AppCommandId {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_MRU_FILE1 = 57616, // and the next three: the recent-file list
    ID_FILE_SAVE_ALL = 32800,
    ID_FILE_CLOSE_ALL = 32811,
    ID_FILE_EXPORT_ALL_SNAPSHOTS = 32803,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_CONTENTS = 57670,
    ID_HELP_HOME = 32815,
    ID_HELP_FEEDBACK = 32814,
    ID_WINDOW_NEW = 57648,
    ID_WINDOW_MANAGER = 1310,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_VIEW_SHOW_GRID = 32874,
    ID_VIEW_SNAP_TO_GRID = 32875,
    ID_VIEW_SCALE_TEXT_WITH_ZOOM = 32880,
    ID_VIEW_SMART_GUIDES = 32881,
    ID_VIEW_INSPECTOR = 32890,
    ID_VIEW_PALETTE_LIST = 32902,
};

constexpr int kRecentFileCount = 4;
