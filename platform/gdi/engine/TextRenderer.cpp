/*
 * Turns strings into pixels on a DC's target. Decode makes code points, and their positions in the
 * string are the indexes that Draw's advances and underline lists refer to. Draw moves a pen along
 * the baseline and blends the coverage of each glyph into the target, once per clip rectangle.
 * Underlines and strikeouts are gathered as rectangles along the way and filled last through
 * Blitter, so they lie over the glyphs.
 */
#include "platform/gdi/engine/TextRenderer.h"

#include <algorithm>

#include "platform/gdi/RasterOperation.h"
#include "platform/gdi/engine/Blitter.h"

namespace wce {

namespace {

// Intersection of two rectangles. When they don't meet, the result has its edges crossed (0..4 and
// 6..9 give left 6, right 4), which is what Empty tests for.
RECT Cut(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool Empty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned coverage) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value instead of down: 200 under 100 at coverage 64 is
        // 44600 / 255 = 174.9 and gives 175. Coverage 0 yields u and 255 yields o exactly.
        const unsigned mixed = (u * (255 - coverage) + o * coverage + 127) / 255;
        result |= mixed << shift;
    }
    return result;
}

// On 32-bit pixels, in place, as a row read and written back would be: a row that changes is
// stored whole, without the high byte.
void BlendInPlace(PixelBuffer& target, POINT offset, const GdiFont::Glyph& glyph, int left, int top,
                  std::uint32_t color, const RECT& cut) {
    const int n = cut.right - cut.left;
    for (int y = cut.top; y < cut.bottom; ++y) {
        // The coverage rows are glyph.width bytes apart and count from the glyph's own top left
        // corner, so the part cut away is skipped here. Only the target position takes the DC
        // offset.
        const std::uint8_t* coverage =
            glyph.coverage.data() + static_cast<std::size_t>(y - top) * glyph.width + (cut.left - left);
        std::uint32_t* pixels = reinterpret_cast<std::uint32_t*>(target.Row(y + offset.y)) + cut.left + offset.x;
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            const unsigned c = coverage[i];
            if (c == 0)
                continue;
            // A fully covered pixel takes the colour directly, without the arithmetic of Blend.
            pixels[i] = c == 255 ? color : Blend(pixels[i], color, c);
            changed = true;
        }
        if (changed)
            for (int i = 0; i < n; ++i)
                pixels[i] &= 0xFFFFFF;
    }
}

void DrawGlyph(DeviceContext& dc, const GdiFont::Glyph& glyph, int left, int top, std::uint32_t color,
               const RECT& area) {
    const RECT box{left, top, left + glyph.width, top + glyph.height};
    const RECT cut = Cut(box, area);
    if (Empty(cut))
        return;
    PixelBuffer* target = dc.Target();
    const POINT offset = dc.TargetOffset();
    const int n = cut.right - cut.left;
    if (target->PixelFormat() == PixelBuffer::Format::Rgb32) {
        BlendInPlace(*target, offset, glyph, left, top, color, cut);
        return;
    }
    // The buffer keeps its capacity from glyph to glyph, and each thread has its own.
    thread_local std::vector<std::uint32_t> row;
    row.resize(static_cast<std::size_t>(n));
    for (int y = cut.top; y < cut.bottom; ++y) {
        const std::uint8_t* coverage = glyph.coverage.data() + static_cast<std::size_t>(y - top) * glyph.width;
        target->ReadRow(cut.left + offset.x, y + offset.y, n, row.data());
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            const unsigned c = coverage[cut.left - left + i];
            if (c == 0)
                continue;
            row[static_cast<std::size_t>(i)] = c == 255 ? color : Blend(row[static_cast<std::size_t>(i)], color, c);
            changed = true;
        }
        // A row where the glyph covers nothing is not written back.
        if (changed)
            target->WriteRow(cut.left + offset.x, y + offset.y, n, row.data());
    }
}

}  // namespace

std::u32string TextRenderer::Decode(const WCHAR* text, int count) {
    std::u32string result;
    if (text == nullptr)
        return result;
    std::size_t length = 0;
    // A negative count stops at the terminator. With an explicit count, zeros inside the text are
    // kept as characters.
    if (count < 0) {
        while (text[length] != 0)
            ++length;
    } else {
        length = static_cast<std::size_t>(count);
    }
    result.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        // A surrogate pair becomes one code point: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. An unpaired surrogate passes through as it is, and the length test keeps a high
        // one at the end from reading past the text.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            result.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            result.push_back(unit);
        }
    }
    return result;
}

int TextRenderer::Width(GdiFont& font, const std::u32string& text) {
    int width = 0;
    for (char32_t c : text)
        width += font.Advance(c);
    return width;
}

// Makes one span per pixel row. The cut to the limit happens here; the clip rectangles are left to
// PaintSpans. PATCOPY replaces the old pixels with the colour.
void TextRenderer::Fill(DeviceContext& dc, const RECT& rect, std::uint32_t color, const RECT* limit) {
    const RECT area = limit ? Cut(rect, *limit) : rect;
    std::vector<Blitter::Span> spans;
    for (int y = area.top; y < area.bottom; ++y)
        spans.push_back(Blitter::Span{y, static_cast<int>(area.left), static_cast<int>(area.right)});
    Blitter::PaintSpans(dc, spans.data(), spans.size(), &color, RopIndex(PATCOPY));
}

void TextRenderer::Draw(DeviceContext& dc, GdiFont& font, int x, int baseline, const std::u32string& text,
                        const int* advances, std::uint32_t color, const RECT* limit,
                        const std::vector<std::size_t>& underline) {
    const TEXTMETRIC& metrics = font.Metrics();
    const int thickness = font.LineThickness();
    const int underlineTop = baseline + font.UnderlinePosition();
    std::vector<RECT> lines;
    int penX = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const GdiFont::Glyph& glyph = font.GetGlyph(text[i]);
        const int advance = advances ? advances[i] : glyph.advance;
        // The glyph is blended once for each clip rectangle, so overlapping rectangles would
        // darken or lighten its partly covered edges twice.
        for (const RECT& clip : dc.ClipRects()) {
            const RECT area = limit ? Cut(clip, *limit) : clip;
            if (!Empty(area))
                DrawGlyph(dc, glyph, penX + glyph.left, baseline - glyph.top, color, area);
        }
        // The underline is as wide as the advance, not the glyph, so neighbouring underlined
        // characters join without a gap.
        if (std::find(underline.begin(), underline.end(), i) != underline.end())
            lines.push_back(RECT{penX, underlineTop, penX + advance, underlineTop + thickness});
        penX += advance;
    }
    // After the loop penX is x plus all the advances used, so these lines span the run even when
    // the caller supplied the advances.
    if (metrics.tmUnderlined)
        lines.push_back(RECT{x, underlineTop, penX, underlineTop + thickness});
    if (metrics.tmStruckOut) {
        // The strikeout's top is a third of the ascent above the baseline: with an ascent of 12, 4
        // pixels up.
        const int strikeTop = baseline - metrics.tmAscent / 3;
        lines.push_back(RECT{x, strikeTop, penX, strikeTop + thickness});
    }
    for (const RECT& line : lines)
        Fill(dc, line, color, limit);
}

}  // namespace wce
