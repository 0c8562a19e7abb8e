#pragma once

// Numeric ids of the edit commands shared by menus, toolbar buttons,
// accelerators and the canvas's own command routing.
enum EditorCommandId {
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_EDIT_PROPERTIES = 3272,
    ID_EDIT_GROUP = 3278,
    ID_EDIT_UNGROUP = 3279,
    ID_EDIT_DELETE = 3280,
    ID_EDIT_BRING_TO_FRONT = 3281,
    ID_EDIT_SEND_TO_BACK = 3282,
    ID_EDIT_BRING_FORWARD = 3283,
    ID_EDIT_SEND_BACKWARD = 3284,
    ID_EDIT_MULTIDRAW = 3285,
    ID_EDIT_DUPLICATE = 3286,
    ID_ARRANGE_ALIGN_LEFT = 3287,
    ID_ARRANGE_ALIGN_CENTRE = 3288,
    ID_ARRANGE_ALIGN_RIGHT = 3289,
    ID_ARRANGE_ALIGN_TOP = 3290,
    ID_ARRANGE_ALIGN_MIDDLE = 3291,
    ID_ARRANGE_ALIGN_BOTTOM = 3292,
    ID_ARRANGE_DISTRIBUTE_HORIZONTALLY = 3293,
    ID_ARRANGE_DISTRIBUTE_VERTICALLY = 3294,
    ID_ARRANGE_SAME_WIDTH = 3295,
    ID_ARRANGE_SAME_HEIGHT = 3296,
    ID_ARRANGE_SAME_SIZE = 3297,
};

// The entity popup-menu commands (CMD_CUT ... CMD_TO_BACK) and any later
// entity command fall in this range and go to the selected entities.
constexpr int kFirstObjectCommand = 100;
constexpr int kLastObjectCommand = 200;
