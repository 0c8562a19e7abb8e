// The palette's 46 pictures, each drawn by its kind's own code, against a
// baseline that only fills and scales images of the same sizes; and one
// refresh of every command's state in the main frame (what follows each
// click, key and command) on mockups of 1,000 to 100,000 controls with none,
// one or all of them selected, against a baseline of one pass over the
// controls asking each whether it is selected; and a click on the canvas of
// 100,000 controls with the inspector shown, against the same click with it
// hidden in the same iteration.
#include "BenchClock.h"
#include "BenchMockups.h"

#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/PaletteIcon.h"
#include "shell/SkelvarApp.h"
#include "controls/ControlCatalogue.h"
#include "document/SkelvarDoc.h"
#include "view/SkelvarView.h"

#include <QApplication>
#include <QMouseEvent>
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

// A press and release at a window point of the canvas, and everything they
// start (the command-state refresh, the inspector, the repaint) run to the end.
void ClickAndSettle(QWidget* canvas, QPoint at) {
    const QPointF local(at);
    const QPointF global(canvas->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &release);
    QApplication::processEvents();
}

// Argument 0: a click on empty canvas, nothing selected; 1: a click that
// selects one control. Wall time is reported; processor time and the floor
// (the panel hidden, the window narrower by the panel so that the canvas
// keeps its size and the click repaints as much) are counters.
void BM_ClickWithInspector(benchmark::State& state) {
    OpenMockup mockup(100000);
    CMainFrame& frame = *mockup.app.MainFrame();
    QWidget* canvas = frame.ActiveChildFrame()->View()->viewport();
    const QSize withPanel(1700, 900);
    frame.resize(withPanel);
    frame.show();
    QApplication::processEvents();
    const int canvasWidth = canvas->width();
    frame.ToggleInspector();
    QApplication::processEvents();
    const QSize withoutPanel(withPanel.width() - (canvas->width() - canvasWidth), withPanel.height());
    // Right of every control of the mockup (none reaches x = 1300), or on the first.
    const QPoint at = state.range(0) == 0 ? QPoint(canvasWidth - 20, 40) : QPoint(5, 5);
    const auto arrange = [&frame](bool shown, QSize size) {
        if (frame.IsInspectorShown() != shown) {
            frame.ToggleInspector();
        }
        frame.resize(size);
        QApplication::processEvents(); // the layout settles before the clock starts
    };
    std::vector<double> wall, cpu, floorWall, floorCpu;
    const auto measure = [&](std::vector<double>& wallTimes, std::vector<double>& cpuTimes) {
        const double wallStart = Seconds(CLOCK_MONOTONIC);
        const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        ClickAndSettle(canvas, at);
        cpuTimes.push_back(Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
        wallTimes.push_back(Seconds(CLOCK_MONOTONIC) - wallStart);
    };
    for (auto _ : state) {
        arrange(false, withoutPanel);
        state.counters["floor_canvas_px"] = canvas->width();
        measure(floorWall, floorCpu);
        arrange(true, withPanel);
        state.counters["canvas_px"] = canvas->width();
        measure(wall, cpu);
        state.SetIterationTime(wall.back());
    }
    state.counters["median_ms"] = Median(wall) * 1e3;
    state.counters["cpu_ms"] = Median(cpu) * 1e3;
    state.counters["floor_ms"] = Median(floorWall) * 1e3;
    state.counters["floor_cpu_ms"] = Median(floorCpu) * 1e3;
    state.counters["selected"] = frame.ActiveChildFrame()->View()->GetSelectCount();
}
BENCHMARK(BM_ClickWithInspector)->Arg(0)->Arg(1)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace
