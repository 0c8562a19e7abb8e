/*
 * Tests CDiagramEntityList, the ordered list of diagram entities whose order is the z-order, with
 * index 0 at the back. Beyond the results, the tests check which operations set the modified flag,
 * which each test resets with SetModified(false) before the step it checks. They also cover group
 * numbering through the shared g_groupCounter, clipboard paste, undo, the content revision and the
 * selected-entity walk. FillContainer and Texts from the fixtures build a list from texts and read
 * the texts back.
 */
#include "ModelFixtures.h"

#include "model/EntityBatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Out-of-range indexes give nullptr. Operations on an entity that is not in the list, and a Swap
// with an index past the end, do nothing and leave the modified flag off.
TEST(DiagramEntityListTest, QueriesRefuseBadIndexesAndUnknownEntities) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b"});
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(2), nullptr);
    CDiagramEntity stranger;
    EXPECT_EQ(list.Find(&stranger), -1);
    list.SetModified(false);
    list.Remove(&stranger);
    list.Duplicate(&stranger);
    list.MoveToFront(&stranger);
    list.Swap(0, 5);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_FALSE(list.IsModified());
    EXPECT_EQ(list.GetAt(1)->m_container, &list);
}

TEST(DiagramEntityListTest, ZOrderMovesAtBothEnds) {
    struct Row {
        const char* name;
        void (CDiagramEntityList::*move)(CDiagramEntity*);
        int index;
        QStringList expected;
        bool modified;
    };
    // Forward at the front and backward at the back are no-ops and leave the list unmodified. To
    // back at the back also changes nothing, yet it still marks the list modified.
    const Row rows[] = {
        {"forward at front", &CDiagramEntityList::MoveForward, 2, {"a", "b", "c"}, false},
        {"backward at back", &CDiagramEntityList::MoveBackward, 0, {"a", "b", "c"}, false},
        {"forward", &CDiagramEntityList::MoveForward, 0, {"b", "a", "c"}, true},
        {"backward", &CDiagramEntityList::MoveBackward, 2, {"a", "c", "b"}, true},
        {"to front", &CDiagramEntityList::MoveToFront, 0, {"b", "c", "a"}, true},
        {"to back", &CDiagramEntityList::MoveToBack, 2, {"c", "a", "b"}, true},
        {"to back at back", &CDiagramEntityList::MoveToBack, 0, {"a", "b", "c"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramEntityList list;
        FillContainer(list, {"a", "b", "c"});
        list.SetModified(false);
        (list.*row.move)(list.GetAt(row.index));
        EXPECT_EQ(Texts(list), row.expected);
        EXPECT_EQ(list.IsModified(), row.modified);
    }
}

TEST(DiagramEntityListTest, DuplicateAddsCopyTenUnitsOffAtTheFront) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b"});
    CDiagramEntity* a = list.GetAt(0);
    a->SetRect(10, 10, 50, 30);
    a->SetGroup(3);
    a->Select(true);
    // Copying rect (10,10,50,30) gives (20,20,60,40). The copy is appended at the end, which is
    // the front, and keeps the text, group and selection.
    list.Duplicate(a);
    ASSERT_EQ(list.GetCount(), 3);
    CDiagramEntity* copy = list.GetAt(2);
    EXPECT_EQ(copy->GetRect(), CRect(20, 20, 60, 40));
    EXPECT_EQ(copy->GetText(), "a");
    EXPECT_EQ(copy->GetGroup(), 3);
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_EQ(copy->m_container, &list);
}

TEST(DiagramEntityListTest, DeleteSelectedKeepsTheOthersInOrder) {
    CDiagramEntityList list;
    FillContainer(list, {"0", "1", "2", "3", "4"});
    list.GetAt(1)->Select(true);
    list.GetAt(3)->Select(true);
    EXPECT_EQ(list.CountSelected(), 2);
    list.DeleteSelected();
    EXPECT_EQ(Texts(list), QStringList({"0", "2", "4"}));
}

TEST(DiagramEntityListTest, RemoveAllMarksModifiedOnlyWhenSomethingWasThere) {
    CDiagramEntityList list;
    // Clearing an already empty list does not mark it modified.
    list.RemoveAll();
    EXPECT_FALSE(list.IsModified());
    FillContainer(list, {"a"});
    list.SetModified(false);
    list.RemoveAll();
    EXPECT_TRUE(list.IsModified());
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(DiagramEntityListTest, GroupingTakesConsecutiveNumbersEvenWithoutSelection) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b", "c"});
    list.SetModified(false);
    // g_groupCounter is global and shared by every test, so the test reads it first rather than
    // assuming a value. Each GroupSelected takes the next number even with nothing selected: the
    // three calls take before+1, before+2 (unused) and before+3.
    const int before = g_groupCounter;
    list.GetAt(0)->Select(true);
    list.GroupSelected();
    EXPECT_EQ(list.GetAt(0)->GetGroup(), before + 1);
    list.GetAt(0)->Select(false);
    list.GroupSelected(); // nothing selected: the number is used up all the same
    list.GetAt(1)->Select(true);
    list.GroupSelected();
    EXPECT_EQ(list.GetAt(1)->GetGroup(), before + 3);
    // Grouping does not mark the list modified.
    EXPECT_FALSE(list.IsModified());
    // Only the selected b is ungrouped; a was deselected, so it keeps before+1.
    list.UngroupSelected();
    EXPECT_EQ(list.GetAt(1)->GetGroup(), 0);
    EXPECT_EQ(list.GetAt(0)->GetGroup(), before + 1);
}

TEST(DiagramEntityListTest, ANewGroupNeverJoinsOneReadFromAFile) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b", "c"});
    // The group number read from a file lies past the counter, and the new group must take read +
    // 1, beyond every number already in the list.
    const int read = g_groupCounter + 5; // as a file's numbers come, past the counter
    list.GetAt(0)->SetGroup(read);
    list.GetAt(1)->Select(true);
    list.GroupSelected();
    EXPECT_EQ(list.GetAt(1)->GetGroup(), read + 1);

    // Pasted groups too.
    CDiagramEntityList other;
    FillContainer(other, {"d", "e"});
    other.GetAt(0)->SetGroup(read + 10);
    list.GetAt(1)->Select(true);
    list.GetClipboardHandler()->CopySelected(&list);
    // The pasted b carried group read + 1. It is given read + 11, one past the highest group in
    // the target list (read + 10).
    list.GetClipboardHandler()->Paste(&other);
    EXPECT_EQ(other.GetAt(2)->GetGroup(), read + 11);
}

