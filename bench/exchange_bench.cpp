// Export Mockup of 100,000 controls: the view's whole command (the mockup XML
// written and placed on the clipboard) next to its baseline, WriteEntitiesXml
// alone, in the same program. The goal: at most 1.5 times the baseline.
//
//   build/bench/bench/exchange_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true
#include "BenchMockups.h"
#include "view/SkelvarView.h"
#include "controls/ControlCatalogue.h"
#include "document/MockupFormat.h"
#include "document/SkelvarDoc.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QApplication>
#include <QClipboard>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kControls = 100000;

// One document with its view, made once. No host: the confirmation dialog is
// not shown, so only the export itself is measured.
struct Fixture {
    CSkelvarDoc document;
    std::unique_ptr<CSkelvarView> view;

    Fixture() {
        document.OnNewDocument();
        FillMockup(*document.GetData(), kControls);
        view = std::make_unique<CSkelvarView>(&document);
        view->OnInitialUpdate();
    }
};

// Made and destroyed by main, while the application object exists.
std::unique_ptr<Fixture> g_fixture;

Fixture& TheFixture() {
    if (!g_fixture) {
        g_fixture = std::make_unique<Fixture>();
    }
    return *g_fixture;
}

void BM_WriteEntitiesXml(benchmark::State& state) {
    CDiagramEntityList& entities = *TheFixture().document.GetData();
    for (auto _ : state) {
        QString text = WriteEntitiesXml(entities, false);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteEntitiesXml)->Unit(benchmark::kMillisecond);

void BM_ExportMockupToClipboard(benchmark::State& state) {
    CSkelvarView& view = *TheFixture().view;
    for (auto _ : state) {
        view.ExportMockupToClipboard();
    }
    QGuiApplication::clipboard()->clear();
}
BENCHMARK(BM_ExportMockupToClipboard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_fixture.reset();
    return 0;
}
