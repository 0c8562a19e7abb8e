// The palette's 46 pictures, each drawn by its kind's own code, against a
// baseline that only fills and scales images of the same sizes; and one
// refresh of every command's state in the main frame (what follows each
// click, key and command) on mockups of 1,000 to 100,000 controls with none,
// one or all of them selected, against a baseline of one pass over the
// controls asking each whether it is selected.
#include "BenchMockups.h"

#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/PaletteIcon.h"
#include "shell/SkelvarApp.h"
#include "controls/ControlCatalogue.h"
#include "document/SkelvarDoc.h"
#include "view/SkelvarView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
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

// The application with one mockup of the given size open.
struct OpenMockup {
    explicit OpenMockup(int controls) {
        CSkelvarDoc document;
        FillMockup(*document.GetData(), controls);
        const QString path = dir.filePath("mockup.skelvar");
        document.OnSaveDocument(path);
        app.InitInstance({path});
    }
    CDiagramEntityList& Entities() { return *app.Documents().front()->GetData(); }

    QTemporaryDir dir;
    CSkelvarApp app{std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat)};
};

// range(1): 0 selects nothing, 1 the back-most control (the rules that need
// the one selected control must find it), 2 every control.
void BM_CommandStateRefresh(benchmark::State& state) {
    OpenMockup mockup(static_cast<int>(state.range(0)));
    if (state.range(1) == 1) {
        mockup.Entities().GetAt(0)->Select(true);
    } else if (state.range(1) == 2) {
        mockup.app.MainFrame()->ActiveChildFrame()->View()->SelectAll();
    }
    for (auto _ : state) {
        mockup.app.MainFrame()->UpdateCommandStates();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CommandStateRefresh)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}})
    ->ArgNames({"controls", "selected"})
    ->Unit(benchmark::kMillisecond);

void BM_CommandStateRefreshBaseline(benchmark::State& state) {
    OpenMockup mockup(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto selected = mockup.Entities().Entities();
        benchmark::DoNotOptimize(std::ranges::count_if(selected, [](const CDiagramEntity* e) { return e->IsSelected(); }));
    }
}
BENCHMARK(BM_CommandStateRefreshBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