TEST(DiagramEntityListTest, SendCommandCutStopsAtTheBackMostSelected) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b", "c", "d"});
    for (int i = 1; i < 4; ++i) {
        list.GetAt(i)->Select(true);
    }
    list.SetModified(false);
    // With b, c and d selected, the cut takes only b, the back-most selected. It leaves a, c, d
    // and puts one entity on the clipboard.
    list.SendCommand(CMD_CUT, true, nullptr, nullptr);
    EXPECT_EQ(Texts(list), QStringList({"a", "c", "d"}));
    EXPECT_TRUE(list.IsModified());
    ASSERT_EQ(list.GetClipboardHandler()->GetPasteCount(), 1);
    EXPECT_EQ(list.GetClipboardHandler()->GetPasteList()[0]->GetText(), "b");
}

TEST(DiagramEntityListTest, KeepsTheSelectedCountAndTheFrontMostSelected) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b", "c", "d"});
    list.GetAt(1)->SetGroup(5);
    list.GetAt(3)->SetGroup(5);
    EXPECT_EQ(list.CountSelected(), 0);
    EXPECT_EQ(list.GetFrontSelected(), nullptr);

    // Selecting b also selects d, its group-5 partner, so the count is 2 and d at index 3 is the
    // front-most selected.
    list.GetAt(1)->Select(true); // and its group with it
    EXPECT_EQ(list.CountSelected(), 2);
    EXPECT_EQ(list.GetFrontSelected(), list.GetAt(3));
    list.Remove(list.GetAt(3));
    EXPECT_EQ(list.CountSelected(), 1);
    // The list is now a, b, c, and this makes it b, a, c. After SelectAll and deselecting c at
    // index 2, a at index 1 is the front-most selected, and deleting leaves only c.
    list.MoveToBack(list.GetAt(1));
    EXPECT_EQ(list.GetFrontSelected(), list.GetAt(0));
    list.SelectAll();
    EXPECT_EQ(list.CountSelected(), 3);
    list.GetAt(2)->Select(false);
    EXPECT_EQ(list.CountSelected(), 2);
    EXPECT_EQ(list.GetFrontSelected(), list.GetAt(1));
    list.DeleteSelected();
    EXPECT_EQ(list.CountSelected(), 0);
    EXPECT_EQ(list.GetFrontSelected(), nullptr);
    EXPECT_EQ(Texts(list), QStringList{"c"});
}

