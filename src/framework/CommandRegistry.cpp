/*
 * Keeps command rows in a vector in the order they were added, with a hash from id to position, so
 * lookup by id is a single hash probe while iteration keeps the order menus are built in. Run and
 * Update find the row and hand the routed target to the row's action, which declines targets of
 * another class. FindFocusKey scans every row's focus keys in registry order.
 */
#include "framework/CommandRegistry.h"

// Drops each "&" and keeps the character after it, so "A&&B" gives "A&B" and "Cu&t" gives "Cut"; a
// lone trailing "&" is kept, since nothing follows it.
QString CommandRow::PlainText() const {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i; // "&&" stands for one "&"; any other "&" only marks the next letter
        }
        plain += text[i];
    }
    return plain;
}

CCommandRegistry::CCommandRegistry(std::initializer_list<CommandRow> rows) {
    for (const CommandRow& row : rows) {
        Add(row);
    }
}

void CCommandRegistry::Add(CommandRow row) {
    // Replacing in place keeps the first row's position and index entry, so a refined row stays
    // where the earlier layer put it.
    if (const auto found = m_indexOfId.constFind(row.id); found != m_indexOfId.cend()) {
        m_rows[*found] = std::move(row);
        return;
    }
    // The index is taken before the push, so it is the new row's position.
    m_indexOfId.insert(row.id, m_rows.size());
    m_rows.push_back(std::move(row));
}

void CCommandRegistry::Add(const CCommandRegistry& rows) {
    for (const CommandRow& row : rows) {
        Add(row);
    }
}

const CommandRow* CCommandRegistry::Find(int id) const {
    const auto found = m_indexOfId.constFind(id);
    return found != m_indexOfId.cend() ? &m_rows[*found] : nullptr;
}

bool CCommandRegistry::Run(int id, CCmdTarget& target) const {
    const CommandRow* row = Find(id);
    // A row with no run function counts as unhandled, so the command travels on along the chain.
    return row != nullptr && row->action && row->action.run(target);
}

bool CCommandRegistry::Update(int id, CCmdTarget& target, CCmdUI& state) const {
    const CommandRow* row = Find(id);
    return row != nullptr && row->action && row->action.update(target, state);
}

int CCommandRegistry::FindFocusKey(QKeyCombination key, unsigned features) const {
    // Only the keypad flag is removed; Shift, Control and the other modifiers must still match
    // exactly.
    const QKeyCombination pressed(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
    for (const CommandRow& row : m_rows) {
        for (const FocusKey& focusKey : row.focusKeys) {
            const bool featureOn = focusKey.feature == 0 || (features & focusKey.feature) != 0;
            // Only single-chord sequences can match, so a multi-chord focus key never fires here;
            // when several rows share a key, the earliest row wins.
            if (featureOn && focusKey.key.count() == 1 && focusKey.key[0] == pressed) {
                return row.id;
            }
        }
    }
    return 0;
}
