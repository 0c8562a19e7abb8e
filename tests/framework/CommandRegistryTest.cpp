/*
 * Tests CCommandRegistry, a table of command rows looked up by id. Adding keeps first-seen order,
 * and a later row with the same id takes the earlier row's place. Actions made with ActOn run and
 * update UI state only for a target of the class they name. Focus keys map a key plus a feature
 * mask to a command, and PlainText strips mnemonic ampersands. Rows() builds the table each test
 * starts from.
 */
#include "framework/CommandRegistry.h"

#include <gtest/gtest.h>

namespace {

// A command target with one counter that rows act on.
class Counter : public CCmdTarget {
public:
    bool OnCommand(int) override { return false; }
    int count = 0;
};

class OtherTarget : public CCmdTarget {
public:
    bool OnCommand(int) override { return false; }
};

constexpr int kAdd = 1;
constexpr int kReset = 2;
constexpr int kRouted = 3;

CCommandRegistry Rows() {
    // kAdd has no enable check (nullptr) and is checked once count > 0. kReset's check enables it
    // only while count > 0. kRouted has no action.
    return {
        {.id = kAdd, .text = QStringLiteral("&Add"), .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Plus)},
         .focusKeys = {{QKeySequence(Qt::Key_Plus), 0x01}, {QKeySequence(Qt::CTRL | Qt::Key_Return), 0x02}},
         .action = ActOn<Counter>([](Counter& c) { ++c.count; }, nullptr,
                                  [](const Counter& c) { return c.count > 0; })},
        {.id = kReset, .text = QStringLiteral("&Reset"), .focusKeys = {{QKeySequence(Qt::Key_Escape)}},
         .action = ActOn<Counter>([](Counter& c) { c.count = 0; }, [](const Counter& c) { return c.count > 0; })},
        {.id = kRouted, .text = QStringLiteral("Routed"), .target = CommandTarget::MainFrame},
    };
}

} // namespace

TEST(CommandRegistryTest, RowsKeepTheirOrderAndALaterRowReplacesItsId) {
    CCommandRegistry rows = Rows();
    // The replacing row keeps kReset's second place instead of moving to the end, as the expected
    // texts show.
    rows.Add({.id = kReset, .text = QStringLiteral("Clear")});
    rows.Add({.id = 4, .text = QStringLiteral("Fourth")});
    QStringList texts;
    for (const CommandRow& row : rows) {
        texts << row.text;
    }
    EXPECT_EQ(texts, QStringList({"&Add", "Clear", "Routed", "Fourth"}));
    EXPECT_EQ(rows.Find(kRouted)->target, CommandTarget::MainFrame);
    EXPECT_EQ(rows.Find(99), nullptr);
}

TEST(CommandRegistryTest, ActionsRunAndAnswerOnlyForTheirTargetClass) {
    const CCommandRegistry rows = Rows();
    Counter counter;
    CCmdUI state(kAdd);
    // A fresh state is enabled and unchecked. With count 0, kAdd has no enable callback, and its
    // check callback answers false.
    ASSERT_TRUE(rows.Update(kAdd, counter, state));
    EXPECT_TRUE(state.IsEnabled());
    EXPECT_FALSE(state.IsChecked());

    EXPECT_TRUE(rows.Run(kAdd, counter));
    EXPECT_EQ(counter.count, 1);
    ASSERT_TRUE(rows.Update(kAdd, counter, state));
    EXPECT_TRUE(state.IsChecked());

    CCmdUI reset(kReset);
    EXPECT_TRUE(rows.Run(kReset, counter));
    // After the reset, count is 0, so kReset's enable callback disables it.
    ASSERT_TRUE(rows.Update(kReset, counter, reset));
    EXPECT_FALSE(reset.IsEnabled());

    // Another class of target, a row without an action, an unknown id: the
    // command travels on.
    OtherTarget other;
    CCmdUI untouched(kAdd);
    untouched.Enable(false);
    EXPECT_FALSE(rows.Run(kAdd, other));
    EXPECT_FALSE(rows.Update(kAdd, other, untouched));
    EXPECT_FALSE(untouched.IsEnabled());
    EXPECT_FALSE(rows.Run(kRouted, counter));
    EXPECT_FALSE(rows.Run(99, counter));
}

TEST(CommandRegistryTest, FocusKeysActOnlyWithTheirFeatureOn) {
    const CCommandRegistry rows = Rows();
    struct Case {
        const char* name;
        QKeyCombination key;
        unsigned features;
        int command;
    };
    // A command of 0 means no focus key matched. Ctrl with keypad Enter must find kAdd's
    // Ctrl+Return entry, so the keypad modifier is ignored there. An unknown key finds nothing
    // even with every feature bit set.
    const Case cases[] = {
        {"feature on", Qt::Key_Plus, 0x01, kAdd},
        {"feature off", Qt::Key_Plus, 0x02, 0},
        {"modifiers must match", Qt::SHIFT | Qt::Key_Plus, 0x01, 0},
        {"keypad Enter is Enter", Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Return, 0x02, kAdd},
        {"no feature needed", Qt::Key_Escape, 0, kReset},
        {"unknown key", Qt::Key_F1, ~0u, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rows.FindFocusKey(row.key, row.features), row.command);
    }
}

TEST(CommandRegistryTest, PlainTextDropsMnemonicMarks) {
    // "&&" becomes one literal ampersand, and a trailing lone "&" marks nothing, so it stays.
    const std::pair<const char*, const char*> cases[] = {
        {"Cu&t", "Cut"}, {"&Undo", "Undo"}, {"Save && Close", "Save & Close"}, {"Delete", "Delete"}, {"A&", "A&"},
    };
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(CommandRow{.text = QString::fromUtf8(text)}.PlainText(), QString::fromUtf8(plain)) << text;
    }
}
