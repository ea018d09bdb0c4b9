// The word searches as a user meets them, on the real dictionaries (NERIKA_REAL_DEVICE), each
// figure beside what it compares with:
// - Next on the term screen to the results screen's first frame presented, for "water" (300
//   results) and for みず, beside Next to the "No matches found." screen (the screen change and a
//   search without rows to paint);
// - a page of the results scrolled (Page Down / Page Up alternately) to its frame, beside a key
//   the list ignores (Left: the messages and an unchanged frame);
// - a tap on a row to the entry screen's first frame;
// - peak RSS of the real program (getrusage of the child) after ten searches, each to an entry,
//   run as a headless script, beside the same program started and closed with no search.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/ui/BenchProcess.h"
#include "bench/ui/KeyPresses.h"
#include "platform/Windows.h"
#include "tests/support/ProgramDevice.h"
#include "tests/support/UiDriver.h"

namespace {

using namespace wce;

struct RealDevice {
    ProgramDevice device;
    bool ready = false;
    std::string reason;
    RealDevice() { ready = device.CopyReal(reason); }
};

RealDevice& TheDevice() {
    static RealDevice* device = new RealDevice();
    return *device;
}

// The program on its grid, then on the term screen of the type with the term typed.
bool OpenTerm(UiDriver& ui, char typeDigit, const std::string& term) {
    return ui.StartNerika() && ui.SoftKey1() && ui.Key(static_cast<UINT>(typeDigit)) && ui.Type(term);
}

bool SkipUnlessReady(benchmark::State& state) {
    if (!TheDevice().ready) {
        state.SkipWithError(TheDevice().reason.c_str());
        return false;
    }
    return true;
}

// Next from the term screen to the next screen's first frame; Back (untimed) returns to the term.
void NextToFirstFrame(benchmark::State& state, char typeDigit, const std::string& term) {
    if (!SkipUnlessReady(state)) {
        return;
    }
    UiDriver ui;
    if (!OpenTerm(ui, typeDigit, term)) {
        state.SkipWithError("Nerika did not open the term screen");
        return;
    }
    const int before = ui.Session().PresentCount();
    for (auto _ : state) {
        if (!ui.SoftKey1()) {
            state.SkipWithError("Next did not settle");
            break;
        }
        state.PauseTiming();
        const bool back = ui.Back();
        state.ResumeTiming();
        if (!back) {
            state.SkipWithError("Back did not settle");
            break;
        }
    }
    state.counters["frames_per_round"] =
        static_cast<double>(ui.Session().PresentCount() - before) / static_cast<double>(state.iterations());
    ui.Stop();
}

void BM_NextToResultsWater(benchmark::State& state) {
    NextToFirstFrame(state, '1', "water");
}
BENCHMARK(BM_NextToResultsWater)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NextToResultsMizu(benchmark::State& state) {
    NextToFirstFrame(state, '2', "mizu");
}
BENCHMARK(BM_NextToResultsMizu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NextToNoMatches(benchmark::State& state) {
    NextToFirstFrame(state, '1', "xyzzyqq");
}
BENCHMARK(BM_NextToNoMatches)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keys on the results of "water": a page down and back up, or a key that changes nothing.
void KeysOnResults(benchmark::State& state, UINT forth, UINT back) {
    if (!SkipUnlessReady(state)) {
        return;
    }
    UiDriver ui;
    if (!OpenTerm(ui, '1', "water") || !ui.SoftKey1()) {
        state.SkipWithError("Nerika did not show the results");
        return;
    }
    PressKeysInTurn(state, ui, forth, back);
}

void BM_ResultsPageScroll(benchmark::State& state) {
    KeysOnResults(state, VK_NEXT, VK_PRIOR);
}
BENCHMARK(BM_ResultsPageScroll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResultsIgnoredKey(benchmark::State& state) {
    KeysOnResults(state, VK_LEFT, VK_LEFT);
}
BENCHMARK(BM_ResultsIgnoredKey)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tap on the first row to the entry screen's first frame; Back (untimed) to the list.
void BM_TapRowToEntry(benchmark::State& state) {
    if (!SkipUnlessReady(state)) {
        return;
    }
    UiDriver ui;
    if (!OpenTerm(ui, '1', "water") || !ui.SoftKey1()) {
        state.SkipWithError("Nerika did not show the results");
        return;
    }
    // The first row, just under the navigation bar.
    const int x = 60;
    const int y = 26 + 8;
    for (auto _ : state) {
        if (!ui.Tap(x, y)) {
            state.SkipWithError("the tap did not settle");
            break;
        }
        state.PauseTiming();
        const bool back = ui.Back();
        state.ResumeTiming();
        if (!back) {
            state.SkipWithError("Back did not settle");
            break;
        }
    }
    ui.Stop();
}
BENCHMARK(BM_TapRowToEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten searches, English and Japanese in turn, each to its results, the first row's entry and
// New Search back to the grid.
std::string TenSearches() {
    const char* const english[] = {"water", "fire", "tree", "mountain", "river"};
    const char* const japanese[] = {"mizu", "hi", "ki", "yama", "kawa"};
    std::string script = "key F1\n";
    for (int i = 0; i < 5; ++i) {
        script += std::string("key 1\ntype ") + english[i] + "\nkey F1\nkey Return\nkey F1\n";
        script += std::string("key 2\ntype ") + japanese[i] + "\nkey F1\nkey Return\nkey F1\n";
    }
    return script;
}

void PeakRss(benchmark::State& state, const std::string& script) {
    if (!SkipUnlessReady(state)) {
        return;
    }
    ProgramDevice& device = TheDevice().device;
    const std::filesystem::path file = device.HostFolder("bench") / "flow.txt";
    std::ofstream(file) << script;
    long peak = 0;
    for (auto _ : state) {
        int status = 0;
        long runPeak = 0;
        if (!SpawnMeasured({std::string(NERIKA_BIN_DIR) + "/nerika", "--device", device.Root().string(), "--script",
                            file.string(), "--shots", device.HostFolder("shots").string()},
                           status, runPeak) ||
            status != 0) {
            state.SkipWithError("the run of nerika failed");
            return;
        }
        peak = std::max(peak, runPeak);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}

void BM_PeakRssAfterTenSearches(benchmark::State& state) {
    PeakRss(state, TenSearches());
}
BENCHMARK(BM_PeakRssAfterTenSearches)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PeakRssStartAndClose(benchmark::State& state) {
    PeakRss(state, "# start, come to rest, close\n");
}
BENCHMARK(BM_PeakRssStartAndClose)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
