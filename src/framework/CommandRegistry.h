#pragma once

#include "framework/CmdTarget.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

// Where a command is handled. A command travels the chain active view -> its
// document -> child frame -> main frame -> application and stops at the first
// link whose OnCommand returns true; its enabled and checked state is asked of
// the same chain through OnUpdateCommand. The target names the link that
// answers, so a frame knows, for example, that a view command is disabled
// while no view is active.
enum class CommandTarget { Application, MainFrame, ChildFrame, View, Document };

// A key that the target handles itself while it has the keyboard focus (for
// keys that no accelerator took first). It acts only while the target's own
// feature bit is on; 0 means always.
struct FocusKey {
    QKeySequence key;
    unsigned feature = 0;
};

// How a target runs a command straight from its row and answers its state.
// Both functions get the target the command was routed to and return false
// when that target is not of the class the row is bound to, so the command
// travels on along the chain.
struct CommandAction {
    std::function<bool(CCmdTarget&)> run;
    std::function<bool(CCmdTarget&, CCmdUI&)> update;
    bool checkable = false; // the row has a check rule: menus show a check mark

    explicit operator bool() const { return static_cast<bool>(run); }
};

// Binds a row to targets of class Target (or derived from it). run, enabled
// and checked are callables taking the target (const for the two rules);
// without an enabling rule the command is always enabled, without a check
// rule never checked.
template <class Target, class Run, class Enabled = std::nullptr_t, class Checked = std::nullptr_t>
CommandAction ActOn(Run run, Enabled enabled = nullptr, Checked checked = nullptr) {
    CommandAction action;
    action.checkable = !std::is_null_pointer_v<Checked>;
    action.run = [run](CCmdTarget& target) {
        auto* typed = dynamic_cast<Target*>(&target);
        if (typed == nullptr) {
            return false;
        }
        run(*typed);
        return true;
    };
    action.update = [enabled, checked](CCmdTarget& target, CCmdUI& state) {
        const auto* typed = dynamic_cast<const Target*>(&target);
        if (typed == nullptr) {
            return false;
        }
        if constexpr (std::is_null_pointer_v<Enabled>) {
            static_cast<void>(enabled); // a command that is always enabled has nothing to ask
            state.Enable(true);
        } else {
            state.Enable(enabled(*typed));
        }
        if constexpr (std::is_null_pointer_v<Checked>) {
            static_cast<void>(checked); // a command without a check mark has nothing to ask
            state.SetCheck(false);
        } else {
            state.SetCheck(checked(*typed));
        }
        return true;
    };
    return action;
}

// One command: everything menus, toolbars, accelerators, status prompts and
// the routing need to know about it.
struct CommandRow {
    int id = 0;
    QString text{};                  // menu text; "&" marks the mnemonic
    QList<QKeySequence> shortcuts{}; // accelerators; a menu shows the first
    QList<FocusKey> focusKeys{};     // keys the target handles on its own
    QString prompt{};                // the status-bar prompt
    QString tooltip{};
    QString icon{};                  // a theme icon name; empty for none
    CommandTarget target = CommandTarget::View;
    // Empty when the target handles the id in its own OnCommand and
    // OnUpdateCommand instead of from the row.
    CommandAction action{};

    // The menu text without its mnemonic marks ("Cu&t" gives "Cut").
    QString PlainText() const;
};

// An ordered table of command rows with lookup by id. Each layer contributes
// the rows of the commands it handles (the canvas its edit commands, the
// application its view, frame and application commands); a frame joins them
// into one registry and builds its menus, toolbar, accelerators and prompts
// from it. Adding a command is adding one row.
class CCommandRegistry {
public:
    CCommandRegistry() = default;
    CCommandRegistry(std::initializer_list<CommandRow> rows);

    // Appends the row, or replaces the row that has the same id in place, so
    // a more specific layer can refine a row it inherits.
    void Add(CommandRow row);
    void Add(const CCommandRegistry& rows);

    const CommandRow* Find(int id) const;
    bool Contains(int id) const { return Find(id) != nullptr; }
    size_t size() const { return m_rows.size(); }
    std::vector<CommandRow>::const_iterator begin() const { return m_rows.begin(); }
    std::vector<CommandRow>::const_iterator end() const { return m_rows.end(); }

    // Runs the row's action on the target: false when the id has no row, the
    // row no action, or the target is not of the row's class.
    bool Run(int id, CCmdTarget& target) const;
    // Sets the state from the row's rules, with the same false cases as Run.
    bool Update(int id, CCmdTarget& target, CCmdUI& state) const;
    // The command whose focus key this is, among the keys whose feature bit
    // is in features; 0 when none. The keypad flag does not count, so the
    // keypad's Enter matches Enter.
    int FindFocusKey(QKeyCombination key, unsigned features) const;

private:
    std::vector<CommandRow> m_rows;
    QHash<int, size_t> m_indexOfId;
};
