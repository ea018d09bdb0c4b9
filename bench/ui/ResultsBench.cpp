// The word results screen on the headless back end through the UI driver: 300 results from
// "water" to the screen's first frame presented; a page of scrolling per frame with the row
// image cache, beside the same scrolling with the cache emptied before every frame (every row
// read and drawn glyph by glyph); a tap on a row to the entry screen's first frame. Real data
// when NERIKA_REAL_DEVICE is set, otherwise a generated dictionary of 300 "water" entries.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "core/DataFiles.h"
#include "core/SearchFolders.h"
#include "core/Settings.h"
#include "platform/Windows.h"
#include "platform/user/controls/ListViewControl.h"
#include "render/CHBFBitmapFont.h"
#include "render/CJpnTextDlg.h"
#include "resources/ResourceIds.h"
#include "resources/ResultsResourceIds.h"
#include "tests/support/ProgramDevice.h"
#include "tests/support/UiDriver.h"
#include "words/CRowImageCache.h"
#include "words/CSearchResultsJpn.h"
#include "words/DicList.h"
#include "words/EntryRow.h"
#include "words/SearchRun.h"
#include "words/WordDisplay.h"

namespace {

using namespace wce;

constexpr UINT kOpenResults = 100;

SearchRunResults g_outcome;
CRowImageCache* g_cache = nullptr;

LRESULT MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kOpenResults) {
        int count = g_outcome.count;
        ShowWordResults(g_outcome.results, count, kWordDisplayParts);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

int BenchEntry(HINSTANCE instance) {
    LoadSettings();
    BuildSearchFolders();
    WCHAR fontPath[MAX_PATH];
    if (!LoadDicList() || !GetFontFilePath(false, fontPath, MAX_PATH)) {
        return 1;
    }
    CHBFBitmapFont font(fontPath);
    CJpnTextDlg text(&font);
    CRowImageCache cache;
    CSearchResultsJpn screen(&font, cache);
    g_cache = &cache;
    char term[] = "water";
    RunSearch(term, kEnglishSearchKind, 0, SearchRunDics::Enabled, g_outcome);
    WNDCLASS info{};
    info.lpfnWndProc = &MainProc;
    info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    info.lpszClassName = u"ResultsBench";
    RegisterClass(&info);
    HWND main = CreateWindowEx(0, u"ResultsBench", u"Bench", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    SetWordDisplay({main, instance, &screen, &text, {}});
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    SetWordDisplay({});
    g_cache = nullptr;
    g_dicList.Clear();
    return 0;
}

std::string GeneratedEdict() {
    std::string edict;
    const char* const heads[] = {"水道", "水着", "水曜", "水泳", "水面", "水色"};
    for (int i = 0; i < 320; ++i) {
        edict += std::string(heads[i % 6]) + " [すいどう] /(n) water number " + std::to_string(i + 1) +
                 "/water supply/waterworks/aqueduct/";
        edict += "\n";
    }
    return edict;
}

struct Bench {
    ProgramDevice device;
    UiDriver ui;
    HWND main = nullptr;
    bool ready = false;

    Bench() {
        std::string reason;
        if (!device.CopyReal(reason)) {
            std::string error;
            if (!device.BuildTiny(error) || !device.AddDictionary("water", GeneratedEdict(), error)) {
                return;
            }
        }
        ready = ui.Start(&BenchEntry);
        main = ui.ActiveWindow();
    }
};

Bench& Shared() {
    static Bench* bench = new Bench();  // kept to the end: the program outlives the benchmarks
    return *bench;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

bool OpenResults(Bench& bench) {
    PostMessage(bench.main, WM_COMMAND, kOpenResults, 0);
    return bench.ui.WaitUntilIdle() && bench.ui.NavigationBar().text == u"Search Results";
}

void CloseResults(Bench& bench) {
    PostMessage(bench.ui.ActiveDialog(), WM_COMMAND, IDM_BACK, 0);
    bench.ui.WaitUntilIdle();
}

// Next on the term (here: the flow's call) to the results screen's first frame; the row cache
// emptied first, as after another search.
void BM_ResultsFirstFrame(benchmark::State& state) {
    Bench& bench = Shared();
    if (!bench.ready) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) {
        g_cache->Clear();
        const auto start = std::chrono::steady_clock::now();
        if (!OpenResults(bench)) {
            state.SkipWithError("the results screen did not open");
            return;
        }
        state.SetIterationTime(Seconds(start));
        CloseResults(bench);
    }
    state.counters["results"] = g_outcome.count;
}
BENCHMARK(BM_ResultsFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

// Page Down from the first row to the last, one frame per key; per frame.
void PageThrough(benchmark::State& state, bool emptyCacheEachFrame) {
    Bench& bench = Shared();
    if (!bench.ready || !OpenResults(bench)) {
        state.SkipWithError("the results screen did not open");
        return;
    }
    HWND list = GetDlgItem(bench.ui.ActiveDialog(), IDC_RESULTS_LIST);
    const int last = ListView_GetItemCount(list) - 1;
    double seconds = 0;
    double totalSeconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        bench.ui.Key(VK_HOME);
        // Once through to fill the cache as a user's first pass does; the timed pass goes back up.
        while (ListView_GetNextItem(list, -1, LVNI_SELECTED) != last) {
            if (emptyCacheEachFrame) {
                g_cache->Clear();
            }
            const auto start = std::chrono::steady_clock::now();
            bench.ui.Key(VK_NEXT);
            seconds += Seconds(start);
            ++frames;
        }
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        seconds = 0;
    }
    state.counters["frame_ms"] = totalSeconds * 1000.0 / static_cast<double>(frames > 0 ? frames : 1);
    CloseResults(bench);
}

void BM_ResultsPageScrollWithRowCache(benchmark::State& state) {
    PageThrough(state, false);
}
BENCHMARK(BM_ResultsPageScrollWithRowCache)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ResultsPageScrollEveryRowRedrawn(benchmark::State& state) {
    PageThrough(state, true);
}
BENCHMARK(BM_ResultsPageScrollEveryRowRedrawn)->Unit(benchmark::kMillisecond)->UseManualTime();

// A tap on the third row to the entry screen's first frame; Back to the list (not timed).
void BM_TapRowToEntryFirstFrame(benchmark::State& state) {
    Bench& bench = Shared();
    if (!bench.ready || !OpenResults(bench)) {
        state.SkipWithError("the results screen did not open");
        return;
    }
    HWND list = GetDlgItem(bench.ui.ActiveDialog(), IDC_RESULTS_LIST);
    for (auto _ : state) {
        RECT row{};
        ListView_GetItemRect(list, 2, &row, LVIR_BOUNDS);
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&row), 2);
        const auto start = std::chrono::steady_clock::now();
        bench.ui.Tap(row.left + 60, (row.top + row.bottom) / 2);  // rows run wider than the screen
        state.SetIterationTime(Seconds(start));
        if (bench.ui.NavigationBar().text != u"Nerika") {
            const std::u16string title = bench.ui.NavigationBar().text;
            state.SkipWithError(("the entry did not open: " + std::string(title.begin(), title.end())).c_str());
            return;
        }
        bench.ui.Back();
        list = GetDlgItem(bench.ui.ActiveDialog(), IDC_RESULTS_LIST);
    }
    CloseResults(bench);
}
BENCHMARK(BM_TapRowToEntryFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
