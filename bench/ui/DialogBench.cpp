// Opening a screen: a dialog from a template with a few controls, made full screen with a menu
// bar, from DialogBoxParam to its first frame presented, then closed with EndDialog; beside the
// same windows made by hand with CreateWindowEx (a popup of the dialog class, the controls and
// the menu bar) and destroyed. Runs in the UI driver on the headless back end.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/shell/Shell.h"
#include "platform/user/User.h"
#include "platform/user/controls/ButtonControl.h"
#include "platform/user/controls/StaticControl.h"
#include "tests/support/UiDriver.h"

namespace {

using namespace wce;

constexpr UINT kOpenDialog = 100;
constexpr UINT kOpenByHand = 101;
constexpr UINT kCloseByHand = 102;
constexpr UINT kMenuBar = 134;  // "OK"

// Positions and sizes are in dialog units; MakeByHand repeats the same controls in pixels, so a
// change here needs its match there. For "Apply", 40 and 72 units became 70 and 117 pixels.
const DialogItemResource kItems[] = {
    {WC_STATIC, u"Kanji grid dimensions", 1043, SS_LEFT | WS_VISIBLE, 0, 4, 4, 120, 10},
    {WC_BUTTON, u"Exact match", 1044, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 4, 18, 100, 12},
    {WC_BUTTON, u"Show romaji", 1045, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 4, 32, 100, 12},
    {WC_STATIC, u"Nerika version 1.0.39205.1", 1035, SS_CENTER | WS_VISIBLE, 0, 4, 48, 120, 20},
    {WC_BUTTON, u"Apply", 1046, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 40, 72, 50, 14},
};
const DialogResource kScreen = {u"Options", WS_POPUP | WS_VISIBLE, 0, nullptr, 0, 0, 0, 130, 100,
                                kItems,     std::size(kItems)};

// Set first thing in BenchEntry, before any window exists, as the later window and menu bar calls
// read it.
HINSTANCE g_instance = nullptr;
// Written by MakeByHand and read by MainProc on kCloseByHand; null until the first opening by
// hand.
HWND g_byHand = nullptr;

// Both ways of opening go through here, so the full-screen sizing and the menu bar cost the same
// on each side of the comparison.
void MakeFullScreenWithBar(HWND window) {
    SHINITDLGINFO init{SHIDIM_FLAGS, window, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&init);
    SHMENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    bar.hwndParent = window;
    bar.nToolBarId = kMenuBar;
    bar.hInstRes = g_instance;
    SHCreateMenuBar(&bar);
}

INT_PTR ScreenProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            MakeFullScreenWithBar(dialog);
            // TRUE leaves the focus to the dialog manager, which gives it to the first tab stop,
            // "Exact match".
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK)
                EndDialog(dialog, IDOK);
            return TRUE;
        default:
            return FALSE;
    }
}

// The same windows without the dialog manager: pixel rectangles worked out once by hand.
void MakeByHand(HWND owner) {
    // Created without WS_VISIBLE, unlike the template, so that it stays hidden until the controls
    // and the bar are in place.
    g_byHand = CreateWindowEx(0, WC_DIALOG, u"Options", WS_POPUP, 0, 26, 240, 268, owner, nullptr, g_instance, nullptr);
    const struct {
        const WCHAR* className;
        const WCHAR* text;
        int id;
        DWORD style;
        RECT rect;
    } controls[] = {
        {WC_STATIC, u"Kanji grid dimensions", 1043, SS_LEFT, {7, 7, 217, 23}},
        {WC_BUTTON, u"Exact match", 1044, BS_AUTOCHECKBOX | WS_TABSTOP, {7, 29, 182, 49}},
        {WC_BUTTON, u"Show romaji", 1045, BS_AUTOCHECKBOX | WS_TABSTOP, {7, 52, 182, 72}},
        {WC_STATIC, u"Nerika version 1.0.39205.1", 1035, SS_CENTER, {7, 78, 217, 110}},
        {WC_BUTTON, u"Apply", 1046, BS_PUSHBUTTON | WS_TABSTOP, {70, 117, 157, 140}},
    };
    // For a child window the menu argument carries the control id, which GetDlgItem looks up
    // below.
    for (const auto& c : controls)
        CreateWindowEx(0, c.className, c.text, c.style | WS_CHILD | WS_VISIBLE, c.rect.left, c.rect.top,
                       c.rect.right - c.rect.left, c.rect.bottom - c.rect.top, g_byHand,
                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)), g_instance, nullptr);
    MakeFullScreenWithBar(g_byHand);
    ShowWindow(g_byHand, SW_SHOW);
    // Puts the focus where the dialog manager would, on the first control with WS_TABSTOP.
    SetFocus(GetDlgItem(g_byHand, 1044));
}

