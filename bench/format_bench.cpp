// Saving and loading mockups of 1,000 to 100,000 controls, each measured
// against its floor in the same iteration, so that both see the same machine.
// Each runs on three mockups (the second argument): mixed kinds with their
// default texts (0), mixed kinds whose texts are all different (1), and
// texts that need escaping (2):
//
// - Save: the document's storing path without the disk (the mockup document
//   serialised into a buffer in memory), against pugixml serialising an
//   equivalent DOM.
// - SaveFile: the document's whole save onto the disk, against pugixml
//   writing the same DOM to a file.
// - Load: a new document loaded from the bytes of that buffer, against
//   pugixml parsing the same bytes into a DOM.
//
// Saving reports the work's processor time (the machines are shared, and
// wall time counts the others' work). Loading reports wall time, with its
// processor time, of every thread, beside it (cpu_ratio), where the goal
// is. The
// counters give the floor's median and the ratio of the medians within the
// run. The load's goal is checked (a run over it counts in over_goal and is
// named on stderr): with unique texts, from 10,000 controls, at most three
// times pugixml's processor time. Run with repetitions and read the median
// rows:
//
//   build/bench/bench/format_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// On these virtual machines a first touch of fresh memory costs several
// microseconds a page, and glibc hands freed memory back after every run, so
// large runs measure page faults as much as work. To compare the work alone,
// run with a warm heap:
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4294967296:glibc.malloc.mmap_threshold=4294967296
#include "BenchClock.h"
#include "BenchGoals.h"
#include "BenchMockups.h"
#include "MixedMockup.h"

#include "document/SkelvarDoc.h"
#include "framework/Archive.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The document's own storing or loading path, on a buffer in memory.
QByteArray Store(CSkelvarDoc& document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(&buffer, CArchive::store);
    document.Serialize(archive);
    return buffer.data();
}

bool Load(CSkelvarDoc& document, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer, CArchive::load);
    document.Serialize(archive);
    return !archive.HasFailed();
}

// One saved mockup per size and texts, made once and shared by the benchmarks.
struct Fixture {
    std::unique_ptr<CSkelvarDoc> document;
    QByteArray bytes;
    pugi::xml_document dom;
};

// The second argument: which texts the mockup's controls carry.
constexpr long long kRepeatedTexts = 0;
constexpr long long kUniqueTexts = 1;
constexpr long long kEscapedTexts = 2;

void FillFor(CDiagramEntityList& container, int controls, long long texts) {
    if (texts == kEscapedTexts) {
        FillMockup(container, controls);
    } else {
        FillMixedMockup(container, controls, CSize(4000, 3000),
                        texts == kRepeatedTexts ? MockupTexts::Repeated : MockupTexts::Unique);
    }
}

Fixture& FixtureFor(const benchmark::State& state) {
    static std::map<std::pair<long long, long long>, Fixture> fixtures;
    Fixture& fixture = fixtures[{state.range(0), state.range(1)}];
    if (!fixture.document) {
        fixture.document = std::make_unique<CSkelvarDoc>();
        FillFor(*fixture.document->GetData(), static_cast<int>(state.range(0)), state.range(1));
        fixture.bytes = Store(*fixture.document);
        fixture.dom.load_buffer(fixture.bytes.constData(), static_cast<size_t>(fixture.bytes.size()));
    }
    return fixture;
}

class StringWriter final : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

double ThreadSeconds() {
    return Seconds(CLOCK_THREAD_CPUTIME_ID);
}

