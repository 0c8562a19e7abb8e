/*
 * Menu items are gathered in a vector, with id 0 marking a separator. Track turns them into a
 * modal QMenu at a screen point and returns the chosen item's id, or 0 when dismissed. Once a hook
 * is set, it answers Track instead of any real menu.
 */
#include "platform/PopupMenu.h"

#include <QAction>
#include <QMenu>

namespace {

// The hook is a function-local static shared by every menu. It stays empty until SetTrackHook sets
// it.
CPopupMenu::TrackHook& Hook() {
    static CPopupMenu::TrackHook hook;
    return hook;
}

} // namespace

void CPopupMenu::AppendItem(int id, const QString& text, bool grayed) {
    m_items.push_back({id, text, grayed});
}

void CPopupMenu::AppendSeparator() {
    m_items.push_back({});
}

bool CPopupMenu::EnableItem(int id, bool enabled) {
    bool found = false;
    for (Item& item : m_items) {
        // Separators are skipped, and with duplicate ids every matching item changes, not just the
        // first.
        if (!item.IsSeparator() && item.id == id) {
            item.grayed = !enabled;
            found = true;
        }
    }
    return found;
}

const CPopupMenu::Item* CPopupMenu::FindItem(int id) const {
    for (const Item& item : m_items) {
        if (!item.IsSeparator() && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

int CPopupMenu::Track(QPoint screenPoint, QWidget* owner) const {
    if (Hook()) {
        return Hook()(*this);
    }
    QMenu menu(owner);
    for (const Item& item : m_items) {
        if (item.IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        // An item appended with id 0 is treated as a separator by this loop.
        QAction* action = menu.addAction(item.text);
        action->setData(item.id);
        action->setEnabled(!item.grayed);
    }
    const QAction* chosen = menu.exec(screenPoint);
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

void CPopupMenu::SetTrackHook(TrackHook hook) {
    Hook() = std::move(hook);
}
