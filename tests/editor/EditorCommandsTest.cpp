/*
 * Runs the CDiagramEditor operations on the EditorTest fixture's container: the undo snapshots
 * each one takes, the entity clipboard, z-order moves, grouping, New, the enabling rules, routing
 * by command id, the canvas popup menu and multidraw. Results are read back from the container
 * through GetUndoCount, IsModified, the index order of GetAt and the clipboard handler's paste
 * count. The z-order and enabling tests rebuild the container on every row so that rows cannot
 * affect each other.
 */
#include "EditorFixture.h"

#include "editor/DiagramMenu.h"
#include "editor/EditorCommandIds.h"
#include "model/DiagramClipboardHandler.h"
#include "framework/CmdUI.h"

#include <QSignalSpy>

namespace {

// Fails the test if the editor does not recognise the id, then returns the enabled flag it set.
bool IsEnabled(CDiagramEditor& editor, int id) {
    CCmdUI state(id);
    EXPECT_TRUE(editor.OnUpdateCommand(id, state)) << id;
    return state.IsEnabled();
}

} // namespace

TEST_F(EditorTest, OperationsTakeTheirUndoSnapshots) {
    struct Row {
        const char* name;
        void (*run)(CDiagramEditor&);
        int snapshots;
    };
    // Counts with nothing selected: cut takes two snapshots, the other editing operations one, and
    // select all and z-order none.
    const Row rows[] = {
        {"cut with nothing selected", [](CDiagramEditor& e) { e.Cut(); }, 2},
        {"copy with nothing selected", [](CDiagramEditor& e) { e.Copy(); }, 1},
        {"delete", [](CDiagramEditor& e) { e.DeleteAllSelected(); }, 1},
        {"paste", [](CDiagramEditor& e) { e.Paste(); }, 1},
        {"group", [](CDiagramEditor& e) { e.Group(); }, 1},
        {"ungroup", [](CDiagramEditor& e) { e.Ungroup(); }, 1},
        {"entity command", [](CDiagramEditor& e) { e.OnObjectCommand(CMD_COPY); }, 1},
        {"select all", [](CDiagramEditor& e) { e.SelectAll(); }, 0},
        {"z-order without a single selection", [](CDiagramEditor& e) { e.BringToFront(); }, 0},
    };
    Add(CRect(10, 10, 20, 20));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row runs with nothing selected, and the undo count is measured afresh just before
        // it.
        editor->UnselectAll();
        const int before = container.GetUndoCount();
        row.run(*editor);
        EXPECT_EQ(container.GetUndoCount(), before + row.snapshots);
    }
}

TEST_F(EditorTest, CutCopyAndPasteGoThroughTheEntityClipboard) {
    CDiagramEntity* a = Add(CRect(10, 10, 50, 50));
    Add(CRect(100, 10, 150, 50));
    a->Select(true);
    editor->Copy();
    CDiagramClipboardHandler* clipboard = container.GetClipboardHandler();
    // One selected entity was copied, so the clipboard holds one.
    EXPECT_EQ(clipboard->GetPasteCount(), 1);

    // Two pastes lie on the same spot; each set is selected in turn.
    editor->Paste();
    editor->Paste();
    ASSERT_EQ(container.GetCount(), 4);
    // A paste lands 10 units right and down from the copied entity, and a second paste lands on
    // the same spot, not a further 10 away. Only the most recent pasted set stays selected.
    EXPECT_EQ(container.GetAt(2)->GetRect(), CRect(20, 20, 60, 60));
    EXPECT_EQ(container.GetAt(3)->GetRect(), CRect(20, 20, 60, 60));
    EXPECT_FALSE(container.GetAt(2)->IsSelected());
    EXPECT_TRUE(container.GetAt(3)->IsSelected());

    // Cut removes only the selected copy at index 3. The clipboard then holds that one entity.
    editor->Cut();
    EXPECT_EQ(container.GetCount(), 3);
    EXPECT_EQ(clipboard->GetPasteCount(), 1);

    // Nothing selected: cut still empties the clipboard.
    editor->Cut();
    EXPECT_EQ(clipboard->GetPasteCount(), 0);
    EXPECT_EQ(container.GetCount(), 3);
}

