/*
 * Tests the undo history and the clipboard handler of CDiagramEntityList. SetState replaces the
 * container's contents, and State joins the texts back, so a whole document state compares as a
 * short string such as "A". Snapshot records the current state and leaves it pending. Undo first
 * stores the pending state and then steps back; Undo(true) steps forward. The clipboard tests copy
 * selections and paste them with offsets and fresh groups. They also show that one handler is
 * shared by every list.
 */
#include "ModelFixtures.h"

#include "model/UndoItem.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Replaces the container's contents with one entity per letter of the state.
void SetState(CDiagramEntityList& list, const QString& state) {
    // RemoveAll runs first, so the new state never mixes with the old one.
    list.RemoveAll();
    // The braces make a one-name list, so the whole state string becomes the text of a single
    // entity.
    FillContainer(list, {state});
}

QString State(const CDiagramEntityList& list) {
    return Texts(list).join(QString());
}

} // namespace

// After Snapshot, A is the one stored item and is pending. Undo stores the current B, so the
// history holds [A, B], and then restores A at position 0. Undo is now impossible and redo is
// possible. Redo returns to B.
TEST(UndoTest, UndoStoresThePendingStateThenStepsBack) {
    CDiagramEntityList list;
    SetState(list, "A");
    list.Snapshot();
    EXPECT_EQ(list.GetUndoCount(), 1);
    EXPECT_EQ(list.GetUndoPosition(), 0);
    EXPECT_TRUE(list.IsUndoPending());
    SetState(list, "B");

    list.Undo();
    EXPECT_EQ(State(list), "A");
    EXPECT_EQ(list.GetUndoCount(), 2);
    EXPECT_EQ(list.GetUndoPosition(), 0);
    EXPECT_FALSE(list.CanUndo());
    EXPECT_TRUE(list.CanRedo());

    list.Undo(true);
    EXPECT_EQ(State(list), "B");
    EXPECT_FALSE(list.CanRedo());
}

// A Snapshot taken after an undo appends to the history instead of discarding the redo states.
// That is why the position becomes 2 rather than 1.
TEST(UndoTest, ChangeAfterUndoAppendsAndUndoWalksBackThroughOldStates) {
    CDiagramEntityList list;
    SetState(list, "A");
    list.Snapshot();
    SetState(list, "B");
    list.Undo(); // [A, B], at A
    list.Snapshot(); // [A, B, A]
    EXPECT_EQ(list.GetUndoPosition(), 2);
    SetState(list, "C");
    list.Undo(); // stores C: [A, B, A, C], restores A
    EXPECT_EQ(list.GetUndoCount(), 4);
    EXPECT_EQ(State(list), "A");
    list.Undo();
    EXPECT_EQ(State(list), "B");
}

// Undo on an empty history does nothing. Once an undo has stepped back, at the oldest item CanUndo
// is false. A further Undo still rebuilds the same state, and it marks the document modified even
// though nothing changed.
TEST(UndoTest, OneItemAllowsOneUndoAndClampedStepsStillMarkModified) {
    CDiagramEntityList list;
    list.Undo(); // empty history: nothing
    EXPECT_FALSE(list.CanUndo());
    SetState(list, "A");
    list.Snapshot();
    list.Undo(); // pending: [A, A]
    EXPECT_FALSE(list.CanUndo());
    list.SetModified(false);
    list.Undo(); // at the oldest: rebuilds the same state
    EXPECT_EQ(State(list), "A");
    EXPECT_TRUE(list.IsModified());
}

// A pending snapshot alone is enough for CanUndo.
TEST(UndoTest, SingleSnapshotWithoutPendingChangeCanUndo) {
    CDiagramEntityList list;
    SetState(list, "A");
    list.Snapshot();
    EXPECT_TRUE(list.CanUndo());
    EXPECT_FALSE(list.CanRedo());
}

