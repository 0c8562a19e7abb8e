// The palette's 46 pictures, each drawn by its kind's own code, against a
// baseline that only fills and scales images of the same sizes.
#include "app/PaletteIcon.h"
#include "controls/ControlCatalogue.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_PaletteIcons(benchmark::State& state) {
    for (auto _ : state) {
        for (const ControlKind& kind : ControlCatalogue()) {
            benchmark::DoNotOptimize(RenderPaletteIcon(kind));
        }
    }
}
BENCHMARK(BM_PaletteIcons)->Unit(benchmark::kMillisecond);

void BM_PaletteIconsBaseline(benchmark::State& state) {
    for (auto _ : state) {
        for (const ControlKind& kind : ControlCatalogue()) {
            QImage picture(kind.defaultSize.cx + 1, kind.defaultSize.cy + 1, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            benchmark::DoNotOptimize(
                picture.scaled(kPaletteIconSize, kPaletteIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
}
BENCHMARK(BM_PaletteIconsBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
