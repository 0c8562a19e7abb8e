#include "editor/DiagramMenu.h"

#include "editor/DiagramEditor.h"
#include "editor/EditorCommandIds.h"

CPopupMenu* CDiagramMenu::GetPopupMenu(const CDiagramEditor* editor) {
    if (m_menu.IsEmpty()) {
        m_menu.AppendItem(ID_EDIT_CUT, QStringLiteral("Cut"));
        m_menu.AppendItem(ID_EDIT_COPY, QStringLiteral("Copy"));
        m_menu.AppendItem(ID_EDIT_PASTE, QStringLiteral("Paste"));
        m_menu.AppendSeparator();
        m_menu.AppendItem(ID_EDIT_GROUP, QStringLiteral("Group"));
        m_menu.AppendItem(ID_EDIT_UNGROUP, QStringLiteral("Ungroup"));
    }
    const bool anySelected = editor != nullptr && editor->CanCutOrCopy();
    const bool canPaste = editor != nullptr && editor->CanPaste();
    const bool canGroup = editor != nullptr && editor->CanGroup();
    m_menu.EnableItem(ID_EDIT_CUT, anySelected);
    m_menu.EnableItem(ID_EDIT_COPY, anySelected);
    m_menu.EnableItem(ID_EDIT_PASTE, canPaste);
    m_menu.EnableItem(ID_EDIT_GROUP, canGroup);
    m_menu.EnableItem(ID_EDIT_UNGROUP, canGroup);
    return &m_menu;
}
