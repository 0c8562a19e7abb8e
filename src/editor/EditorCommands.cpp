/*
 * Builds, once, the table of editor commands that menus, toolbars and key handling look up by id.
 * Each row gives an id its menu text, shortcuts, focus keys paired with a KEY_ constant, a status
 * prompt, a tooltip, an icon name and an action from ActOn, which pairs what the command does on a
 * CDiagramEditor with a test of whether it is enabled. The edit rows come from one initializer
 * list and the arrange rows are appended after it; EditorCommands keeps the result in a
 * function-local static.
 */
#include "editor/EditorCommands.h"

#include "editor/DiagramEditor.h"
#include "editor/EditorCommandIds.h"

namespace {

using Editor = CDiagramEditor;

// Wraps one key combination in a one-key sequence, the form the shortcut and focus-key lists hold.
QKeySequence Keys(QKeyCombination combination) {
    return QKeySequence(combination);
}

// Builds an arrange row: its menu text doubles as tooltip, the icon name stays empty when none is
// given, and it has one shortcut and no focus keys.
CommandRow ArrangeRow(int id, ArrangeCommand command, const char* text, QKeyCombination keys, const char* prompt,
                      const char* icon = nullptr) {
    // The ArrangeCommand is captured by value in both lambdas, so the row performs that command
    // alone through Arrange and is enabled only when CanArrange allows it.
    return {.id = id, .text = QString::fromUtf8(text), .shortcuts = {Keys(keys)}, .prompt = QString::fromUtf8(prompt),
            .tooltip = QString::fromUtf8(text), .icon = icon != nullptr ? QString::fromUtf8(icon) : QString(),
            .action = ActOn<Editor>([command](Editor& e) { e.Arrange(command); },
                                    [command](const Editor& e) { return e.CanArrange(command); })};
}

// Ctrl+Shift with a letter aligns, Ctrl+Alt with a letter distributes or
// matches sizes; none of them is taken by another command.
void AddArrangeRows(CCommandRegistry& rows) {
    // Ctrl+Shift prefixes the six align rows.
    const auto align = Qt::ControlModifier | Qt::ShiftModifier;
    // Ctrl+Alt prefixes the two distribute rows and the three size rows.
    const auto other = Qt::ControlModifier | Qt::AltModifier;
    using enum ArrangeCommand;
    // clang-format off
    rows.Add(ArrangeRow(ID_ARRANGE_ALIGN_LEFT, AlignLeft, "Align Left", align | Qt::Key_L,
                        "Line up the left edges of the selected controls", "align-left"));
    rows.Add(ArrangeRow(ID_ARRANGE_ALIGN_CENTRE, AlignCentre, "Align Centre", align | Qt::Key_E,
                        "Line up the selected controls on one vertical centre line", "align-centre"));
    rows.Add(ArrangeRow(ID_ARRANGE_ALIGN_RIGHT, AlignRight, "Align Right", align | Qt::Key_R,
                        "Line up the right edges of the selected controls", "align-right"));
    rows.Add(ArrangeRow(ID_ARRANGE_ALIGN_TOP, AlignTop, "Align Top", align | Qt::Key_T,
                        "Line up the top edges of the selected controls", "align-top"));
    rows.Add(ArrangeRow(ID_ARRANGE_ALIGN_MIDDLE, AlignMiddle, "Align Middle", align | Qt::Key_M,
                        "Line up the selected controls on one horizontal centre line", "align-middle"));
    rows.Add(ArrangeRow(ID_ARRANGE_ALIGN_BOTTOM, AlignBottom, "Align Bottom", align | Qt::Key_B,
                        "Line up the bottom edges of the selected controls", "align-bottom"));
    // The distribute rows use H and V under Ctrl+Alt; the size rows use W, E and S.
    rows.Add(ArrangeRow(ID_ARRANGE_DISTRIBUTE_HORIZONTALLY, DistributeHorizontally, "Distribute Horizontally",
                        other | Qt::Key_H, "Make the gaps between the selected controls equal from left to right",
                        "distribute-horizontally"));
    rows.Add(ArrangeRow(ID_ARRANGE_DISTRIBUTE_VERTICALLY, DistributeVertically, "Distribute Vertically",
                        other | Qt::Key_V, "Make the gaps between the selected controls equal from top to bottom",
                        "distribute-vertically"));
    // The three size rows pass no icon, so their icon names are empty.
    rows.Add(ArrangeRow(ID_ARRANGE_SAME_WIDTH, SameWidth, "Make Same Width", other | Qt::Key_W,
                        "Give the selected controls the same width"));
    // Align Centre also uses E, but under Ctrl+Shift, so the two combinations differ.
    rows.Add(ArrangeRow(ID_ARRANGE_SAME_HEIGHT, SameHeight, "Make Same Height", other | Qt::Key_E,
                        "Give the selected controls the same height"));
    rows.Add(ArrangeRow(ID_ARRANGE_SAME_SIZE, SameSize, "Make Same Size", other | Qt::Key_S,
                        "Give the selected controls the same width and height"));
    // clang-format on
}

// Rows are written with designated initializers, so fields a row does not name keep their
// defaults: Group and Ungroup have neither shortcuts nor focus keys, and the four z-order rows
// only have focus keys. Undo and Redo share one editor method, called with false to undo and true
// to redo.
CCommandRegistry BuildEditorCommands() {
    // A modifier combined with a Qt::Key gives a QKeyCombination, which Keys turns into a
    // sequence.
    const Qt::KeyboardModifier ctrl = Qt::ControlModifier;
    // Several rows carry a second shortcut: Alt+Backspace undoes, Shift+Delete cuts, Ctrl+Insert
    // copies and Shift+Insert pastes; Properties takes Alt with both Return and the keypad's
    // Enter. Duplicate pairs the shortcut Ctrl+D with the focus key Insert, and Multidraw passes
    // nullptr where other rows give an enable test, with a third function reading m_multiDraw.
    const Qt::KeyboardModifier shift = Qt::ShiftModifier;
    // clang-format off
    CCommandRegistry rows = {
        {.id = ID_EDIT_UNDO, .text = QStringLiteral("&Undo"),
         .shortcuts = {Keys(ctrl | Qt::Key_Z), Keys(Qt::AltModifier | Qt::Key_Backspace)},
         .focusKeys = {{Keys(ctrl | Qt::Key_Z), KEY_CTRL}},
         .prompt = QStringLiteral("Undo the last action"), .tooltip = QStringLiteral("Undo"),
         .icon = QStringLiteral("edit-undo"),
         .action = ActOn<Editor>([](Editor& e) { e.Undo(false); }, [](const Editor& e) { return e.CanUndo(); })},
        {.id = ID_EDIT_REDO, .text = QStringLiteral("&Redo"),
         .shortcuts = {Keys(ctrl | Qt::Key_Y)},
         .prompt = QStringLiteral("Redo the previously undone action"), .tooltip = QStringLiteral("Redo"),
         .icon = QStringLiteral("edit-redo"),
         .action = ActOn<Editor>([](Editor& e) { e.Undo(true); }, [](const Editor& e) { return e.CanRedo(); })},
        {.id = ID_EDIT_CUT, .text = QStringLiteral("Cu&t"),
         .shortcuts = {Keys(ctrl | Qt::Key_X), Keys(shift | Qt::Key_Delete)},
         .focusKeys = {{Keys(ctrl | Qt::Key_X), KEY_CTRL}, {Keys(shift | Qt::Key_Delete), KEY_DELETE}},
         .prompt = QStringLiteral("Cut the selection and put it on the Clipboard"), .tooltip = QStringLiteral("Cut"),
         .icon = QStringLiteral("edit-cut"),
         .action = ActOn<Editor>([](Editor& e) { e.Cut(); }, [](const Editor& e) { return e.CanCutOrCopy(); })},
        {.id = ID_EDIT_COPY, .text = QStringLiteral("&Copy"),
         .shortcuts = {Keys(ctrl | Qt::Key_C), Keys(ctrl | Qt::Key_Insert)},
         .focusKeys = {{Keys(ctrl | Qt::Key_C), KEY_CTRL}},
         .prompt = QStringLiteral("Copy the selection and put it on the Clipboard"), .tooltip = QStringLiteral("Copy"),
         .icon = QStringLiteral("edit-copy"),
         .action = ActOn<Editor>([](Editor& e) { e.Copy(); }, [](const Editor& e) { return e.CanCutOrCopy(); })},
        {.id = ID_EDIT_PASTE, .text = QStringLiteral("&Paste"),
         .shortcuts = {Keys(ctrl | Qt::Key_V), Keys(shift | Qt::Key_Insert)},
         .focusKeys = {{Keys(ctrl | Qt::Key_V), KEY_CTRL}, {Keys(shift | Qt::Key_Insert), KEY_INSERT}},
         .prompt = QStringLiteral("Insert Clipboard contents"), .tooltip = QStringLiteral("Paste"),
         .icon = QStringLiteral("edit-paste"),
         .action = ActOn<Editor>([](Editor& e) { e.Paste(); }, [](const Editor& e) { return e.CanPaste(); })},
        {.id = ID_EDIT_DELETE, .text = QStringLiteral("Delete"),
         .shortcuts = {Keys(Qt::Key_Delete)},
         .focusKeys = {{Keys(Qt::Key_Delete), KEY_DELETE}},
         .prompt = QStringLiteral("Delete the selection"), .tooltip = QStringLiteral("Delete"),
         .icon = QStringLiteral("edit-delete"),
         .action = ActOn<Editor>([](Editor& e) { e.DeleteAllSelected(); }, [](const Editor& e) { return e.CanDelete(); })},
        {.id = ID_EDIT_SELECT_ALL, .text = QStringLiteral("Select All"),
         .shortcuts = {Keys(ctrl | Qt::Key_A)},
         .focusKeys = {{Keys(ctrl | Qt::Key_A), KEY_CTRL}},
         .prompt = QStringLiteral("Select every control of the mockup"), .tooltip = QStringLiteral("Select All"),
         .icon = QStringLiteral("edit-select-all"),
         .action = ActOn<Editor>([](Editor& e) { e.SelectAll(); }, [](const Editor& e) { return e.CanSelectAll(); })},
        {.id = ID_EDIT_GROUP, .text = QStringLiteral("Group"),
         .prompt = QStringLiteral("Group the selected controls"), .tooltip = QStringLiteral("Group"),
         .icon = QStringLiteral("object-group"),
         .action = ActOn<Editor>([](Editor& e) { e.Group(); }, [](const Editor& e) { return e.CanGroup(); })},
        {.id = ID_EDIT_UNGROUP, .text = QStringLiteral("Ungroup"),
         .prompt = QStringLiteral("Ungroup the selected controls"), .tooltip = QStringLiteral("Ungroup"),
         .icon = QStringLiteral("object-ungroup"),
         .action = ActOn<Editor>([](Editor& e) { e.Ungroup(); }, [](const Editor& e) { return e.CanUngroup(); })},
        {.id = ID_EDIT_BRING_TO_FRONT, .text = QStringLiteral("Bring to Front"),
         .focusKeys = {{Keys(ctrl | Qt::Key_PageUp), KEY_PGUPDOWN}},
         .prompt = QStringLiteral("Bring the selected control in front of all others"),
         .tooltip = QStringLiteral("Bring to Front"), .icon = QStringLiteral("go-top"),
         .action = ActOn<Editor>([](Editor& e) { e.BringToFront(); }, [](const Editor& e) { return e.CanChangeZOrder(); })},
        {.id = ID_EDIT_BRING_FORWARD, .text = QStringLiteral("Bring Forward"),
         .focusKeys = {{Keys(Qt::Key_PageUp), KEY_PGUPDOWN}},
         .prompt = QStringLiteral("Bring the selected control one step forward"),
         .tooltip = QStringLiteral("Bring Forward"), .icon = QStringLiteral("go-up"),
         .action = ActOn<Editor>([](Editor& e) { e.BringForward(); }, [](const Editor& e) { return e.CanChangeZOrder(); })},
        {.id = ID_EDIT_SEND_BACKWARD, .text = QStringLiteral("Send Backward"),
         .focusKeys = {{Keys(Qt::Key_PageDown), KEY_PGUPDOWN}},
         .prompt = QStringLiteral("Send the selected control one step backward"),
         .tooltip = QStringLiteral("Send Backward"), .icon = QStringLiteral("go-down"),
         .action = ActOn<Editor>([](Editor& e) { e.SendBackward(); }, [](const Editor& e) { return e.CanChangeZOrder(); })},
        {.id = ID_EDIT_SEND_TO_BACK, .text = QStringLiteral("Send to Back"),
         .focusKeys = {{Keys(ctrl | Qt::Key_PageDown), KEY_PGUPDOWN}},
         .prompt = QStringLiteral("Send the selected control behind all others"),
         .tooltip = QStringLiteral("Send to Back"), .icon = QStringLiteral("go-bottom"),
         .action = ActOn<Editor>([](Editor& e) { e.SendToBack(); }, [](const Editor& e) { return e.CanChangeZOrder(); })},
        {.id = ID_EDIT_DUPLICATE, .text = QStringLiteral("Duplicate"),
         .shortcuts = {Keys(ctrl | Qt::Key_D)},
         .focusKeys = {{Keys(Qt::Key_Insert), KEY_INSERT}},
         .prompt = QStringLiteral("Duplicate the selected control"), .tooltip = QStringLiteral("Duplicate"),
         .icon = QStringLiteral("edit-duplicate"),
         .action = ActOn<Editor>([](Editor& e) { e.DuplicateSelected(); }, [](const Editor& e) { return e.CanDuplicate(); })},
        {.id = ID_EDIT_MULTIDRAW, .text = QStringLiteral("Multidraw"),
         .prompt = QStringLiteral("Keep placing the chosen control with every click"),
         .tooltip = QStringLiteral("Multidraw"), .icon = QStringLiteral("edit-select"),
         .action = ActOn<Editor>([](Editor& e) { e.ToggleMultiDraw(); }, nullptr,
                                 [](const Editor& e) { return e.m_multiDraw; })},
        {.id = ID_EDIT_PROPERTIES, .text = QStringLiteral("Properties"),
         .shortcuts = {Keys(Qt::AltModifier | Qt::Key_Return), Keys(Qt::AltModifier | Qt::Key_Enter)},
         .focusKeys = {{Keys(ctrl | Qt::Key_Return), KEY_CTRL}, {Keys(ctrl | Qt::Key_Enter), KEY_CTRL}},
         .prompt = QStringLiteral("Edit the text of the selected control"), .tooltip = QStringLiteral("Properties"),
         .icon = QStringLiteral("document-properties"),
         .action = ActOn<Editor>([](Editor& e) { e.ShowSelectedProperties(); },
                                 [](const Editor& e) { return e.CanShowProperties(); })},
    };
    // clang-format on
    AddArrangeRows(rows);
    // The arrange rows already follow the edit rows here, since AddArrangeRows runs after the list
    // is built.
    return rows;
}

} // namespace

// Every caller shares one registry, built on the first call; C++ runs the initialization of a
// local static once, even when threads reach it together, and the reference stays valid until the
// program ends.
const CCommandRegistry& EditorCommands() {
    static const CCommandRegistry rows = BuildEditorCommands();
    return rows;
}