TEST_F(EditorTest, EachZOrderCommandThatChangesTheOrderIsOneUndoStep) {
    struct Row {
        const char* name;
        void (CDiagramEditor::*command)();
        int from;
        int to; // where the entity ends up; the same index: nothing changes
    };
    // With three entities, index 0 is the back and index 2 the front. Rows where to equals from
    // try to move an entity that is already at that end.
    const Row rows[] = {
        {"bring to front", &CDiagramEditor::BringToFront, 0, 2},
        {"bring forward", &CDiagramEditor::BringForward, 0, 1},
        {"send backward", &CDiagramEditor::SendBackward, 2, 1},
        {"send to back", &CDiagramEditor::SendToBack, 2, 0},
        {"bring to front the front-most", &CDiagramEditor::BringToFront, 2, 2},
        {"bring forward the front-most", &CDiagramEditor::BringForward, 2, 2},
        {"send backward the back-most", &CDiagramEditor::SendBackward, 0, 0},
        {"send to back the back-most", &CDiagramEditor::SendToBack, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        container.RemoveAll();
        container.ClearUndo();
        Add(CRect(10, 10, 50, 30));
        Add(CRect(60, 10, 100, 30));
        container.Snapshot(); // an earlier step, which undo must not revert with the move
        Add(CRect(110, 10, 150, 30));
        container.SetModified(false);
        // The rectangles are all different, so the moved entity is found again by its rectangle
        // after the move and after the undo.
        const CRect moved = container.GetAt(row.from)->GetRect();
        container.GetAt(row.from)->Select(true);

        (editor.get()->*row.command)();
        const bool changes = row.to != row.from;
        EXPECT_EQ(container.GetAt(row.to)->GetRect(), moved);
        // Two undo steps when the order changed: the earlier snapshot plus the move. One step when
        // it did not: only the earlier snapshot.
        EXPECT_EQ(container.GetUndoCount(), changes ? 2 : 1);
        EXPECT_EQ(container.IsModified(), changes);
        if (changes) {
            editor->Undo(false);
            ASSERT_EQ(container.GetCount(), 3);
            EXPECT_EQ(container.GetAt(row.from)->GetRect(), moved);
        }
    }
}

TEST_F(EditorTest, SingleSelectionOperations) {
    CDiagramEntity* back = Add(CRect(10, 10, 50, 30));
    Add(CRect(100, 10, 150, 50));

    // The copy stays selected, 10 units right and down; the original does not.
    back->Select(true);
    const int before = container.GetUndoCount();
    editor->DuplicateSelected();
    ASSERT_EQ(container.GetCount(), 3);
    CDiagramEntity* copy = container.GetAt(2);
    // The duplicate lands 10 units right and down from the original: 10,10,50,30 becomes
    // 20,20,60,40.
    EXPECT_EQ(copy->GetRect(), CRect(20, 20, 60, 40));
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_FALSE(back->IsSelected());
    EXPECT_EQ(container.GetUndoCount(), before + 1);

    // Two selected: the single-selection operations do nothing.
    back->Select(true);
    editor->DuplicateSelected();
    editor->BringToFront();
    EXPECT_EQ(container.GetCount(), 3);
    // The copy is still at index 2, so BringToFront did nothing either.
    EXPECT_EQ(container.GetAt(2), copy);
}

TEST_F(EditorTest, GroupingAndUndo) {
    CDiagramEntity* a = Add(CRect(10, 10, 50, 30));
    a->Select(true);
    editor->Group(); // called directly, one entity still gets a fresh group
    const int group = a->GetGroup();
    EXPECT_NE(group, 0);

    // Undo(false) steps back and Undo(true) redoes, which restores the same group number.
    editor->Undo(false);
    EXPECT_EQ(container.GetAt(0)->GetGroup(), 0);
    EXPECT_TRUE(editor->CanRedo());
    editor->Undo(true);
    EXPECT_EQ(container.GetAt(0)->GetGroup(), group);
}

TEST_F(EditorTest, NewLeavesAnEmptyUnmodifiedDocument) {
    Add(CRect(10, 10, 50, 30))->Select(true);
    editor->DeleteAllSelected();
    Add(CRect(10, 10, 50, 30));
    editor->SetZoom(2.0);
    editor->StartDrawingObject(new CDiagramEntity);
    // New starts with contents, an undo history, a zoom of 2 and a pending draw prototype, and
    // must clear all of them.
    editor->New();
    EXPECT_EQ(container.GetCount(), 0);
    EXPECT_FALSE(container.IsModified());
    EXPECT_FALSE(editor->CanUndo());
    EXPECT_FALSE(editor->CanRedo());
    EXPECT_DOUBLE_EQ(editor->GetZoom(), 1.0);
    EXPECT_EQ(editor->GetDrawPrototype(), nullptr);
    EXPECT_EQ(editor->GetInteractMode(), MODE_NONE);
}

TEST_F(EditorTest, EnablingRulesFollowTheSelection) {
    struct Row {
        const char* name;
        int selected; // how many of the three entities, from the back
        bool withProperties;
        bool cut, group, properties, zOrder, duplicate;
    };
    const Row rows[] = {
        {"none", 0, false, false, false, false, false, false},
        {"one plain", 1, false, true, false, false, true, true},
        {"one with properties", 1, true, true, false, true, true, true},
        {"two", 2, true, true, true, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        container.RemoveAll();
        for (int i = 0; i < 3; ++i) {
            // CTestControl entities have properties and plain Add entities do not. Properties is
            // enabled only for a single selected entity that has them.
            CDiagramEntity* entity = row.withProperties ? Add<CTestControl>(CRect(10 * i, 0, 10 * i + 5, 5))
                                                        : Add(CRect(10 * i, 0, 10 * i + 5, 5));
            entity->Select(i < row.selected);
        }
        EXPECT_EQ(IsEnabled(*editor, ID_EDIT_CUT), row.cut);
        EXPECT_EQ(IsEnabled(*editor, ID_EDIT_COPY), row.cut);
        EXPECT_EQ(IsEnabled(*editor, ID_EDIT_DELETE), row.cut);
        EXPECT_EQ(IsEnabled(*editor, ID_EDIT_GROUP), row.group);
        EXPECT_EQ(IsEnabled(*editor, ID_EDIT_UNGROUP), row.group);
        EXPECT_EQ(IsEnabled(*editor, ID_EDIT_PROPERTIES), row.properties);
        EXPECT_EQ(IsEnabled(*editor, ID_EDIT_BRING_FORWARD), row.zOrder);
        EXPECT_EQ(IsEnabled(*editor, ID_EDIT_DUPLICATE), row.duplicate);
        EXPECT_TRUE(IsEnabled(*editor, ID_EDIT_SELECT_ALL));
    }

    // The only entity: no z-order moves. An empty clipboard: no paste.
    container.RemoveAll();
    Add(CRect(0, 0, 5, 5))->Select(true);
    EXPECT_FALSE(IsEnabled(*editor, ID_EDIT_SEND_TO_BACK));
    EXPECT_FALSE(IsEnabled(*editor, ID_EDIT_PASTE));
    editor->Copy();
    EXPECT_TRUE(IsEnabled(*editor, ID_EDIT_PASTE));
    // An id the editor does not handle makes OnUpdateCommand return false.
    CCmdUI unknown(12345);
    EXPECT_FALSE(editor->OnUpdateCommand(12345, unknown));
}

TEST_F(EditorTest, CommandIdsRouteToTheOperations) {
    CDiagramEntity* a = Add(CRect(10, 10, 50, 30));
    Add(CRect(60, 10, 90, 30));
    a->Select(true);
    EXPECT_TRUE(editor->OnCommand(ID_EDIT_COPY));
    EXPECT_EQ(container.GetClipboardHandler()->GetPasteCount(), 1);
    // CMD_DUPLICATE is handled as an entity command and adds a third entity.
    EXPECT_TRUE(editor->OnCommand(CMD_DUPLICATE)); // an entity command
    EXPECT_EQ(container.GetCount(), 3);
    EXPECT_TRUE(editor->OnCommand(ID_EDIT_SELECT_ALL));
    EXPECT_TRUE(editor->OnCommand(ID_EDIT_DELETE));
    EXPECT_EQ(container.GetCount(), 0);
    // Undo brings back all three entities that the delete removed.
    EXPECT_TRUE(editor->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(container.GetCount(), 3);
    EXPECT_FALSE(editor->OnCommand(4242));
}

TEST_F(EditorTest, CanvasMenuGraysByWhatTheCanvasCanDo) {
    CDiagramMenu menu;
    const CPopupMenu* popup = menu.GetPopupMenu(editor.get());
    // The menu has six items with a separator at index 3. The same items are reused on every later
    // call.
    ASSERT_EQ(popup->Items().size(), 6u);
    EXPECT_TRUE(popup->Items()[3].IsSeparator());
    EXPECT_TRUE(popup->FindItem(ID_EDIT_CUT)->grayed);

    CDiagramEntity* a = Add(CRect(10, 10, 50, 30));
    CDiagramEntity* b = Add(CRect(60, 10, 90, 30));
    a->Select(true);
    editor->Copy();
    popup = menu.GetPopupMenu(editor.get());
    EXPECT_EQ(popup->Items().size(), 6u); // built once
    EXPECT_FALSE(popup->FindItem(ID_EDIT_CUT)->grayed);
    EXPECT_FALSE(popup->FindItem(ID_EDIT_COPY)->grayed);
    EXPECT_FALSE(popup->FindItem(ID_EDIT_PASTE)->grayed);
    EXPECT_TRUE(popup->FindItem(ID_EDIT_GROUP)->grayed);
    b->Select(true);
    // With both a and b selected, ungroup is no longer grayed.
    EXPECT_FALSE(menu.GetPopupMenu(editor.get())->FindItem(ID_EDIT_UNGROUP)->grayed);

    // A canvas not yet bound shows its own empty container: the clipboard
    // can be pasted there, and nothing is selected to group.
    CDiagramEditor unbound;
    popup = menu.GetPopupMenu(&unbound);
    EXPECT_FALSE(popup->FindItem(ID_EDIT_PASTE)->grayed);
    EXPECT_TRUE(popup->FindItem(ID_EDIT_GROUP)->grayed);
}

TEST_F(EditorTest, DeletingDuringADragForgetsTheGrabbedEntity) {
    // Both entities share group 3, so the click selects them both.
    Add(CRect(10, 10, 50, 50), 3);
    Add(CRect(100, 10, 150, 50), 3);
    Click({20, 20}); // selects the group
    Press({20, 20});
    // Delete is pressed while the mouse button is still down on the grabbed entity.
    Key(Qt::Key_Delete);
    EXPECT_EQ(container.GetCount(), 0);
    Move({40, 40}); // the grabbed entity is gone: nothing to move, no crash
    Release({40, 40});
}

TEST_F(EditorTest, GroupingMarksTheDocumentModified) {
    CDiagramEntity* a = Add(CRect(10, 10, 50, 30));
    CDiagramEntity* b = Add(CRect(60, 10, 90, 30));
    a->Select(true);
    b->Select(true);
    // Group and ungroup each set the modified flag on their own.
    for (const int command : {ID_EDIT_GROUP, ID_EDIT_UNGROUP}) {
        container.SetModified(false);
        editor->OnCommand(command);
        EXPECT_TRUE(container.IsModified()) << command;
    }
}

TEST_F(EditorTest, MultidrawCommandTogglesDisarmsAndShowsItsCheck) {
    editor->StartDrawingObject(new CTestControl);
    QSignalSpy stateChanged(editor.get(), &CDiagramEditor::commandStateChanged);
    // Switching multidraw on drops the pending prototype, returns the editor to MODE_NONE and
    // emits commandStateChanged exactly once.
    ASSERT_TRUE(editor->OnCommand(ID_EDIT_MULTIDRAW));
    EXPECT_TRUE(editor->m_multiDraw);
    EXPECT_EQ(editor->GetDrawPrototype(), nullptr);
    EXPECT_FALSE(editor->IsDrawingPending());
    EXPECT_EQ(editor->GetInteractMode(), MODE_NONE);
    EXPECT_EQ(stateChanged.size(), 1);

    CCmdUI state(ID_EDIT_MULTIDRAW);
    ASSERT_TRUE(editor->OnUpdateCommand(ID_EDIT_MULTIDRAW, state));
    EXPECT_TRUE(state.IsChecked());
    EXPECT_TRUE(state.IsEnabled());
    // The second OnCommand switches multidraw off, and the update clears the check mark.
    editor->OnCommand(ID_EDIT_MULTIDRAW);
    editor->OnUpdateCommand(ID_EDIT_MULTIDRAW, state);
    EXPECT_FALSE(state.IsChecked());
}

TEST_F(EditorTest, CanvasMenuAsksItsTargetsUpdateHandler) {
    // A window that disables Paste although the clipboard holds something:
    // the menu must follow the handler, not re-derive the rule.
    class NoPasteEditor : public CDiagramEditor {
    public:
        bool OnUpdateCommand(int id, CCmdUI& state) override {
            const bool known = CDiagramEditor::OnUpdateCommand(id, state);
            if (id == ID_EDIT_PASTE) {
                state.Enable(false);
            }
            return known;
        }
    };
    CDiagramEntity* a = Add(CRect(10, 10, 50, 30));
    a->Select(true);
    editor->Copy();
    NoPasteEditor other;
    other.Initialize(CRect(0, 0, 100, 100), &container);
    CDiagramMenu menu;
    const CPopupMenu* popup = menu.GetPopupMenu(&other);
    EXPECT_TRUE(popup->FindItem(ID_EDIT_PASTE)->grayed);
    EXPECT_FALSE(popup->FindItem(ID_EDIT_COPY)->grayed);
    // With no target, even Copy is grayed.
    EXPECT_TRUE(menu.GetPopupMenu(nullptr)->FindItem(ID_EDIT_COPY)->grayed);
    other.Initialize(CRect(0, 0, 1, 1), nullptr);
}

TEST_F(EditorTest, ACanvasBoundAndClosedLeavesTheEntityClipboardAlone) {
    Add(CRect(10, 10, 50, 30))->Select(true);
    editor->Copy();
    {
        CDiagramEditor second;
        // A second editor bound to the same container is destroyed at the end of this block. The
        // clipboard must still hold the one copied entity afterwards.
        second.Initialize(CRect(0, 0, 300, 200), &container);
    }
    EXPECT_EQ(container.GetClipboardHandler()->GetPasteCount(), 1);
}
