#pragma once

#include "framework/CommandRegistry.h"

// Command ids the mockup view handles beyond the canvas's edit commands (the
// 46 insert commands are the catalogue's command ids).
enum ViewCommandId {
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_EXPORT_SNAPSHOT_PNG = 32801,
    ID_EXPORT_SNAPSHOT_CLIPBOARD = 32804,
    ID_EXPORT_MOCKUP = 32805,
    ID_IMPORT_MOCKUP = 32806,
    ID_EXPORT_SNAPSHOT_PDF = 32876,
    ID_EXPORT_SNAPSHOT_SVG = 32877,
    ID_EXPORT_SNAPSHOT_PNG_2X = 32878,
    ID_EXPORT_SNAPSHOT_PNG_3X = 32879,
    ID_VIEW_ZOOM_IN = 32870,
    ID_VIEW_ZOOM_OUT = 32871,
    ID_VIEW_ACTUAL_SIZE = 32872,
    ID_VIEW_ZOOM_TO_FIT = 32873,
    ID_EDIT_QUICK_ADD = 32900,
    ID_EDIT_TEXT_IN_PLACE = 32901,
};

// Every command a mockup view answers, in this order: the canvas's edit
// commands (EditorCommands), the 46 insert commands in palette order, then
// printing, the exports and the View menu's zoom steps. All rows have the target View and run on a
// CSkelvarView; a frame adds them to its registry and routes their ids to
// the active view's OnCommand and OnUpdateCommand.
const CCommandRegistry& ViewCommands();
