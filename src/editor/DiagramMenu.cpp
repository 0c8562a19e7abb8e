/*
 * Builds the canvas popup menu once from a fixed list of clipboard and grouping command ids,
 * labelling each item with its row in the editor command table, then on every call enables each
 * item from what the target reports for it.
 */
#include "editor/DiagramMenu.h"

#include "editor/EditorCommandIds.h"
#include "editor/EditorCommands.h"
#include "framework/CmdTarget.h"

#include <array>

namespace {

// The items in menu order; 0 is a separator.
constexpr std::array kCanvasMenuItems = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, EditorCommandId{},
                                         ID_EDIT_GROUP, ID_EDIT_UNGROUP};

} // namespace

CPopupMenu* CDiagramMenu::GetPopupMenu(CCmdTarget* target) {
    if (m_menu.IsEmpty()) {
        for (const int id : kCanvasMenuItems) {
            if (id == 0) {
                m_menu.AppendSeparator();
            } else {
                m_menu.AppendItem(id, EditorCommands().Find(id)->PlainText());
            }
        }
    }
    for (const int id : kCanvasMenuItems) {
        if (id != 0) {
            CCmdUI state(id);
            const bool answered = target != nullptr && target->OnUpdateCommand(id, state);
            m_menu.EnableItem(id, answered && state.IsEnabled());
        }
    }
    return &m_menu;
}
