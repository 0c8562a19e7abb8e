#pragma once

#include "platform/PopupMenu.h"

class CDiagramEditor;

// The popup menu of the empty canvas (and of a multi-selection): the
// clipboard and grouping commands, grayed by what the canvas can do now.
class CDiagramMenu {
public:
    CDiagramMenu() = default;
    virtual ~CDiagramMenu() = default;
    CDiagramMenu(const CDiagramMenu&) = delete;
    CDiagramMenu& operator=(const CDiagramMenu&) = delete;

    // The menu, built on first use and grayed afresh on every call.
    virtual CPopupMenu* GetPopupMenu(const CDiagramEditor* editor);

private:
    CPopupMenu m_menu;
};
