// Saving and loading mockups of 1,000 to 100,000 controls, each next to a
// baseline in the same program: pugixml parsing the same bytes into a DOM
// (for loading) and pugixml serialising an equivalent DOM (for saving).
//
// Save = the document's storing path without the disk: the mockup XML of the
// container, converted to UTF-8. Load = the reverse: the file's bytes
// converted to UTF-16 and read into an empty container.
//
//   build/bench/bench/format_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// On these virtual machines a first touch of fresh memory costs several
// microseconds a page, and glibc hands freed memory back after every run, so
// large runs measure page faults as much as work. To compare the work alone,
// run with a warm heap:
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4294967296:glibc.malloc.mmap_threshold=4294967296
// The speed of these machines also drifts from minute to minute; add
// --benchmark_enable_random_interleaving=true so that each run and its
// baseline are measured under the same conditions before comparing them.
#include "BenchMockups.h"
#include "controls/ControlCatalogue.h"
#include "document/ByteText.h"
#include "document/MockupFormat.h"
#include "document/WideText.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

// One saved mockup per size, made once and shared by the benchmarks.
struct Fixture {
    std::unique_ptr<CDiagramEntityList> container;
    CByteText bytes;
    pugi::xml_document dom;
};

Fixture& FixtureFor(int controls) {
    static std::map<int, Fixture> fixtures;
    Fixture& fixture = fixtures[controls];
    if (!fixture.container) {
        fixture.container = std::make_unique<CDiagramEntityList>();
        FillMockup(*fixture.container, controls);
        fixture.bytes.FromUtf16(WriteEntitiesXml(*fixture.container, false));
        fixture.dom.load_buffer(fixture.bytes.GetData(), static_cast<size_t>(fixture.bytes.GetLength()));
    }
    return fixture;
}

class StringWriter final : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

void BM_Save(benchmark::State& state) {
    Fixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CByteText bytes;
        bytes.FromUtf16(WriteEntitiesXml(*fixture.container, true));
        benchmark::DoNotOptimize(bytes.GetData());
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.GetLength());
    state.SetComplexityN(state.range(0));
}

void BM_SaveBaseline(benchmark::State& state) {
    Fixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        StringWriter writer;
        fixture.dom.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        benchmark::DoNotOptimize(writer.text.data());
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.GetLength());
    state.SetComplexityN(state.range(0));
}

void BM_Load(benchmark::State& state) {
    Fixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
    CDiagramEntityList container;
    for (auto _ : state) {
        CWideText text;
        text.FromUtf8(fixture.bytes);
        ReadEntitiesXml(container, text.ToString(), true);
        state.PauseTiming();
        if (container.GetCount() != state.range(0)) {
            state.SkipWithError("not every control was read");
        }
        container.RemoveAll();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.GetLength());
    state.SetComplexityN(state.range(0));
}

void BM_LoadBaseline(benchmark::State& state) {
    Fixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document dom;
        const pugi::xml_parse_result result =
            dom.load_buffer(fixture.bytes.GetData(), static_cast<size_t>(fixture.bytes.GetLength()));
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.GetLength());
    state.SetComplexityN(state.range(0));
}

// The machines are shared: with --benchmark_repetitions, the fastest run is
// the one least disturbed by others.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

#define SIZES                                                                                     \
    ->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN) \
        ->ComputeStatistics("min", Fastest)

BENCHMARK(BM_Save) SIZES;
BENCHMARK(BM_SaveBaseline) SIZES;
BENCHMARK(BM_Load) SIZES;
BENCHMARK(BM_LoadBaseline) SIZES;

} // namespace

BENCHMARK_MAIN();
