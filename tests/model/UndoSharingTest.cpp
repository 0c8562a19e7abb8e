// The undo history at the size of real mockups: snapshots share what did not
// change, and every kind of edit still undoes and redoes exactly.
#include "ModelFixtures.h"

#include "model/EntityBatch.h"
#include "model/UndoItem.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Enough entities for the history to cut them into several chunks.
constexpr int kMany = 2000;

// Lays the entities out as a grid of 50 per row, 20 units apart. For example, i = 51 gives the
// rect 20,20,30,30.
void FillMany(CDiagramEntityList& list, int count) {
    for (int i = 0; i < count; ++i) {
        auto* entity = new CDiagramEntity;
        entity->SetText(QStringLiteral("e%1").arg(i));
        entity->SetRect(i % 50 * 20.0, i / 50 * 20.0, i % 50 * 20.0 + 10.0, i / 50 * 20.0 + 10.0);
        list.Add(entity);
    }
}

// The defaulted == compares all four fields, so a restored selection must match too.
struct EntityState {
    QString text;
    CRect rect;
    int group;
    bool selected;
    bool operator==(const EntityState&) const = default;
};

std::vector<EntityState> StateOf(const CDiagramEntityList& list) {
    std::vector<EntityState> state;
    for (const CDiagramEntity* entity : list.Entities()) {
        state.push_back({entity->GetText(), entity->GetRect(), entity->GetGroup(), entity->IsSelected()});
    }
    return state;
}

int SelectedIn(const std::vector<EntityState>& state) {
    return static_cast<int>(std::ranges::count_if(state, [](const EntityState& e) { return e.selected; }));
}

// One edit as the canvas makes it, at an entity picked by `at`.
struct Edit {
    const char* name;
    void (*apply)(CDiagramEntityList& list, int at);
};

// The modulo wraps any index into the list. The max keeps the divisor at least 1.
CDiagramEntity* Pick(CDiagramEntityList& list, int at) {
    return list.GetAt(at % std::max(list.GetCount(), 1));
}

void UnselectAll(CDiagramEntityList& list) {
    for (CDiagramEntity* entity : list.Entities()) {
        entity->Select(false);
    }
}

// The offsets 300, 500, 997 and 1700 land edits far from one another, so that a single edit
// touches entities in different chunks.
const Edit kEdits[] = {
    {"move one", [](CDiagramEntityList& l, int at) { Pick(l, at)->MoveBy(3.0, 1.0); }},
    {"text of one", [](CDiagramEntityList& l, int at) { Pick(l, at)->SetText(QStringLiteral("t%1").arg(at)); }},
    {"add", [](CDiagramEntityList& l, int at) {
         auto* entity = new CDiagramEntity;
         entity->SetText(QStringLiteral("new%1").arg(at));
         entity->SetRect(at, 0.0, at + 10.0, 10.0);
         l.Add(entity);
     }},
    {"remove one", [](CDiagramEntityList& l, int at) { l.Remove(Pick(l, at)); }},
    {"delete selected far apart", [](CDiagramEntityList& l, int at) {
         UnselectAll(l);
         for (const int offset : {0, 300, 1700}) {
             Pick(l, at + offset)->Select(true);
         }
         l.DeleteSelected();
     }},
    {"to front", [](CDiagramEntityList& l, int at) { l.MoveToFront(Pick(l, at)); }},
    {"to back", [](CDiagramEntityList& l, int at) { l.MoveToBack(Pick(l, at)); }},
    {"forward", [](CDiagramEntityList& l, int at) { l.MoveForward(Pick(l, at)); }},
    {"swap far apart", [](CDiagramEntityList& l, int at) { l.Swap(at % l.GetCount(), (at + 997) % l.GetCount()); }},
    {"duplicate", [](CDiagramEntityList& l, int at) { l.Duplicate(Pick(l, at)); }},
    {"group two", [](CDiagramEntityList& l, int at) {
         UnselectAll(l);
         Pick(l, at)->Select(true);
         Pick(l, at + 500)->Select(true);
         l.GroupSelected();
     }},
    {"select a group member", [](CDiagramEntityList& l, int at) { Pick(l, at)->Select(true); }},
    {"unselect all", [](CDiagramEntityList& l, int) { UnselectAll(l); }},
    {"select all", [](CDiagramEntityList& l, int) { l.SelectAll(); }},
};