double ProcessSeconds() {
    return Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

double WallSeconds() {
    return Seconds(CLOCK_MONOTONIC);
}

// Processor time (or wall time) of the steps that count, one measurement
// at a time.
class Stopwatch {
public:
    explicit Stopwatch(double (*clock)() = ThreadSeconds) : m_clock(clock) {}
    template <typename Step>
    void Time(Step&& step) {
        const double start = m_clock();
        step();
        m_times.push_back(m_clock() - start);
    }
    void Add(double seconds) { m_times.push_back(seconds); }
    double Last() const { return m_times.back(); }
    double Median() const { return ::Median(m_times); }

private:
    double (*m_clock)();
    std::vector<double> m_times;
};

// Reports the work's time per iteration, and the floor's median and the
// ratio of the two medians as counters.
void Report(benchmark::State& state, const Stopwatch& work, const Stopwatch& floor, qsizetype bytes) {
    state.counters["floor_ms"] = floor.Median() * 1e3;
    state.counters["ratio"] = floor.Median() > 0.0 ? work.Median() / floor.Median() : 0.0;
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_Save(benchmark::State& state) {
    Fixture& fixture = FixtureFor(state);
    Stopwatch work;
    Stopwatch floor;
    for (auto _ : state) {
        work.Time([&] { benchmark::DoNotOptimize(Store(*fixture.document).constData()); });
        state.SetIterationTime(work.Last());
        floor.Time([&] {
            StringWriter writer;
            fixture.dom.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
            benchmark::DoNotOptimize(writer.text.data());
        });
    }
    Report(state, work, floor, fixture.bytes.size());
}

// The whole save onto the disk: serialising, the checked writes, the sync
// of the file and of its folder, and the rename; against pugixml writing
// the same DOM to a file with no check and no sync. Wall time, because the
// sync waits for the disk rather than the processor; the processor time's
// ratio is printed beside it.
void BM_SaveFile(benchmark::State& state) {
    Fixture& fixture = FixtureFor(state);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("mockup.skelvar"));
    const std::string floorPath = folder.filePath(QStringLiteral("floor.xml")).toStdString();
    Stopwatch work(WallSeconds);
    Stopwatch floor(WallSeconds);
    Stopwatch workProcessor;
    Stopwatch floorProcessor;
    for (auto _ : state) {
        workProcessor.Time([&] {
            work.Time([&] {
                if (!fixture.document->OnSaveDocument(path)) {
                    state.SkipWithError("the save failed");
                }
            });
        });
        state.SetIterationTime(work.Last());
        floorProcessor.Time([&] {
            floor.Time([&] {
                fixture.dom.save_file(floorPath.c_str(), "", pugi::format_raw | pugi::format_no_declaration,
                                      pugi::encoding_utf8);
            });
        });
    }
    Report(state, work, floor, fixture.bytes.size());
    state.counters["cpu_ratio"] =
        floorProcessor.Median() > 0.0 ? workProcessor.Median() / floorProcessor.Median() : 0.0;
}

// Reading a mockup may cost at most this many times parsing it.
constexpr double kLoadCpuGoal = 3.0;

void BM_Load(benchmark::State& state) {
    Fixture& fixture = FixtureFor(state);
    Stopwatch work(WallSeconds);
    Stopwatch floor(WallSeconds);
    Stopwatch workProcessor;
    Stopwatch floorProcessor;
    for (auto _ : state) {
        // Making and closing the document are not part of the load.
        std::optional<CSkelvarDoc> document(std::in_place);
        // Processor time counts every thread of the process.
        const double processorStart = ProcessSeconds();
        work.Time([&] {
            if (!Load(*document, fixture.bytes) || document->GetData()->GetCount() != state.range(0)) {
                state.SkipWithError("not every control was read");
            }
        });
        workProcessor.Add(ProcessSeconds() - processorStart);
        state.SetIterationTime(work.Last());
        document.reset();
        const double floorStart = ProcessSeconds();
        floor.Time([&] {
            pugi::xml_document dom;
            const pugi::xml_parse_result result =
                dom.load_buffer(fixture.bytes.constData(), static_cast<size_t>(fixture.bytes.size()));
            benchmark::DoNotOptimize(result.status);
        });
        floorProcessor.Add(ProcessSeconds() - floorStart);
    }
    Report(state, work, floor, fixture.bytes.size());
    state.counters["cpu_ms"] = workProcessor.Median() * 1e3;
    state.counters["floor_cpu_ms"] = floorProcessor.Median() * 1e3;
    state.counters["cpu_ratio"] =
        floorProcessor.Median() > 0.0 ? workProcessor.Median() / floorProcessor.Median() : 0.0;
    if (state.range(1) == kUniqueTexts && state.range(0) >= 10000) {
        CheckGoal(state, "Load/" + std::to_string(state.range(0)) + " unique texts cpu_ratio",
                  state.counters["cpu_ratio"], kLoadCpuGoal);
    }
}

#define SIZES \
    ->ArgsProduct({{1000, 10000, 100000}, {kRepeatedTexts, kUniqueTexts, kEscapedTexts}})->ArgNames({"controls", "texts"}) \
        ->Unit(benchmark::kMillisecond)->UseManualTime()

BENCHMARK(BM_Save) SIZES;
BENCHMARK(BM_SaveFile) SIZES;
BENCHMARK(BM_Load) SIZES;

} // namespace

BENCHMARK_MAIN();
