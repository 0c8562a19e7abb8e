// What an autosave of a large mockup costs the UI thread, next to its
// ceiling: one undo snapshot of the same mockup, which every edit on the
// canvas already pays. The UI thread only copies the entities' records
// (BM_AutosaveSnapshot; BM_AutosaveUiThread is the whole of
// CAutosaver::AutosaveNow with its queueing). The mockup text and the file
// are made on the writer thread; BM_AutosaveWriterThread shows, for scale,
// the pause that autosave would cause if it wrote on the UI thread.
//
//   build/bench/bench/autosave_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//       --benchmark_enable_random_interleaving=true   (one command line)
#include "MixedMockup.h"

#include "recovery/Autosaver.h"
#include "recovery/DocumentSnapshot.h"
#include "recovery/RecoveryStore.h"
#include "document/SkelvarDoc.h"
#include "model/DiagramEntityList.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr CSize kPage(4000, 3000);

// One document per size and texts (the arguments: the number of controls
// and MockupTextsOf), made once and shared by the benchmarks.
CSkelvarDoc& DocumentOf(const benchmark::State& state) {
    static std::map<std::pair<long long, long long>, std::unique_ptr<CSkelvarDoc>> documents;
    auto& document = documents[{state.range(0), state.range(1)}];
    if (!document) {
        document = std::make_unique<CSkelvarDoc>();
        FillMixedMockup(*document->GetData(), static_cast<int>(state.range(0)), kPage,
                        MockupTextsOf(state.range(1)));
    }
    document->GetData()->SetModified(true);
    return *document;
}

void BM_UndoSnapshot(benchmark::State& state) {
    CDiagramEntityList& entities = *DocumentOf(state).GetData();
    for (auto _ : state) {
        entities.Snapshot();
        state.PauseTiming();
        entities.ClearUndo();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_AutosaveSnapshot(benchmark::State& state) {
    CDiagramEntityList& entities = *DocumentOf(state).GetData();
    for (auto _ : state) {
        auto snapshot = std::make_unique<CDocumentSnapshot>(entities);
        state.PauseTiming();
        snapshot.reset(); // the writer thread lets it go
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_AutosaveUiThread(benchmark::State& state) {
    QTemporaryDir folder;
    CRecoveryStore store(folder.filePath("recovery"));
    CAutosaver autosaver(DocumentOf(state), store);
    for (auto _ : state) {
        autosaver.AutosaveNow();
        state.PauseTiming();
        autosaver.WaitForWriter();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_AutosaveWriterThread(benchmark::State& state) {
    CDiagramEntityList& entities = *DocumentOf(state).GetData();
    QTemporaryDir folder;
    CRecoveryStore store(folder.filePath("recovery"));
    const int slot = store.NewSlot();
    for (auto _ : state) {
        state.PauseTiming();
        auto snapshot = std::make_shared<CDocumentSnapshot>(entities);
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.WriteLater(slot, std::move(snapshot), QString(), "bench").result());
    }
    state.SetComplexityN(state.range(0));
}

// The machines are shared: with --benchmark_repetitions, the fastest run is
// the one least disturbed by others.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

#define SIZES                                                                                    \
    ->ArgsProduct({{10000, 100000}, {0, 1}})->ArgNames({"controls", "unique_texts"})            \
        ->Unit(benchmark::kMillisecond)                                                          \
        ->ComputeStatistics("min", Fastest)

BENCHMARK(BM_UndoSnapshot) SIZES;
BENCHMARK(BM_AutosaveSnapshot) SIZES;
BENCHMARK(BM_AutosaveUiThread) SIZES;
BENCHMARK(BM_AutosaveWriterThread) SIZES;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
