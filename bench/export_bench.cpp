// Vector exports: a mockup of 10,000 controls of every kind written as a PDF
// page and as an SVG drawing, each against the PNG snapshot of the same
// mockup exported in the same iteration. Both mockups of MixedMockup run:
// every kind's default text, and texts that are all different.
//
// The goals, checked (a run over one counts it in over_goal and names it on
// stderr): the PDF costs at most 1.5 times the PNG's processor time and its
// file is at most twice the PNG's size; the SVG costs at most twice the
// PNG's processor time and its file is at most 10 MB. The PNG draws and
// encodes on every core, the vector formats on one, so processor time of
// the whole process is the measure (cpu_ratio) and wall time stands beside
// it (ratio). Run with repetitions and read the median rows:
//
//   build/release/bench/export_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "BenchClock.h"
#include "BenchGoals.h"
#include "MixedMockup.h"

#include "export/SnapshotExport.h"
#include "model/DiagramEntityList.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kControls = 10000;
const CSize kPage(4000, 4000);

struct VectorGoal {
    SnapshotFormat format;
    const char* name;
    double cpuRatio; // of the PNG's processor time
    double sizeRatio; // of the PNG's size; 0 when only the size in bytes counts
    double megabytes; // 0 when only the ratio counts
};

const VectorGoal kPdfGoal{SnapshotFormat::Pdf, "pdf", 1.5, 2.0, 0.0};
const VectorGoal kSvgGoal{SnapshotFormat::Svg, "svg", 2.0, 0.0, 10.0};

struct Timing {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// Exports the container and records the time it took; false when it failed.
bool TimedExport(CDiagramEntityList& container, const QString& path, SnapshotFormat format, Timing& timing) {
    const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wallStart = Seconds(CLOCK_MONOTONIC);
    const bool written = ExportSnapshot(container, path, format);
    timing.wall.push_back(Seconds(CLOCK_MONOTONIC) - wallStart);
    timing.cpu.push_back(Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
    return written;
}

double Ratio(double value, double floor) {
    return floor > 0.0 ? value / floor : 0.0;
}

// Arguments: the texts (MockupTextsOf).
void BM_VectorExport(benchmark::State& state, const VectorGoal& goal) {
    const MockupTexts texts = MockupTextsOf(state.range(0));
    CDiagramEntityList container;
    FillMixedMockup(container, kControls, kPage, texts);
    QTemporaryDir folder;
    const QString pngPath = folder.filePath(QStringLiteral("m.png"));
    const QString path = folder.filePath(QStringLiteral("m.") + SnapshotExtension(goal.format));
    Timing png;
    Timing work;
    for (auto _ : state) {
        if (!TimedExport(container, path, goal.format, work) ||
            !TimedExport(container, pngPath, SnapshotFormat::Png, png)) {
            state.SkipWithError("the export failed");
            return;
        }
        state.SetIterationTime(work.wall.back());
    }
    const double bytes = static_cast<double>(QFileInfo(path).size());
    const double pngBytes = static_cast<double>(QFileInfo(pngPath).size());
    state.counters["cpu_ms"] = Median(work.cpu) * 1e3;
    state.counters["png_ms"] = Median(png.wall) * 1e3;
    state.counters["png_cpu_ms"] = Median(png.cpu) * 1e3;
    state.counters["ratio"] = Ratio(Median(work.wall), Median(png.wall));
    state.counters["cpu_ratio"] = Ratio(Median(work.cpu), Median(png.cpu));
    state.counters["mb"] = bytes / 1e6;
    state.counters["png_mb"] = pngBytes / 1e6;
    state.counters["size_ratio"] = Ratio(bytes, pngBytes);

    const std::string run = std::string(goal.name) + " " + MockupTextsLabel(texts);
    CheckGoal(state, run + " cpu_ratio", state.counters["cpu_ratio"], goal.cpuRatio);
    if (goal.sizeRatio > 0.0) {
        CheckGoal(state, run + " size_ratio", state.counters["size_ratio"], goal.sizeRatio);
    }
    if (goal.megabytes > 0.0) {
        CheckGoal(state, run + " mb", state.counters["mb"], goal.megabytes);
    }
}

// Both formats run on the repeated-text and the unique-text mockup.
void BothMockups(benchmark::internal::Benchmark* run) {
    run->Arg(0)->Arg(1)->ArgName("unique_texts")->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_CAPTURE(BM_VectorExport, pdf, kPdfGoal)->Apply(BothMockups);
BENCHMARK_CAPTURE(BM_VectorExport, svg, kSvgGoal)->Apply(BothMockups);