// With a maximum of 3, the fourth snapshot drops A. Storing E drops B. Stepping from E to D and
// then to C reaches the oldest item, and the third Undo stays on C.
TEST(UndoTest, MaxUndoDropsTheOldestItem) {
    CDiagramEntityList list;
    list.SetMaxUndo(3);
    for (const QString state : {"A", "B", "C", "D"}) {
        SetState(list, state);
        list.Snapshot();
    }
    EXPECT_EQ(list.GetUndoCount(), 3); // B, C, D
    SetState(list, "E");
    list.Undo(); // storing E drops B: C, D, E
    EXPECT_EQ(State(list), "D");
    list.Undo();
    list.Undo();
    EXPECT_EQ(State(list), "C");
    EXPECT_EQ(list.GetUndoCount(), 3);
}

// Undo restores the virtual size along with the entities. It also points each rebuilt entity back
// at the list. ClearUndo resets the position to -1, meaning "no item".
TEST(UndoTest, RestoreBringsBackVirtualSizeAndOwnership) {
    CDiagramEntityList list;
    list.SetVirtualSize(CSize(800, 600));
    SetState(list, "A");
    list.Snapshot();
    list.SetVirtualSize(CSize(10, 10));
    list.Undo();
    EXPECT_EQ(list.GetVirtualSize(), CSize(800, 600));
    EXPECT_EQ(list.GetAt(0)->m_container, &list);
    list.ClearUndo();
    EXPECT_EQ(list.GetUndoCount(), 0);
    EXPECT_EQ(list.GetUndoPosition(), -1);
}

// Both pastes place each copy 10 units right and down from its original, so the second paste lands
// exactly on the first. Entities that came from group 3 get a new group from g_groupCounter on
// each paste, so the two pastes get groups one apart. Group 0 stays 0. The paste list keeps its 3
// entries after pasting.
TEST(ClipboardTest, PasteTwiceGivesTwoOffsetSetsUnderFreshGroups) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b", "c"});
    list.GetAt(0)->SetGroup(3);
    list.GetAt(1)->SetGroup(3);
    for (int i = 0; i < 3; ++i) {
        list.GetAt(i)->Select(true);
    }
    CDiagramClipboardHandler* clipboard = list.GetClipboardHandler();
    clipboard->CopySelected(&list);
    ASSERT_EQ(clipboard->GetPasteCount(), 3);

    const int before = std::max(g_groupCounter, 3); // above the mockup's own group
    clipboard->Paste(&list);
    clipboard->Paste(&list);
    ASSERT_EQ(list.GetCount(), 9);
    EXPECT_EQ(clipboard->GetPasteCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const CDiagramEntity* first = list.GetAt(3 + i);
        const CDiagramEntity* second = list.GetAt(6 + i);
        EXPECT_EQ(first->GetRect(), list.GetAt(i)->GetRect() == CRect() ? CRect() : [&] {
            CRect r = list.GetAt(i)->GetRect();
            r.OffsetRect(10, 10);
            return r;
        }());
        EXPECT_EQ(second->GetRect(), first->GetRect());
        EXPECT_TRUE(first->IsSelected());
        EXPECT_EQ(first->m_container, &list);
    }
    EXPECT_EQ(list.GetAt(3)->GetGroup(), before + 1);
    EXPECT_EQ(list.GetAt(4)->GetGroup(), before + 1);
    EXPECT_EQ(list.GetAt(5)->GetGroup(), 0);
    EXPECT_EQ(list.GetAt(6)->GetGroup(), before + 2);
    EXPECT_EQ(list.GetAt(8)->GetGroup(), 0);
}

// CopyToClipboard replaces the list copied from the selection with a single copy. "b" at
// 20,0,30,10 is stored already offset to 30,10,40,20 and with no container. Creating and
// destroying any other list empties this handler's paste list.
TEST(ClipboardTest, CopyEntityReplacesThePasteListAndAnyHandlerDestructionEmptiesIt) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b"});
    CDiagramClipboardHandler* clipboard = list.GetClipboardHandler();
    list.GetAt(0)->Select(true);
    list.GetAt(1)->Select(true);
    clipboard->CopySelected(&list);
    list.CopyToClipboard(list.GetAt(1));
    ASSERT_EQ(clipboard->GetPasteCount(), 1);
    const CDiagramEntity* copy = clipboard->GetPasteList()[0].get();
    EXPECT_EQ(copy->GetText(), "b");
    EXPECT_EQ(copy->GetRect(), CRect(30, 10, 40, 20));
    EXPECT_EQ(copy->m_container, nullptr);
    {
        CDiagramEntityList otherDocument;
    }
    EXPECT_EQ(clipboard->GetPasteCount(), 0);
}

