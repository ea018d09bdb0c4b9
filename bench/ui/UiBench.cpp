// The program as a user meets it, each figure beside what it compares with:
// - process start to the first frame presented, headless (a script of no actions: start, first
//   idle frame, close, exit), beside starting /bin/true in the same run;
// - a key press to its changed frame presented, in the UI driver, beside a frame whose paint
//   does nothing (the cost of the messages and presenting alone);
// - peak RSS of the running program (getrusage of the child), as a counter.
// The program is nerika when the system's entry point is built, else nerika-host-probe (the
// host with a small test program); the device is the real data when NERIKA_REAL_DEVICE is set,
// else a tiny fixture device.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/ui/BenchProcess.h"
#include "bench/ui/KeyPresses.h"
#include "platform/Windows.h"
#include "platform/user/User.h"
#include "tests/support/ProgramDevice.h"
#include "tests/support/UiDriver.h"

namespace {

using namespace wce;

std::string Program() {
    const std::string nerika = std::string(NERIKA_BIN_DIR) + "/nerika";
    return std::filesystem::exists(nerika) ? nerika : std::string(NERIKA_BIN_DIR) + "/nerika-host-probe";
}

// One device and one empty script for every process run.
struct Setup {
    ProgramDevice device;
    std::filesystem::path script;
    bool ready = false;
    std::string error;

    Setup() {
        std::string reason;
        ready = device.CopyReal(reason) || device.BuildTiny(error);
        script = device.HostFolder("bench") / "empty.txt";
        std::ofstream(script) << "# start, come to rest, close\n";
    }
};

Setup& TheSetup() {
    static Setup* setup = new Setup();
    return *setup;
}

void RunProcess(benchmark::State& state, const std::vector<std::string>& arguments) {
    long peak = 0;
    for (auto _ : state) {
        int status = 0;
        long runPeak = 0;
        if (!SpawnMeasured(arguments, status, runPeak) || status != 0) {
            state.SkipWithError(("the run of " + arguments[0] + " failed").c_str());
            return;
        }
        peak = std::max(peak, runPeak);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}

void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    Setup& setup = TheSetup();
    if (!setup.ready) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    RunProcess(state, {Program(), "--device", setup.device.Root().string(), "--script", setup.script.string(),
                       "--shots", setup.device.HostFolder("shots").string()});
}
BENCHMARK(BM_StartToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_StartBinTrue(benchmark::State& state) {
    RunProcess(state, {"/bin/true"});
}
BENCHMARK(BM_StartBinTrue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// A window that fills itself with a colour that changes on every Down key, standing in for the
// grid until the grid lands; painting nothing on a key measures the way there alone.
bool g_paintOnKey = true;
COLORREF g_colour = RGB(255, 255, 255);

LRESULT KeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            HBRUSH brush = CreateSolidBrush(g_colour);
            FillRect(dc, &paint.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_KEYDOWN:
            g_colour = g_colour == RGB(255, 255, 255) ? RGB(0, 0, 128) : RGB(255, 255, 255);
            if (g_paintOnKey) {
                InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

int KeyWindowMain(HINSTANCE instance) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = KeyWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = u"BenchKeyWindow";
    RegisterClass(&windowClass);
    RECT area;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    HWND window = CreateWindowEx(0, u"BenchKeyWindow", u"Keys", WS_VISIBLE, area.left, area.top, area.right - area.left,
                                 area.bottom - area.top, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetFocus(window);
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return 0;
}

void KeyToFrame(benchmark::State& state, bool paint) {
    g_paintOnKey = paint;
    UiDriver ui;
    if (!ui.Start(KeyWindowMain)) {
        state.SkipWithError("the key window did not start");
        return;
    }
    const int before = ui.Session().PresentCount();
    for (auto _ : state) {
        if (!ui.KeyDown(VK_DOWN) || !ui.KeyUp(VK_DOWN)) {
            state.SkipWithError("the key window did not settle");
            break;
        }
    }
    state.counters["frames_per_press"] =
        static_cast<double>(ui.Session().PresentCount() - before) / static_cast<double>(state.iterations());
    ui.Stop();
}

void BM_KeyPressToChangedFrame(benchmark::State& state) {
    KeyToFrame(state, true);
}
BENCHMARK(BM_KeyPressToChangedFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_KeyPressWithoutRepaint(benchmark::State& state) {
    KeyToFrame(state, false);
}
BENCHMARK(BM_KeyPressWithoutRepaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

// The search grid of Nerika itself: Right moves the highlight to the next cell (two cells
// repainted), Left moves it back.
void BM_KeyPressInSearchGrid(benchmark::State& state) {
    Setup& setup = TheSetup();
    UiDriver ui;
    if (!setup.ready || !ui.StartNerika() || !ui.SoftKey1()) {
        state.SkipWithError("Nerika did not start on its grid");
        return;
    }
    PressKeysInTurn(state, ui, VK_RIGHT, VK_LEFT);
}
BENCHMARK(BM_KeyPressInSearchGrid)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