// Takes a snapshot before each edit, as the canvas does, and returns the
// states before every edit and after the last: first every kind of edit
// once, then `randomEdits` picked at random.
std::vector<std::vector<EntityState>> MakeEdits(CDiagramEntityList& list, int randomEdits) {
    std::vector<std::vector<EntityState>> states;
    // The state is recorded before the snapshot and the edit, so undoing edit k should restore
    // states[k].
    const auto edit = [&](const Edit& e, int at) {
        states.push_back(StateOf(list));
        list.Snapshot();
        e.apply(list, at);
    };
    for (const Edit& e : kEdits) {
        edit(e, 255);
    }
    // The fixed seed makes the random edits, and so any failure, repeat from run to run.
    std::mt19937 random(7);
    for (int i = 0; i < randomEdits; ++i) {
        edit(kEdits[random() % std::size(kEdits)], static_cast<int>(random() % kMany));
    }
    states.push_back(StateOf(list));
    return states;
}

// Names the first entity that differs, rather than dumping both states.
std::string FirstDifference(const std::vector<EntityState>& actual, const std::vector<EntityState>& expected) {
    if (actual.size() != expected.size()) {
        return "count " + std::to_string(actual.size()) + " instead of " + std::to_string(expected.size());
    }
    for (size_t i = 0; i < actual.size(); ++i) {
        if (!(actual[i] == expected[i])) {
            const auto describe = [](const EntityState& e) {
                return e.text.toStdString() + " " + std::to_string(e.rect.left) + "," + std::to_string(e.rect.top) +
                       " group " + std::to_string(e.group) + (e.selected ? " selected" : "");
            };
            return "at " + std::to_string(i) + ": " + describe(actual[i]) + " instead of " + describe(expected[i]);
        }
    }
    return {};
}

// Also checks that CountSelected agrees with the restored flags and that every entity points back
// at this list.
void ExpectState(const CDiagramEntityList& list, const std::vector<EntityState>& expected) {
    ASSERT_EQ(FirstDifference(StateOf(list), expected), "");
    EXPECT_EQ(list.CountSelected(), SelectedIn(expected));
    for (const CDiagramEntity* entity : list.Entities()) {
        ASSERT_EQ(entity->m_container, &list);
    }
}

} // namespace

// There are 14 fixed edits and 150 random ones, which gives 165 states. Undo walks back from the
// newest state to states[0], then redo walks forward again. The trace names the edit being undone
// during the first 14 steps.
TEST(UndoSharingTest, EveryKindOfEditUndoesAndRedoesExactly) {
    CDiagramEntityList list;
    FillMany(list, kMany);
    const auto states = MakeEdits(list, 150);
    const int last = static_cast<int>(states.size()) - 1;
    for (int step = last - 1; step >= 0; --step) {
        SCOPED_TRACE(step < static_cast<int>(std::size(kEdits)) ? kEdits[step].name : "random");
        list.Undo();
        ExpectState(list, states[static_cast<size_t>(step)]);
    }
    for (int step = 1; step <= last; ++step) {
        SCOPED_TRACE(step);
        list.Undo(true);
        ExpectState(list, states[static_cast<size_t>(step)]);
    }
}

// With a maximum of 5, only the last four edits can be undone. The pending state is stored on the
// first undo, which brings the history up to exactly 5 items. Redo then replays the same four
// steps.
TEST(UndoSharingTest, TrimmedHistoryStillRestoresItsSteps) {
    CDiagramEntityList list;
    FillMany(list, kMany);
    list.SetMaxUndo(5);
    const auto states = MakeEdits(list, 20);
    const size_t last = states.size() - 1;
    for (size_t back = 1; back <= 4; ++back) {
        list.Undo();
        ExpectState(list, states[last - back]);
    }
    EXPECT_FALSE(list.CanUndo());
    EXPECT_EQ(list.GetUndoCount(), 5);
    for (size_t back = 4; back-- > 0;) {
        list.Undo(true);
        ExpectState(list, states[last - back]);
    }
}

