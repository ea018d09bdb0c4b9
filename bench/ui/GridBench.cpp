// The kanji grid's drawing: a full repaint of a 6 x 6 grid of kanji cells drawn with the 24-pixel
// font, and a key press that moves the selection (the grid repaints the two cells at once), each
// beside a plain fill of the same pixels, the least any repaint can cost.
//
// The font is the one scripts/build-data installed in NERIKA_REAL_DEVICE; without it the
// benchmarks say so and do nothing. The window layer runs on the benchmark's thread over the
// headless back end; painting is synchronous (UpdateWindow), so no message loop is needed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gridmenu/CGridMenuScrollable.h"
#include "gridmenu/CJpnGridMenuItem.h"
#include "platform/backend/Headless.h"
#include "platform/user/User.h"
#include "render/CHBFBitmapFont.h"

bool UseRealDeviceFont();  // GridBenchDevice.cpp

namespace {

using namespace wce;

constexpr int kWidth = 240;
constexpr int kHeight = 268;
constexpr int kColumns = 6;
constexpr int kRows = 6;
constexpr int kCells = 2 * kColumns * kRows;
const WCHAR* const kFontPath = u"\\Program Files\\Nerika\\newknj24.hbf";

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// The grid on a full-screen window, the way the kanji list screen shows it.
class KanjiGrid {
public:
    KanjiGrid() {
        if (!UseRealDeviceFont())
            return;
        if (CurrentBackend() == nullptr)
            SetBackend(std::make_unique<HeadlessBackend>(240, 320));
        m_font = std::make_unique<CHBFBitmapFont>(kFontPath);
        if (!m_font->IsOpen())
            return;
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = ParentProc;
        windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        windowClass.lpszClassName = u"GridBenchParent";
        RegisterClass(&windowClass);
        m_parent = CreateWindowEx(0, u"GridBenchParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                                  nullptr, nullptr);
        // The first kanji of JIS row 16 onwards, each cell a different glyph.
        for (int i = 0; i < kCells; ++i)
            m_codes.push_back(static_cast<WORD>(0x3021 + (i / 94) * 0x100 + i % 94));
        for (int i = 0; i < kCells; ++i) {
            auto cell = std::make_unique<CJpnGridMenuItem>();
            cell->Init(nullptr, 0, &m_codes[i], m_font.get(), i + 1);
            cell->SetItemColors(RGB(0, 0, 0), RGB(255, 255, 255));
            cell->SetNumberFormat(0);
            cell->SetShowNumber(true);
            m_array.push_back(cell.get());
            m_cells.push_back(std::move(cell));
        }
        m_grid = std::make_unique<CGridMenuScrollable>(kColumns, kRows);
        if (!m_grid->Create(0, 0, kWidth, kHeight, m_parent, nullptr, u"GRIDMENUSCROLLABLE"))
            return;
        m_grid->SetItems(m_array.data(), kCells);
        m_grid->ScrollToTop();
        UpdateWindow(m_grid->GetHandle());
        m_ready = true;
    }
    ~KanjiGrid() {
        m_grid.reset();
        if (m_parent != nullptr)
            DestroyWindow(m_parent);
    }

    bool Ready() const { return m_ready; }
    HWND Window() const { return m_grid->GetHandle(); }
    CGridMenuScrollable& Grid() { return *m_grid; }
    const RECT& CellRect(int index) const { return m_array[index - 1]->GetRect(); }

private:
    bool m_ready = false;
    HWND m_parent = nullptr;
    std::unique_ptr<CHBFBitmapFont> m_font;
    std::vector<WORD> m_codes;
    std::vector<std::unique_ptr<CGridMenuItem>> m_cells;
    std::vector<CGridMenuItem*> m_array;
    std::unique_ptr<CGridMenuScrollable> m_grid;
};

KanjiGrid& Shared() {
    static KanjiGrid* grid = new KanjiGrid();  // kept to the end: windows outlive the benchmarks
    return *grid;
}

bool SkipWithoutFont(benchmark::State& state) {
    if (Shared().Ready())
        return false;
    state.SkipWithError("NERIKA_REAL_DEVICE has no newknj24.hbf (run scripts/build-data)");
    return true;
}

// The system's way: the grid repaints every cell of the page (36 kanji read and drawn).
void BM_KanjiGridFullRepaint(benchmark::State& state) {
    if (SkipWithoutFont(state))
        return;
    HWND window = Shared().Window();
    for (auto _ : state) {
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}

// The other way: the same area filled with one colour.
void BM_PlainFillOfTheGridArea(benchmark::State& state) {
    if (SkipWithoutFont(state))
        return;
    HWND window = Shared().Window();
    UniqueBrush brush(CreateSolidBrush(RGB(0, 0, 0)));
    const RECT area{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        HDC dc = GetDC(window);
        FillRect(dc, &area, brush.get());
        ReleaseDC(window, dc);
    }
}

// The system's way: Right moves the selection; the grid repaints the old and the new cell at
// once, before the key's handler returns. Left and Right alternate so the grid stays on its page.
void BM_KeyPressRepaintsTwoCells(benchmark::State& state) {
    if (SkipWithoutFont(state))
        return;
    HWND window = Shared().Window();
    bool right = true;
    for (auto _ : state) {
        SendMessage(window, WM_KEYDOWN, right ? VK_RIGHT : VK_LEFT, 1);
        SendMessage(window, WM_KEYUP, right ? VK_RIGHT : VK_LEFT, 1);
        right = !right;
    }
}

// The other way: the two cells' areas filled with one colour each.
void BM_PlainFillOfTwoCells(benchmark::State& state) {
    if (SkipWithoutFont(state))
        return;
    HWND window = Shared().Window();
    UniqueBrush face(CreateSolidBrush(RGB(0, 0, 0)));
    UniqueBrush label(CreateSolidBrush(RGB(255, 255, 255)));
    const RECT first = Shared().CellRect(1);
    const RECT second = Shared().CellRect(2);
    for (auto _ : state) {
        HDC dc = GetDC(window);
        FillRect(dc, &first, face.get());
        FillRect(dc, &second, label.get());
        ReleaseDC(window, dc);
    }
}

BENCHMARK(BM_KanjiGridFullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFillOfTheGridArea)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyPressRepaintsTwoCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFillOfTwoCells)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
