// Export costs: a mockup of 10,000 controls of every kind written as a PDF
// page and as an SVG drawing, against its PNG snapshot as the floor. The
// vector formats may cost at most three times the snapshot. The PNG
// snapshot draws and encodes on every core, so the times are wall-clock.
#include "export/SnapshotExport.h"
#include "controls/ControlCatalogue.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kControls = 10000;
constexpr int kPageSide = 4000;

// Every kind in turn, at its default size, scattered over the page.
void Scatter(CDiagramEntityList& container) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> x(0, kPageSide - 300);
    std::uniform_int_distribution<int> y(0, kPageSide - 160);
    const auto& kinds = ControlCatalogue();
    for (int i = 0; i < kControls; ++i) {
        const ControlKind& kind = kinds[static_cast<size_t>(i) % kinds.size()];
        CDiagramEntity* control = kind.create();
        const int left = x(random);
        const int top = y(random);
        control->SetRect(left, top, left + kind.defaultSize.cx, top + kind.defaultSize.cy);
        container.Add(control);
    }
}

void BM_Export(benchmark::State& state, SnapshotFormat format) {
    CDiagramEntityList container;
    Scatter(container);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.") + SnapshotExtension(format));
    for (auto _ : state) {
        if (!ExportSnapshot(container, path, format)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_Export, png_floor, SnapshotFormat::Png)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, pdf, SnapshotFormat::Pdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, svg, SnapshotFormat::Svg)->Unit(benchmark::kMillisecond)->UseRealTime();
