// The list view of search results: 300 owner-drawn rows (headword, reading and glosses drawn
// as text, as the results screen draws its rows) scrolled from the first row to the last by Page
// Down, one frame per page, beside the other way: the same rows painted straight onto a plain
// window that moves its own top row by a page per frame. The list's figure adds what the control
// does per page (the key's notifications, the selection's two changes, the scroll bar, one
// WM_DRAWITEM per row); both repaint the whole page each frame.
//
// The window layer runs on the benchmark's thread over the headless back end; painting is
// synchronous (UpdateWindow), so no message loop is needed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Headless.h"
#include "platform/user/User.h"
#include "platform/user/controls/ListViewControl.h"

namespace {

using namespace wce;

constexpr int kWidth = 240;
constexpr int kHeight = 268;
constexpr int kRows = 300;
constexpr int kRowHeight = 18;
constexpr int kListId = 1011;

struct Row {
    std::u16string headword;
    std::u16string reading;
    std::u16string glosses;
};

const std::vector<Row>& Rows() {
    static const auto* rows = [] {
        auto* made = new std::vector<Row>();
        for (int i = 0; i < kRows; ++i) {
            const std::string n = std::to_string(i);
            const std::string glosses = "/to see " + n + "/to look at/to watch/to observe/";
            made->push_back(Row{u"Word" + std::u16string(n.begin(), n.end()),
                                u"[mi" + std::u16string(n.begin(), n.end()) + u"]",
                                std::u16string(glosses.begin(), glosses.end())});
        }
        return made;
    }();
    return *rows;
}

// One result row: the headword in red (yellow when selected), then the reading and the glosses.
void DrawRow(HDC dc, const RECT& rect, int index, bool selected) {
    const Row& row = Rows()[static_cast<std::size_t>(index)];
    const COLORREF paper = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF ink = GetSysColor(selected ? COLOR_WINDOW : COLOR_WINDOWTEXT);
    SetBkColor(dc, paper);
    ExtTextOut(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkMode(dc, TRANSPARENT);
    int x = rect.left + 2;
    const int y = rect.top + 2;
    SIZE extent{};
    SetTextColor(dc, selected ? RGB(255, 255, 0) : RGB(255, 0, 0));
    ExtTextOut(dc, x, y, ETO_CLIPPED, &rect, row.headword.c_str(), static_cast<UINT>(row.headword.size()), nullptr);
    GetTextExtentPoint32(dc, row.headword.c_str(), static_cast<int>(row.headword.size()), &extent);
    x += extent.cx + 4;
    SetTextColor(dc, ink);
    ExtTextOut(dc, x, y, ETO_CLIPPED, &rect, row.reading.c_str(), static_cast<UINT>(row.reading.size()), nullptr);
    GetTextExtentPoint32(dc, row.reading.c_str(), static_cast<int>(row.reading.size()), &extent);
    x += extent.cx + 4;
    ExtTextOut(dc, x, y, ETO_CLIPPED, &rect, row.glosses.c_str(), static_cast<UINT>(row.glosses.size()), nullptr);
}

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        DrawRow(draw->hDC, draw->rcItem, static_cast<int>(draw->itemData), (draw->itemState & ODS_SELECTED) != 0);
        return TRUE;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// The other way: a window that paints the rows from its top row down, nothing else.
int g_plainTop = 0;

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProc(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    for (int slot = 0; slot * kRowHeight < client.bottom && g_plainTop + slot < kRows; ++slot) {
        const RECT rect{0, slot * kRowHeight, client.right, (slot + 1) * kRowHeight};
        DrawRow(dc, rect, g_plainTop + slot, false);
    }
    EndPaint(window, &paint);
    return 0;
}

struct Screens {
    HWND parent = nullptr;
    HWND list = nullptr;
    HWND plain = nullptr;

    Screens() {
        if (CurrentBackend() == nullptr)
            SetBackend(std::make_unique<HeadlessBackend>(240, 320));
        WNDCLASS parentClass{};
        parentClass.lpfnWndProc = ParentProc;
        parentClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        parentClass.lpszClassName = u"ListViewBenchParent";
        RegisterClass(&parentClass);
        WNDCLASS plainClass{};
        plainClass.lpfnWndProc = PlainProc;
        plainClass.lpszClassName = u"ListViewBenchPlain";
        RegisterClass(&plainClass);
        parent = CreateWindowEx(0, u"ListViewBenchParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                nullptr, nullptr, nullptr);
        list = CreateWindowEx(0, WC_LISTVIEW, u"",
                              WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER |
                                  LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS,
                              0, 0, kWidth, kHeight, parent,
                              reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kListId)), nullptr, nullptr);
        LVCOLUMN column{LVCF_WIDTH, 0, kWidth - GetSystemMetrics(SM_CXVSCROLL), nullptr, 0, 0, 0, 0};
        ListView_InsertColumn(list, 0, &column);
        for (int i = 0; i < kRows; ++i) {
            LVITEM item{LVIF_PARAM, i, 0, 0, 0, nullptr, 0, 0, i, 0};
            ListView_InsertItem(list, &item);
        }
        SetFocus(list);
        UpdateWindow(list);
        plain = CreateWindowEx(0, u"ListViewBenchPlain", u"", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                               nullptr, nullptr);
    }
};

Screens& Shared() {
    static Screens* screens = new Screens();  // kept to the end: windows outlive the benchmarks
    return *screens;
}

// The system's way: Page Down on the focused list until the last row is selected, each key
// repainting the page at once; Home then goes back (not timed).
void BM_ListViewPagesEndToEnd(benchmark::State& state) {
    HWND list = Shared().list;
    ShowWindow(Shared().plain, SW_HIDE);
    ShowWindow(Shared().parent, SW_SHOW);
    std::int64_t frames = 0;
    for (auto _ : state) {
        while (ListView_GetNextItem(list, -1, LVNI_SELECTED) != kRows - 1) {
            SendMessage(list, WM_KEYDOWN, VK_NEXT, 0);
            UpdateWindow(list);
            ++frames;
        }
        state.PauseTiming();
        SendMessage(list, WM_KEYDOWN, VK_HOME, 0);
        UpdateWindow(list);
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The other way: the plain window moves its top row by the same page and repaints.
void BM_PlainWindowPagesEndToEnd(benchmark::State& state) {
    HWND plain = Shared().plain;
    ShowWindow(Shared().parent, SW_HIDE);
    ShowWindow(plain, SW_SHOW);
    const int page = ListView_GetCountPerPage(Shared().list);
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (g_plainTop = 0; g_plainTop < kRows - page;) {
            g_plainTop = std::min(g_plainTop + page - 1, kRows - page);
            InvalidateRect(plain, nullptr, FALSE);
            UpdateWindow(plain);
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ListViewPagesEndToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWindowPagesEndToEnd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