// At least four chunks are needed, or "all but one shared" would prove little. Moving entity 1000
// should replace only its own chunk, while entity 999 stays the same object. Moving 1500 to the
// back keeps all but at most three chunks shared, and the count stays 2000.
TEST(UndoSharingTest, SnapshotsShareEveryChunkAnEditDidNotTouch) {
    CDiagramEntityList list;
    FillMany(list, kMany);
    const auto first = list.MakeSnapshot();
    std::set<const CUndoChunk*> firstChunks;
    for (const auto& chunk : first->m_chunks) {
        firstChunks.insert(chunk.get());
    }
    const auto shared = [&firstChunks](const CUndoItem& item) {
        return static_cast<size_t>(std::ranges::count_if(
            item.m_chunks, [&firstChunks](const auto& chunk) { return firstChunks.contains(chunk.get()); }));
    };
    ASSERT_GE(first->m_chunks.size(), 4u);

    list.GetAt(1000)->MoveBy(1.0, 0.0);
    const auto moved = list.MakeSnapshot();
    EXPECT_EQ(shared(*moved), first->m_chunks.size() - 1);
    EXPECT_EQ(moved->GetEntity(999), first->GetEntity(999));
    EXPECT_NE(moved->GetEntity(1000), first->GetEntity(1000));

    // A change of order touches the chunks at both of its ends only.
    list.MoveToBack(list.GetAt(1500));
    const auto reordered = list.MakeSnapshot();
    EXPECT_GE(shared(*reordered), first->m_chunks.size() - 3);
    EXPECT_EQ(reordered->GetCount(), static_cast<size_t>(kMany));

    // Nothing changed: the next snapshot is the same chunks.
    const auto again = list.MakeSnapshot();
    EXPECT_EQ(again->m_chunks, reordered->m_chunks);
    EXPECT_TRUE(list.IsUnchangedSince(*reordered));
    EXPECT_FALSE(list.IsUnchangedSince(*moved));
}

// A batch joins the end of the list as one change: the entities already
// there keep their chunks, and the history undoes and redoes the batch as a
// whole. A batch the list never takes leaves no trace in it.
TEST(UndoSharingTest, ABatchJoinsTheEndAsOneChange) {
    CDiagramEntityList list;
    list.SetMaxUndo(10);
    FillMany(list, kMany);
    list.GetAt(10)->Select(true);
    const auto before = StateOf(list);
    list.Snapshot();
    const auto first = list.MakeSnapshot();

    {
        CEntityBatch dropped(list);
        dropped.Add(std::make_unique<CDiagramEntity>());
    }
    EXPECT_EQ(StateOf(list), before);

    CEntityBatch batch(list);
    for (int i = 0; i < 600; ++i) {
        auto entity = std::make_unique<CDiagramEntity>();
        entity->SetText(QStringLiteral("b%1").arg(i));
        entity->SetRect(i, 500.0, i + 10.0, 510.0);
        batch.Add(std::move(entity));
    }
    list.AddBatch(batch);
    EXPECT_EQ(batch.GetCount(), 0u);
    ASSERT_EQ(list.GetCount(), kMany + 600);
    EXPECT_EQ(list.GetAt(kMany - 1)->GetText(), QStringLiteral("e%1").arg(kMany - 1));
    EXPECT_EQ(list.GetAt(kMany + 599)->GetText(), QStringLiteral("b599"));
    list.GetAt(kMany + 300)->Select(true);
    EXPECT_EQ(list.CountSelected(), 2);
    EXPECT_EQ(list.GetFrontSelected(), list.GetAt(kMany + 300));

    const auto added = list.MakeSnapshot();
    for (size_t c = 0; c < first->m_chunks.size(); ++c) {
        EXPECT_EQ(added->m_chunks[c], first->m_chunks[c]) << c;
    }
    EXPECT_EQ(added->GetCount(), static_cast<size_t>(kMany + 600));
    const auto after = StateOf(list);
    list.Undo();
    ExpectState(list, before);
    list.Undo(true);
    ExpectState(list, after);
}
