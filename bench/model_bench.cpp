// Cost of whole-document snapshots, undo and the entity clipboard against a
// floor that copies the same number of plain records; the undo step of one
// edited control and its undo and redo against a plain copy of that
// control's record in the same iteration, as medians of wall and processor
// time; and the memory the undo history holds after many single-control
// edits of a mixed mockup, by resident size and by the allocator's count of
// bytes in use (mmap'ed blocks included).
#include "BenchClock.h"
#include "MixedMockup.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <unistd.h>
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

// Bytes the allocator holds for the program, mmap'ed blocks included.
double AllocatedBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Wall and processor milliseconds of `act`, appended to the two series.
void TimeInto(std::vector<double>& wall, std::vector<double>& cpu, const std::function<void()>& act) {
    const double wallStart = Seconds(CLOCK_MONOTONIC);
    const double cpuStart = Seconds(CLOCK_THREAD_CPUTIME_ID);
    act();
    cpu.push_back((Seconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart) * 1e3);
    wall.push_back((Seconds(CLOCK_MONOTONIC) - wallStart) * 1e3);
}

// Medians of a subject and its floor measured in the same iterations.
struct PairedTimes {
    std::vector<double> wall, cpu, floorWall, floorCpu;

    void Report(benchmark::State& state) const {
        state.counters["wall_ms"] = Median(wall);
        state.counters["cpu_ms"] = Median(cpu);
        state.counters["floor_wall_ms"] = Median(floorWall);
        state.counters["floor_cpu_ms"] = Median(floorCpu);
        state.counters["fastest_wall_ms"] = wall.empty() ? 0.0 : *std::min_element(wall.begin(), wall.end());
    }
};

// The floor of an undo step: a plain copy of the record of the control
// that the edit changed.
void CopyRecord(PairedTimes& times, const CDiagramEntity& entity) {
    TimeInto(times.floorWall, times.floorCpu, [&entity] {
        EntityRecord copy = entity.m_record;
        benchmark::DoNotOptimize(copy);
    });
}

// The undo step an edit of one control of a mixed mockup takes, beside the
// floor, and the bytes of history it adds; the history is unlimited, as by
// default, so nothing is freed meanwhile.
void BM_MixedSnapshot(benchmark::State& state) {
    CDiagramEntityList list;
    FillMixedMockup(list, static_cast<int>(state.range(0)), kMixedPage);
    // The first snapshot copies every control; only the later ones are shared.
    list.Snapshot();
    PairedTimes times;
    std::vector<double> historyBytes;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EditOne(list, step);
        const CDiagramEntity& edited = *list.GetAt((step++ * 7919) % list.GetCount());
        CopyRecord(times, edited);
        const double allocatedBefore = AllocatedBytes();
        state.ResumeTiming();
        TimeInto(times.wall, times.cpu, [&list] { list.Snapshot(); });
        state.PauseTiming();
        historyBytes.push_back(AllocatedBytes() - allocatedBefore);
        state.ResumeTiming();
    }
    times.Report(state);
    state.counters["history_KB"] = Median(historyBytes) / 1024.0;
    state.counters["most_history_KB"] = *std::max_element(historyBytes.begin(), historyBytes.end()) / 1024.0;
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

// Undo of one edited control in a mixed mockup, then its redo, as a user
// steps, each beside the floor.
void BM_MixedUndoRedo(benchmark::State& state) {
    CDiagramEntityList list;
    FillMixedMockup(list, static_cast<int>(state.range(0)), kMixedPage);
    list.Snapshot();
    EditOne(list, 0);
    list.Undo();
    const CDiagramEntity& edited = *list.GetAt(0);
    PairedTimes undo;
    PairedTimes redo;
    for (auto _ : state) {
        CopyRecord(redo, edited);
        TimeInto(redo.wall, redo.cpu, [&list] { list.Undo(true); });
        CopyRecord(undo, edited);
        TimeInto(undo.wall, undo.cpu, [&list] { list.Undo(); });
    }
    undo.Report(state);
    state.counters["redo_wall_ms"] = Median(redo.wall);
    state.counters["redo_cpu_ms"] = Median(redo.cpu);
}

// What 100 single-control edits, each after its undo step, add to the
// process, by resident size and by the allocator's bytes in use; the last
// step is checked to restore exactly.
void BM_MixedHistoryOf100Edits(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double resident = 0.0;
    double allocated = 0.0;
    for (auto _ : state) {
        CDiagramEntityList list;
        FillMixedMockup(list, count, kMixedPage);
        list.Snapshot(); // an opened document's first step copies it whole
        EditOne(list, 100);
        const double residentBefore = ResidentBytes();
        const double allocatedBefore = AllocatedBytes();
        const int lastEdited = (99 * 7919) % count;
        EntityRecord beforeLastEdit;
        for (int step = 0; step < 100; ++step) {
            if (step == 99) {
                beforeLastEdit = list.GetAt(lastEdited)->m_record;
            }
            list.Snapshot();
            EditOne(list, step);
        }
        resident = ResidentBytes() - residentBefore;
        allocated = AllocatedBytes() - allocatedBefore;
        list.Undo();
        if (list.GetCount() != count || list.GetAt(lastEdited)->m_record.left != beforeLastEdit.left) {
            state.SkipWithError("undo did not restore the state before the last edit");
            return;
        }
    }
    state.counters["resident_MB"] = resident / (1024.0 * 1024.0);
    state.counters["allocated_MB"] = allocated / (1024.0 * 1024.0);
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
BENCHMARK(BM_MixedSnapshot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_MixedFirstSnapshot)->Apply(Sizes);
BENCHMARK(BM_MixedUndoRedo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_MixedHistoryOf100Edits)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CopySelectedAndPaste)->Apply(Sizes);

BENCHMARK_MAIN();
