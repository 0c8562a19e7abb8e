#pragma once

#include "framework/CmdUI.h"

// Something that can execute numeric commands and say whether they are
// enabled. Windows that receive the choice of a popup menu implement it.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Returns true when the command was handled here.
    virtual bool OnCommand(int id) = 0;
    // Returns true when this target knows the command and set its state.
    virtual bool OnUpdateCommand(int /*id*/, CCmdUI& /*state*/) { return false; }
};
