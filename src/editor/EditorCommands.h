#pragma once

#include "framework/CommandRegistry.h"

// The rows of the canvas's edit commands: cut, copy, paste, delete, select
// all, undo, redo, group, ungroup, the four z-order commands, duplicate,
// multidraw, properties and the arrange commands (align, distribute, match
// sizes). Each runs on a CDiagramEditor (or a window
// derived from it) and is enabled and checked by the canvas's own rules. The
// canvas routes these ids and its focus keys through the rows; a frame adds
// them to its registry to build its menus and accelerators.
const CCommandRegistry& EditorCommands();
