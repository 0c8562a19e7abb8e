// One drawing of a control whose text is 20 MB (20 Mi characters of words),
// against its floor in the same iteration: the same control with its kind's
// default text. Each iteration draws both into a box one pixel wider than
// the last, so that neither finds its text in the surface's caches: a first
// drawing is what a huge text costs.
//
// The time reported is the wall time of the huge text's drawing; the
// counters give the medians of the work and of the floor, in processor time
// of the thread (cpu_ms, floor_cpu_ms) and wall time (wall_ms,
// floor_wall_ms) with the ratio of the processor times (cpu_ratio), and the
// memory that each drawing added to the resident size at its peak (peak_mb,
// floor_peak_mb). Run with repetitions and read the median rows:
//
//   build/release/bench/huge_text_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "BenchClock.h"
#include "controls/ControlCatalogue.h"
#include "model/DiagramEntity.h"
#include "platform/PainterDC.h"

#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

constexpr qsizetype kHugeTextLength = qsizetype(20) << 20;

QString HugeText() {
    const QString words = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. ");
    QString text;
    text.reserve(kHugeTextLength);
    while (text.size() + words.size() <= kHugeTextLength) {
        text += words;
    }
    text += words.left(kHugeTextLength - text.size());
    return text;
}

// A field of /proc/self/status in kB, such as "VmRSS:" or "VmHWM:".
double StatusMegabytes(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0.0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0.0;
}

// Lets the peak resident size start again from the current one.
void ResetPeakResidentSize() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly)) {
        clearRefs.write("5");
    }
}

struct Cost {
    double cpu = 0.0;
    double wall = 0.0;
    double peakMegabytes = 0.0;
};

// Memory freed by the drawing before is given back first, so that the peak
// counts only what this drawing adds.
template <class Step> Cost CostOf(const Step& step) {
    malloc_trim(0);
    ResetPeakResidentSize();
    const double residentBefore = StatusMegabytes("VmRSS:");
    const double cpuStart = Seconds(CLOCK_THREAD_CPUTIME_ID);
    const double wallStart = Seconds(CLOCK_MONOTONIC);
    step();
    Cost cost;
    cost.wall = Seconds(CLOCK_MONOTONIC) - wallStart;
    cost.cpu = Seconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    cost.peakMegabytes = std::max(0.0, StatusMegabytes("VmHWM:") - residentBefore);
    return cost;
}

// How much wider than its default the next drawing's box is: never the same
// within a run, repetitions included, since the surface keeps what it drew.
int NextWidening() {
    static int widening = 0;
    return widening++;
}

std::unique_ptr<CDiagramEntity> MakeControl(ControlKindId id) {
    return std::unique_ptr<CDiagramEntity>(ControlCatalogue()[static_cast<size_t>(id)].create());
}

void BM_HugeText(benchmark::State& state) {
    const auto id = static_cast<ControlKindId>(state.range(0));
    const ControlKind& row = ControlCatalogue()[static_cast<size_t>(id)];
    state.SetLabel(row.kindName.toStdString());
    std::unique_ptr<CDiagramEntity> huge = MakeControl(id);
    huge->SetText(HugeText());
    std::unique_ptr<CDiagramEntity> plain = MakeControl(id);

    QImage image(row.defaultSize.cx + 1000, row.defaultSize.cy + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    CPainterDC dc(&image);
    std::vector<double> cpu, wall, peak, floorCpu, floorWall, floorPeak;
    for (auto _ : state) {
        const int right = 10 + row.defaultSize.cx + NextWidening();
        huge->SetRect(10, 10, right, 10 + row.defaultSize.cy);
        plain->SetRect(10, 10, right, 10 + row.defaultSize.cy);
        const Cost work = CostOf([&] { huge->Draw(&dc, 1.0); });
        const Cost floor = CostOf([&] { plain->Draw(&dc, 1.0); });
        state.SetIterationTime(work.wall);
        cpu.push_back(work.cpu);
        wall.push_back(work.wall);
        peak.push_back(work.peakMegabytes);
        floorCpu.push_back(floor.cpu);
        floorWall.push_back(floor.wall);
        floorPeak.push_back(floor.peakMegabytes);
    }
    state.counters["cpu_ms"] = Median(cpu) * 1e3;
    state.counters["wall_ms"] = Median(wall) * 1e3;
    state.counters["peak_mb"] = Median(peak);
    state.counters["floor_cpu_ms"] = Median(floorCpu) * 1e3;
    state.counters["floor_wall_ms"] = Median(floorWall) * 1e3;
    state.counters["floor_peak_mb"] = Median(floorPeak);
    state.counters["cpu_ratio"] = Median(floorCpu) > 0.0 ? Median(cpu) / Median(floorCpu) : 0.0;
}

} // namespace

BENCHMARK(BM_HugeText)
    ->Arg(static_cast<int>(ControlKindId::Button))
    ->ArgName("kind")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
