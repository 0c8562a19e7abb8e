#pragma once

#include "platform/PopupMenu.h"

class CCmdTarget;

// The popup menu of the empty canvas (and of a multi-selection): the
// clipboard and grouping commands, with the texts of their command rows,
// grayed by what the target answers for each.
class CDiagramMenu {
public:
    CDiagramMenu() = default;
    virtual ~CDiagramMenu() = default;
    CDiagramMenu(const CDiagramMenu&) = delete;
    CDiagramMenu& operator=(const CDiagramMenu&) = delete;

    // The menu, built on first use and grayed afresh on every call from the
    // target's OnUpdateCommand; without a target every item is grayed.
    virtual CPopupMenu* GetPopupMenu(CCmdTarget* target);

private:
    CPopupMenu m_menu;
};
