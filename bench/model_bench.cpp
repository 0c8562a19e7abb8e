// Cost of whole-document snapshots, undo and the entity clipboard against a
// baseline that copies the same number of plain records.
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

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

void BM_RecordCopyBaseline(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CDiagramEntityList list;
    Fill(list, count);
    std::vector<EntityRecord> source;
    for (int i = 0; i < count; ++i) {
        source.push_back(list.GetAt(i)->m_record);
    }
    for (auto _ : state) {
        std::vector<EntityRecord> copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetComplexityN(count);
}

void BM_Snapshot(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CDiagramEntityList list;
    Fill(list, count);
    list.SetMaxUndo(1);
    for (auto _ : state) {
        list.Snapshot();
    }
    state.SetComplexityN(count);
}

void BM_Undo(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CDiagramEntityList list;
    Fill(list, count);
    list.Snapshot();
    list.Undo(); // no longer pending: every further undo is a pure restore
    for (auto _ : state) {
        list.Undo();
    }
    state.SetComplexityN(count);
}

void BM_CopySelectedAndPaste(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CDiagramEntityList source;
    Fill(source, count);
    for (int i = 0; i < count; ++i) {
        source.GetAt(i)->Select(true);
    }
    for (auto _ : state) {
        CDiagramEntityList target;
        target.SetClipboardHandler(source.GetClipboardHandler());
        source.GetClipboardHandler()->CopySelected(&source);
        source.GetClipboardHandler()->Paste(&target);
        benchmark::DoNotOptimize(target.GetCount());
        target.SetClipboardHandler(nullptr);
    }
    state.SetComplexityN(count);
}

} // namespace

BENCHMARK(BM_RecordCopyBaseline)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Snapshot)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Undo)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CopySelectedAndPaste)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
