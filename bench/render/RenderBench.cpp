// Drawing Japanese text: glyphs per second with DrawChar from the real 16-pixel font, and a whole
// 2 KB entry text laid out and drawn on the 240 x 268 dialog area. Each is set beside the obvious
// other way: glyphs kept in memory instead of read per character, and the platform's own word-
// wrapping DrawText of a text of the same length.
//
// The font is the one scripts/build-data installed in NERIKA_REAL_DEVICE; without it the
// benchmark builds one from xfonts-base's jiskan16 into a temporary device root.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kanji/format/JisKanji.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/system/System.h"
#include "render/CEUCTextBlitter.h"
#include "render/CHBFBitmapFont.h"
#include "tools/host/TemporaryFolder.h"
#include "tools/nerika-mkfont/MakeFont.h"

namespace {

// The drawing area in pixels, used for the surface, the glyph grid and the layout rectangle alike.
constexpr int kWidth = 240;
constexpr int kHeight = 268;
const wce::WCHAR* const kFontPath = u"\\Program Files\\Nerika\\newknj16.hbf";

// Chooses the device root that holds the font, building one when needed; empty on failure.
std::filesystem::path FontDevice() {
    // A device root made for the run, removed at exit.
    static std::optional<host::TemporaryFolder> built;
    // Runs once and keeps its answer, also the empty path of a failure, so later benchmarks
    // neither build the font again nor repeat the error. The temporary folder sits in a static of
    // its own because the font has to stay on disk for all the benchmarks that open it.
    static const std::filesystem::path root = [] {
        const char* real = std::getenv("NERIKA_REAL_DEVICE");
        if (real != nullptr &&
            std::filesystem::exists(std::filesystem::path(real) / "Program Files/Nerika/newknj16.hbf")) {
            return std::filesystem::path(real);
        }
        if (!built.emplace("nerika-render-bench").IsMade()) {
            std::cerr << built->Error() << "\n";
            return std::filesystem::path();
        }
        std::filesystem::create_directories(built->Path() / "Program Files/Nerika");
        std::ostringstream log;
        // MakeFont returns 0 on success. Its log is collected and printed only when it fails.
        if (MakeFont("/usr/share/fonts/X11/misc/jiskan16.pcf.gz", built->Path() / "Program Files/Nerika/newknj16.hbf",
                     log) != 0) {
            std::cerr << log.str();
            return std::filesystem::path();
        }
        return built->Path();
    }();
    return root;
}

// A 240 x 268 32-bit surface selected into a memory DC.
class Surface {
public:
    Surface() : m_dc(wce::CreateCompatibleDC(nullptr)) {
        wce::BITMAPINFO info{};
        // The negative height makes the bitmap top-down, with row 0 at the top of the picture.
        info.bmiHeader = {sizeof(wce::BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, wce::BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        m_bitmap.reset(wce::CreateDIBSection(m_dc.get(), &info, wce::DIB_RGB_COLORS, &bits, nullptr, 0));
        // Keeps the bitmap the DC had before, which the destructor needs.
        m_previous = wce::SelectObject(m_dc.get(), static_cast<wce::HGDIOBJ>(m_bitmap.get()));
    }
    // GDI does not allow a bitmap to be deleted while it is selected in a DC. This body runs
    // before the members are destroyed, and m_bitmap goes before m_dc because it is declared after
    // it, so the bitmap is free by then.
    ~Surface() { wce::SelectObject(m_dc.get(), m_previous); }
    wce::HDC Dc() const { return m_dc.get(); }

private:
    wce::UniqueDC m_dc;
    wce::UniqueBitmap m_bitmap;
    wce::HGDIOBJ m_previous = nullptr;
};

// Returns null after marking the state as skipped, so a caller only has to return. The root is set
// before the font is opened because kFontPath is a device path.
std::unique_ptr<CHBFBitmapFont> OpenFont(benchmark::State& state) {
    const std::filesystem::path root = FontDevice();
    if (root.empty()) {
        state.SkipWithError("no 16-pixel font: set NERIKA_REAL_DEVICE or install xfonts-base");
        return nullptr;
    }
    wce::device::SetRoot(root);
    auto font = std::make_unique<CHBFBitmapFont>(kFontPath);
    if (!font->IsOpen()) {
        state.SkipWithError("the 16-pixel font does not open");
        return nullptr;
    }
    return font;
}

// The kanji as the font takes them, two JIS bytes each.
std::vector<char> KanjiPairs() {
    // High byte first, so code 0x3021 becomes 0x30, 0x21. The kanji with index i starts at 2 * i,
    // which is how DrawGlyphs finds it.
    std::vector<char> pairs;
    for (unsigned code : kanjifile::JisKanjiCodes()) {
        pairs.push_back(static_cast<char>(code >> 8));
        pairs.push_back(static_cast<char>(code & 0xFF));
    }
    return pairs;
}

// Draws one glyph per iteration and walks over the surface cell by cell, starting again at the top
// when it is full. Font, colors and draw mode are set up before the loop, so the time is that of
// DrawChar and the step to the next cell.
void DrawGlyphs(benchmark::State& state, int mode, int cell, unsigned flags) {
    std::unique_ptr<CHBFBitmapFont> font = OpenFont(state);
    if (!font)
        return;
    Surface surface;
    font->SetColors(wce::RGB(0, 0, 0), wce::RGB(255, 255, 255));
    font->SetDrawMode(mode);
    const std::vector<char> pairs = KanjiPairs();
    const std::size_t count = pairs.size() / 2;
    std::size_t i = 0;
    int x = 0;
    int y = 0;
    for (auto _ : state) {
        font->DrawChar(surface.Dc(), x, y, cell, cell, &pairs[2 * i], flags);
        if (++i == count)
            i = 0;
        x += cell;
        // Moves on only to cells that fit whole. With 16-pixel cells a row ends after x = 224,
        // which makes 15 columns, and y = 240 is the last row because 240 + 32 is more than 268.
        // With 32-pixel cells it is 7 columns and 8 rows.
        if (x + cell > kWidth) {
            x = 0;
            y = y + cell + cell > kHeight ? 0 : y + cell;
        }
    }
    // One iteration is one glyph, so items per second are glyphs per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.SetLabel("glyphs");
}

void BM_DrawChar_Copy(benchmark::State& state) {
    DrawGlyphs(state, static_cast<int>(wce::SRCCOPY), 16, FontNaturalSize);
}
void BM_DrawChar_TransparentPaper(benchmark::State& state) {
    DrawGlyphs(state, kDrawModeTransparentPaper, 16, FontNaturalSize);
}
// The cell is twice the glyph's 16 pixels, and the flag for the natural size is left out.
void BM_DrawChar_StretchedTwice(benchmark::State& state) {
    DrawGlyphs(state, static_cast<int>(wce::SRCCOPY), 32, FontAlignCenter);
}

// Times the reading of glyphs alone, without a DC or any drawing, to show how much of a DrawChar
// the file access may take. The font is opened and closed outside the loop.
void BM_ReadHBFGlyph(benchmark::State& state) {
    const std::filesystem::path root = FontDevice();
    if (root.empty()) {
        state.SkipWithError("no font");
        return;
    }
    wce::device::SetRoot(root);
    HBFFontFile* font = OpenHBFFontFile(kFontPath);
    const std::vector<std::uint16_t> codes = kanjifile::JisKanjiCodes();
    // Room for one glyph: 16 rows of 2 bytes.
    wce::BYTE buffer[32];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadHBFGlyph(font, codes[i], buffer));
        if (++i == codes.size() - 2)
            i = 0;  // the last two are not in the font
    }
    CloseHBFFontFile(font);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// The other way: every glyph read once into memory, then only copied and blitted.
void BM_CachedGlyphBlit(benchmark::State& state) {
    const std::filesystem::path root = FontDevice();
    if (root.empty()) {
        state.SkipWithError("no font");
        return;
    }
    wce::device::SetRoot(root);
    HBFFontFile* font = OpenHBFFontFile(kFontPath);
    std::vector<std::uint16_t> codes = kanjifile::JisKanjiCodes();
    // Drops the last two codes, which the font does not have, so the loop below can wrap at the
    // plain size.
    codes.resize(codes.size() - 2);
    // Glyphs lie one after another at 32 bytes each, so glyph i starts at i * 32.
    std::vector<wce::BYTE> cache(codes.size() * 32);
    for (std::size_t i = 0; i < codes.size(); ++i)
        ReadHBFGlyph(font, codes[i], &cache[i * 32]);
    // The font can be closed before the timing starts, since the loop needs only the cache.
    CloseHBFFontFile(font);

    Surface surface;
    wce::UniqueDC memory(wce::CreateCompatibleDC(nullptr));
    // BITMAPINFO has room for a single color, but a 1-bit bitmap needs two. This struct has the
    // same layout with a second entry, which is why its address can be cast below. A 0 bit is
    // black and a 1 bit white.
    struct {
        wce::BITMAPINFOHEADER header;
        wce::RGBQUAD colors[2];
    } info{{sizeof(wce::BITMAPINFOHEADER), 16, -16, 1, 1, wce::BI_RGB, 0, 0, 0, 2, 0},
           {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    void* bits = nullptr;
    wce::UniqueBitmap image(wce::CreateDIBSection(memory.get(), reinterpret_cast<wce::BITMAPINFO*>(&info),
                                                  wce::DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* rows = static_cast<wce::BYTE*>(bits);
    std::size_t i = 0;
    int x = 0;
    int y = 0;
    for (auto _ : state) {
        // Rows of a DIB are padded to 4 bytes, while a glyph row has only 2, so the two offsets
        // differ: row 5 goes from byte 10 of the glyph to byte 20 of the bitmap. One memcpy of all
        // 32 bytes would put the rows in the wrong places.
        for (int row = 0; row < 16; ++row)
            std::memcpy(rows + row * 4, &cache[i * 32 + row * 2], 2);
        // Selected and taken out again for every glyph, so this cost is part of the measured time.
        // It also leaves the image unselected when it is deleted at the end.
        wce::HGDIOBJ previous = wce::SelectObject(memory.get(), static_cast<wce::HGDIOBJ>(image.get()));
        wce::BitBlt(surface.Dc(), x, y, 16, 16, memory.get(), 0, 0, wce::SRCCOPY);
        wce::SelectObject(memory.get(), previous);
        if (++i == codes.size())
            i = 0;
        x += 16;
        // The same walk over the surface as in DrawGlyphs with a cell of 16, so both benchmarks
        // draw to the same positions.
        if (x + 16 > kWidth) {
            x = 0;
            y = y + 32 > kHeight ? 0 : y + 16;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// About 2 KB of entry text in EUC-JP: a headword, readings and glosses, mixed kana, kanji and
// English, the way the entry screen composes them.
std::string EntryText2KB() {
    // 漢字 / かんじ / 日本語の文字 written out in EUC-JP.
    const std::string kanji = "\xB4\xC1\xBB\xFA";
    const std::string reading = "\xA4\xAB\xA4\xF3\xA4\xB8";
    const std::string words = "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xCA\xB8\xBB\xFA";
    std::string text = kanji + "\n[READINGS]\n" + reading + "\n[MEANINGS]\n";
    // The line number goes into each line, so the lines are not all alike.
    for (int i = 1; text.size() < 2000; ++i) {
        text += std::to_string(i) + ". (n) Chinese characters; kanji/" + words + " " + kanji + reading +
                " [see also]/(P)/\n";
    }
    // Fixes the size at 2047 whatever length the loop reached; the benchmarks compute their byte
    // rates from it.
    text.resize(2047);
    return text;
}

// Sets the font before the layout, which needs it to measure the text. The blitter gets the font's
// address, so the font has to outlive it; the callers declare the font first for that.
void PrepareBlitter(CEUCTextBlitter& blitter, CHBFBitmapFont& font, const std::string& text) {
    blitter.SetFont(&font);
    wce::RECT rect{0, 0, kWidth - 13, kHeight};
    // DrawTextLine is given nothing but a DC, so what it draws has to come from this layout. With
    // the positions stored, one layout can serve many draws, as in BM_Entry2KB_DrawOnly.
    blitter.Layout(text.c_str(), &rect, LayoutStorePositions | LayoutReportHeight);
}

// What a text window does on paint.
void DrawLikeATextWindow(CEUCTextBlitter& blitter, wce::HDC dc) {
    // The colors and the draw mode are put back after drawing, so the blitter leaves as it came
    // and each iteration starts from the same state.
    const wce::COLORREF ink = blitter.GetInkColor();
    const wce::COLORREF paper = blitter.GetPaperColor();
    blitter.SetColors(wce::GetSysColor(wce::COLOR_WINDOWTEXT), wce::GetSysColor(wce::COLOR_WINDOW));
    const int mode = blitter.SetDrawMode(0x8800C6);
    blitter.DrawTextLine(dc);
    blitter.SetDrawMode(mode);
    blitter.SetColors(ink, paper);
}

// Lays the text out anew before every draw, which is the cost of showing a new entry. The two
// benchmarks after it time the halves separately.
void BM_Entry2KB_LayoutAndDraw(benchmark::State& state) {
    std::unique_ptr<CHBFBitmapFont> font = OpenFont(state);
    if (!font)
        return;
    Surface surface;
    const std::string text = EntryText2KB();
    CEUCTextBlitter blitter;
    for (auto _ : state) {
        PrepareBlitter(blitter, *font, text);
        DrawLikeATextWindow(blitter, surface.Dc());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    // Read after the loop, because the count comes from the last layout.
    state.counters["words"] = static_cast<double>(blitter.GetWordCount());
}

void BM_Entry2KB_LayoutOnly(benchmark::State& state) {
    std::unique_ptr<CHBFBitmapFont> font = OpenFont(state);
    if (!font)
        return;
    const std::string text = EntryText2KB();
    CEUCTextBlitter blitter;
    // Only the layout runs here, so no surface is created.
    for (auto _ : state)
        PrepareBlitter(blitter, *font, text);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Entry2KB_DrawOnly(benchmark::State& state) {
    std::unique_ptr<CHBFBitmapFont> font = OpenFont(state);
    if (!font)
        return;
    Surface surface;
    const std::string text = EntryText2KB();
    CEUCTextBlitter blitter;
    // One layout before the loop serves all iterations, as when a window repaints unchanged text.
    PrepareBlitter(blitter, *font, text);
    for (auto _ : state)
        DrawLikeATextWindow(blitter, surface.Dc());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The other way for the whole text: the platform's word-wrapping DrawText, ASCII only.
void BM_PlatformDrawText2KB(benchmark::State& state) {
    Surface surface;
    std::u16string text;
    // Each line has 61 characters, so the loop ends after 34 lines with 2074, and the resize cuts
    // them to the 2047 of the entry text.
    for (int i = 1; text.size() < 2047; ++i) {
        text += u"(n) Chinese characters; kanji/ kanji reading [see also]/(P)/\n";
    }
    text.resize(2047);
    for (auto _ : state) {
        // The same rectangle as in PrepareBlitter, so both ways wrap at the same width.
        wce::RECT rect{0, 0, kWidth - 13, kHeight};
        wce::DrawText(surface.Dc(), text.c_str(), static_cast<int>(text.size()), &rect,
                      wce::DT_WORDBREAK | wce::DT_NOPREFIX);
    }
    // Counts one byte per character although the text is UTF-16, which keeps the rate comparable
    // with the benchmarks above.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_DrawChar_Copy);
BENCHMARK(BM_DrawChar_TransparentPaper);
BENCHMARK(BM_DrawChar_StretchedTwice);
BENCHMARK(BM_ReadHBFGlyph);
BENCHMARK(BM_CachedGlyphBlit);
// The benchmarks of a whole text report in microseconds, while those of single glyphs keep the
// default of nanoseconds.
BENCHMARK(BM_Entry2KB_LayoutAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Entry2KB_LayoutOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Entry2KB_DrawOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlatformDrawText2KB)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