// Every undo restores both the rects and the texts, with the entities unselected, because nothing
// was selected at the first three snapshots. Redoing to the newest state brings back its
// selection. Once "b" is removed, the selected former index 2 ("c") sits at index 1.
TEST(UndoTest, SnapshotsShareUnchangedEntitiesAndRestoreEveryStepExactly) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b", "c"});
    list.GetAt(2)->SetGroup(4);
    const auto rects = [&list] {
        std::vector<CRect> out;
        for (const CDiagramEntity* entity : list.Entities()) {
            out.push_back(entity->GetRect());
        }
        return out;
    };
    // Three single-entity edits, each after its snapshot, as the canvas makes them.
    std::vector<std::vector<CRect>> states{rects()};
    std::vector<QStringList> texts{Texts(list)};
    list.Snapshot();
    list.GetAt(1)->MoveBy(5.0, 5.0);
    states.push_back(rects());
    texts.push_back(Texts(list));
    list.Snapshot();
    list.GetAt(0)->SetText("changed");
    states.push_back(rects());
    texts.push_back(Texts(list));
    list.Snapshot();
    list.GetAt(2)->Select(true);
    list.Remove(list.GetAt(1));
    states.push_back(rects());
    texts.push_back(Texts(list));

    // Walk back to the start and forward again: every state comes back.
    for (int step = static_cast<int>(states.size()) - 2; step >= 0; --step) {
        SCOPED_TRACE(step);
        list.Undo();
        EXPECT_EQ(rects(), states[static_cast<size_t>(step)]);
        EXPECT_EQ(Texts(list), texts[static_cast<size_t>(step)]);
        for (const CDiagramEntity* entity : list.Entities()) {
            EXPECT_EQ(entity->m_container, &list);
            EXPECT_FALSE(entity->IsSelected());
        }
    }
    EXPECT_EQ(list.GetAt(2)->GetGroup(), 4);
    for (size_t step = 1; step < states.size(); ++step) {
        list.Undo(true);
        EXPECT_EQ(rects(), states[step]);
    }
    EXPECT_TRUE(list.GetAt(1)->IsSelected()); // the selection of the newest state too
}

// MakeSnapshot reuses the stored entity for anything unchanged since the previous snapshot and
// copies only what changed. Here entity 0 is shared between the two snapshots and the moved entity
// 1 is not.
TEST(UndoTest, ASnapshotCopiesOnlyWhatChangedSinceTheLastOne) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b"});
    const std::unique_ptr<CUndoItem> first = list.MakeSnapshot();
    list.GetAt(1)->MoveBy(1.0, 0.0);
    const std::unique_ptr<CUndoItem> second = list.MakeSnapshot();
    EXPECT_EQ(first->GetEntity(0), second->GetEntity(0));
    EXPECT_NE(first->GetEntity(1), second->GetEntity(1));
    EXPECT_FALSE(list.IsUnchangedSince(*first));
    EXPECT_TRUE(list.IsUnchangedSince(*second));

    // Selecting is no change of the document, but a snapshot keeps it.
    list.GetAt(0)->Select(true);
    EXPECT_TRUE(list.IsUnchangedSince(*second));
    const std::unique_ptr<CUndoItem> third = list.MakeSnapshot();
    EXPECT_TRUE(third->GetEntity(0)->IsSelected());
    EXPECT_FALSE(second->GetEntity(0)->IsSelected());
}

// Selecting entity 0 also selects entity 1 through their shared group 3, and the modified flag
// stays false.
TEST(UndoTest, SelectingAGroupDoesNotMarkTheDocumentModified) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b"});
    list.GetAt(0)->SetGroup(3);
    list.GetAt(1)->SetGroup(3);
    list.SetModified(false);
    list.GetAt(0)->Select(true);
    EXPECT_TRUE(list.GetAt(1)->IsSelected());
    EXPECT_FALSE(list.IsModified());
}