// The two openings differ in control flow: DialogBoxIndirectParam runs its own message loop and
// returns only after EndDialog, while MakeByHand returns at once to the loop in BenchEntry.
LRESULT MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == kOpenDialog)
                DialogBoxIndirectParam(g_instance, &kScreen, window, &ScreenProc, 0);
            else if (LOWORD(wParam) == kOpenByHand)
                MakeByHand(window);
            else if (LOWORD(wParam) == kCloseByHand && g_byHand != nullptr)
                DestroyWindow(g_byHand);
            return 0;
        case WM_DESTROY:
            // Makes GetMessage return 0, which ends the loop in BenchEntry.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

int BenchEntry(HINSTANCE instance) {
    g_instance = instance;
    WNDCLASS info{};
    info.lpfnWndProc = &MainProc;
    // A class background may be a system colour index plus one in place of a real brush handle.
    info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    info.lpszClassName = u"DialogBench";
    RegisterClass(&info);
    CreateWindowEx(0, u"DialogBench", u"Bench", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                   nullptr, nullptr, instance, nullptr);
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return 0;
}

// The driver starts on first use and serves both benchmarks, so its start falls outside the timed
// part. It is never deleted.
UiDriver& Driver() {
    static UiDriver* driver = [] {
        auto* made = new UiDriver();
        made->Start(&BenchEntry);
        return made;
    }();
    return *driver;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Opening is timed from the request to the first frame presented; closing is timed apart.
void Measure(benchmark::State& state, UINT open, bool fromTemplate) {
    UiDriver& ui = Driver();
    // Read while no screen is open, so this is the main window; each round must end with it active
    // again.
    HWND main = ui.ActiveWindow();
    double closing = 0;
    int frames = 0;
    for (auto _ : state) {
        const int presented = ui.Session().PresentCount();
        const auto start = std::chrono::steady_clock::now();
        // Posted, not sent: a sent message would not return until the modal dialog had closed.
        PostMessage(main, WM_COMMAND, open, 0);
        if (!ui.WaitUntilIdle()) {
            state.SkipWithError("did not come to rest");
            return;
        }
        // Only this value enters the reported time, because both benchmarks are registered with
        // UseManualTime.
        state.SetIterationTime(Seconds(start));
        frames += ui.Session().PresentCount() - presented;
        // Without this check a screen that failed to open would count as a very fast one.
        if (ui.ActiveWindow() == main || ui.MenuBar() == std::nullopt) {
            state.SkipWithError("the screen did not open with its menu bar");
            return;
        }
        const auto close = std::chrono::steady_clock::now();
        // The dialog ends through its own ScreenProc, whereas the popup has no procedure of ours
        // and is destroyed by the main window.
        if (fromTemplate)
            PostMessage(ui.ActiveDialog(), WM_COMMAND, IDOK, 0);
        else
            PostMessage(main, WM_COMMAND, kCloseByHand, 0);
        ui.WaitUntilIdle();
        closing += Seconds(close);
        // The next round posts to the main window and compares against it, so a screen left open
        // would spoil its figures.
        if (ui.ActiveWindow() != main) {
            state.SkipWithError("the screen did not close");
            return;
        }
    }
    // Mean per iteration, from seconds to milliseconds: 0.05 s over 10 rounds gives 5.
    state.counters["close_ms"] = closing * 1000.0 / static_cast<double>(state.iterations());
    state.counters["frames_per_open"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

void BM_ScreenFromTemplate(benchmark::State& state) {
    Measure(state, kOpenDialog, true);
}
BENCHMARK(BM_ScreenFromTemplate)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SameWindowsByHand(benchmark::State& state) {
    Measure(state, kOpenByHand, false);
}
// Manual time here too, so that closing stays out of this figure as well.
BENCHMARK(BM_SameWindowsByHand)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