// A view may keep what it worked out from the entities while the content
// revision stays, so every change of what is drawn must move it, and only
// those: a click that selects must not make a view start over.
TEST(DiagramEntityListTest, TheContentRevisionMovesWithEveryChangeButSelection) {
    CDiagramEntityList list;
    // Undo needs a limit and a snapshot to return to; the undo and redo steps below rely on this
    // one.
    list.SetMaxUndo(10);
    FillContainer(list, {"a", "b", "c"});
    list.Snapshot();
    CDiagramEntity outside;
    struct Step {
        const char* name;
        std::function<void()> act;
        bool moves;
    };
    // The "same rectangle again" case shows that setting equal values is not a change. An entity
    // outside any list has no list whose revision it could move.
    const std::vector<Step> steps = {
        {"a new text", [&] { list.GetAt(0)->SetText("A"); }, true},
        {"a move", [&] { list.GetAt(1)->SetRect(0.0, 40.0, 10.0, 50.0); }, true},
        {"the same rectangle again", [&] { list.GetAt(1)->SetRect(0.0, 40.0, 10.0, 50.0); }, false},
        {"a selection", [&] { list.GetAt(2)->Select(true); }, false},
        {"select all", [&] { list.SelectAll(); }, false},
        {"an entity of no list", [&] { outside.SetText("elsewhere"); }, false},
        {"a change of order", [&] { list.MoveToBack(list.GetAt(2)); }, true},
        {"a new entity", [&] { FillContainer(list, {"d"}); }, true},
        {"a batch", [&] {
             CEntityBatch batch(list);
             batch.Add(std::make_unique<CDiagramEntity>());
             list.AddBatch(batch);
         }, true},
        {"an empty batch", [&] {
             CEntityBatch batch(list);
             list.AddBatch(batch);
         }, false},
        {"a removal", [&] { list.Remove(list.GetAt(0)); }, true},
        {"an undo", [&] { list.Undo(); }, true},
        {"a redo", [&] { list.Undo(true); }, true},
        {"emptied", [&] { list.RemoveAll(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Only whether the revision changed is checked, not by how much.
        const std::uint64_t before = list.GetContentRevision();
        step.act();
        EXPECT_EQ(list.GetContentRevision() != before, step.moves);
    }
}

// The selected entities are walked run by run, passing over runs without
// one; whatever the runs look like after edits, the walk must find exactly
// the selected entities, in order.
TEST(DiagramEntityListTest, TheSelectedEntitiesAreExactlyTheSelectedOnesInOrder) {
    CDiagramEntityList list;
    list.SetMaxUndo(10);
    QStringList names;
    // A thousand entities give many runs. The selected indexes sit at both ends and side by side
    // at 255 and 256.
    for (int i = 0; i < 1000; ++i) {
        names << QString::number(i);
    }
    FillContainer(list, names);
    list.Snapshot();
    const auto expectSelectedMatch = [&list](const char* step) {
        SCOPED_TRACE(step);
        QStringList walked;
        for (const CDiagramEntity* entity : list.SelectedEntities()) {
            walked << entity->GetName();
        }
        QStringList filtered;
        for (const CDiagramEntity* entity : list.Entities()) {
            if (entity->IsSelected()) {
                filtered << entity->GetName();
            }
        }
        EXPECT_EQ(walked, filtered);
        EXPECT_EQ(walked.size(), list.CountSelected());
    };
    expectSelectedMatch("nothing selected");
    for (const int index : {0, 255, 256, 700, 999}) {
        list.GetAt(index)->Select(true);
    }
    expectSelectedMatch("a few in several runs");
    for (int i = 0; i < 300; ++i) {
        // Removing index 300 three hundred times deletes entities 300 to 599. The selected 0, 255,
        // 256, 700 and 999 remain, with 700 now at index 400.
        list.Remove(list.GetAt(300)); // empties runs in the middle
    }
    expectSelectedMatch("after removals");
    // The last entity, the selected 999, goes to the back, and the entity at index 1 goes to the
    // front, so selected entities change runs.
    list.MoveToBack(list.GetAt(list.GetCount() - 1));
    list.MoveToFront(list.GetAt(1));
    expectSelectedMatch("after z-order moves");
    list.Snapshot();
    // The undo swaps in restored entities, and the walk must still agree with their selection
    // flags.
    list.Undo();
    expectSelectedMatch("after an undo");
    list.SelectAll();
    expectSelectedMatch("all");
    // Everything was selected, so nothing is left and the walk must be empty.
    list.DeleteSelected();
    expectSelectedMatch("none left");
}
