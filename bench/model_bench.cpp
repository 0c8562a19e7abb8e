// Cost of whole-document snapshots, undo and the entity clipboard against a
// floor that copies the same number of plain records, and the memory the
// undo history holds after many single-control edits of a mixed mockup.
#include "MixedMockup.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

constexpr CSize kMixedPage{19200, 10800};

void Fill(CDiagramEntityList& list, int count) {
    for (int i = 0; i < count; ++i) {
        auto* entity = new CDiagramEntity;
        entity->SetText(QStringLiteral("Item %1").arg(i));
        const double x = (i % 100) * 30.0;
        const double y = (i / 100) * 30.0;
        entity->SetRect(x, y, x + 20.0, y + 20.0);
        entity->SetGroup(i % 7 == 0 ? i / 7 : 0);
        list.Add(entity);
    }
}

std::vector<EntityRecord> Records(const CDiagramEntityList& list) {
    std::vector<EntityRecord> records;
    records.reserve(static_cast<size_t>(list.GetCount()));
    for (const CDiagramEntity* entity : list.Entities()) {
        records.push_back(entity->m_record);
    }
    return records;
}

// One edit of one control, as a nudge by the arrow keys makes it.
void EditOne(CDiagramEntityList& list, int step) {
    CDiagramEntity* entity = list.GetAt((step * 7919) % list.GetCount());
    entity->MoveBy(1.0, 0.0);
}

void BM_RecordCopyBaseline(benchmark::State& state) {
    CDiagramEntityList list;
    Fill(list, static_cast<int>(state.range(0)));
    const std::vector<EntityRecord> source = Records(list);
    for (auto _ : state) {
        std::vector<EntityRecord> copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_MixedRecordCopyBaseline(benchmark::State& state) {
    CDiagramEntityList list;
    FillMixedMockup(list, static_cast<int>(state.range(0)), kMixedPage);
    const std::vector<EntityRecord> source = Records(list);
    for (auto _ : state) {
        std::vector<EntityRecord> copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}

// Times the snapshot of each edit of one control; the edits go untimed.
void TimeSnapshotsOfSingleEdits(benchmark::State& state, CDiagramEntityList& list) {
    int step = 0;
    for (auto _ : state) {
        list.Snapshot();
        state.PauseTiming();
        EditOne(list, step++);
        state.ResumeTiming();
    }
}

void BM_Snapshot(benchmark::State& state) {
    CDiagramEntityList list;
    Fill(list, static_cast<int>(state.range(0)));
    list.SetMaxUndo(2);
    TimeSnapshotsOfSingleEdits(state, list);
}

// The snapshot that an edit of one control of a mixed mockup takes.
void BM_MixedSnapshot(benchmark::State& state) {
    CDiagramEntityList list;
    FillMixedMockup(list, static_cast<int>(state.range(0)), kMixedPage);
    list.SetMaxUndo(2);
    // The first snapshot copies every control; only the later ones are shared.
    list.Snapshot();
    TimeSnapshotsOfSingleEdits(state, list);
}

// The very first snapshot of a freshly opened document copies everything.
void BM_MixedFirstSnapshot(benchmark::State& state) {
    std::unique_ptr<CDiagramEntityList> list;
    for (auto _ : state) {
        state.PauseTiming();
        list = std::make_unique<CDiagramEntityList>(); // the last one goes untimed
        FillMixedMockup(*list, static_cast<int>(state.range(0)), kMixedPage);
        state.ResumeTiming();
        list->Snapshot();
    }
}

void BM_Undo(benchmark::State& state) {
    CDiagramEntityList list;
    Fill(list, static_cast<int>(state.range(0)));
    list.Snapshot();
    list.Undo(); // no longer pending: every further undo is a pure restore
    for (auto _ : state) {
        list.Undo();
    }
}

// Undo of one edited control in a mixed mockup, then redo, as a user steps.
void BM_MixedUndoRedo(benchmark::State& state) {
    CDiagramEntityList list;
    FillMixedMockup(list, static_cast<int>(state.range(0)), kMixedPage);
    list.Snapshot();
    EditOne(list, 0);
    list.Undo();
    for (auto _ : state) {
        list.Undo(true);
        list.Undo();
    }
}

// What the history holds after 100 single-control edits; the last step is
// checked to restore exactly.
void BM_MixedHistoryOf100Edits(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double megabytes = 0.0;
    for (auto _ : state) {
        CDiagramEntityList list;
        FillMixedMockup(list, count, kMixedPage);
        const size_t before = mallinfo2().uordblks;
        std::vector<EntityRecord> beforeLastEdit;
        for (int step = 0; step < 100; ++step) {
            if (step == 99) {
                beforeLastEdit = Records(list);
            }
            list.Snapshot();
            EditOne(list, step);
        }
        megabytes = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        list.Undo();
        const std::vector<EntityRecord> restored = Records(list);
        for (size_t i = 0; i < restored.size(); ++i) {
            if (restored[i].left != beforeLastEdit[i].left || restored[i].text != beforeLastEdit[i].text) {
                state.SkipWithError("undo did not restore the state before the last edit");
                return;
            }
        }
    }
    state.counters["history_MB"] = megabytes;
}

void BM_CopySelectedAndPaste(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CDiagramEntityList source;
    Fill(source, count);
    for (CDiagramEntity* entity : source.Entities()) {
        entity->Select(true);
    }
    for (auto _ : state) {
        CDiagramEntityList target;
        target.SetClipboardHandler(source.GetClipboardHandler());
        source.GetClipboardHandler()->CopySelected(&source);
        source.GetClipboardHandler()->Paste(&target);
        benchmark::DoNotOptimize(target.GetCount());
        target.SetClipboardHandler(nullptr);
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_RecordCopyBaseline)->Apply(Sizes);
BENCHMARK(BM_Snapshot)->Apply(Sizes);
BENCHMARK(BM_Undo)->Apply(Sizes);
BENCHMARK(BM_MixedRecordCopyBaseline)->Apply(Sizes);
BENCHMARK(BM_MixedSnapshot)->Apply(Sizes);
BENCHMARK(BM_MixedFirstSnapshot)->Apply(Sizes);
BENCHMARK(BM_MixedUndoRedo)->Apply(Sizes);
BENCHMARK(BM_MixedHistoryOf100Edits)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CopySelectedAndPaste)->Apply(Sizes);

BENCHMARK_MAIN();
