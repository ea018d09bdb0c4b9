/*
 * Translates rows of pixels between the buffer's storage format and 32-bit values of the form
 * 0xRRGGBB. Allocate, Attach and CopyFrom set the geometry and the pointer to the bits, and have
 * to come before any pixel access. ReadRow and WriteRow then do the format work; ReadPixel,
 * WritePixel and the general case of FillSpan go through them. Colours written to an indexed
 * format are matched to the colour table by NearestIndex, which Quantize shares to tell what a
 * colour becomes in this buffer. The row methods use x and count as given, so the caller must clip
 * them to the buffer first.
 */
#include "platform/gdi/engine/PixelBuffer.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace wce {

namespace {

// The colours of 0 and 1 bits when neither the buffer nor the caller supplies a pair.
constexpr std::uint32_t kBlackWhite[2] = {0x000000, 0xFFFFFF};

// For each byte of a one-bit row, a mask per pixel (most significant bit first): all ones
// where the bit is set.
constexpr std::array<std::array<std::uint32_t, 8>, 256> MakeByteMasks() {
    std::array<std::array<std::uint32_t, 8>, 256> masks{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned bit = 0; bit < 8; ++bit)
            masks[byte][bit] = ((byte >> (7 - bit)) & 1u) ? 0xFFFFFFFFu : 0u;
    return masks;
}
// Built at compile time. The entry for 0x81, for example, has all ones at positions 0 and 7 and
// zeros between.
constexpr std::array<std::array<std::uint32_t, 8>, 256> kByteMasks = MakeByteMasks();

int BitsOf(PixelBuffer::Format format) {
    switch (format) {
        case PixelBuffer::Format::Mono:
            return 1;
        case PixelBuffer::Format::Indexed4:
            return 4;
        case PixelBuffer::Format::Indexed8:
            return 8;
        case PixelBuffer::Format::Rgb555:
        case PixelBuffer::Format::Rgb565:
            return 16;
        case PixelBuffer::Format::Rgb24:
            return 24;
        case PixelBuffer::Format::Rgb32:
            return 32;
    }
    return 32;
}

// The top bits of each channel are repeated in its low bits, so that the full range is reached: 31
// becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132, and 0 stays 0.
std::uint32_t Expand555(std::uint16_t v) {
    const std::uint32_t r = (v >> 10) & 0x1F, g = (v >> 5) & 0x1F, b = v & 0x1F;
    return (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
}
// As for 555, but green has six bits and so repeats its top two: 63 becomes 252 | 3 = 255.
std::uint32_t Expand565(std::uint16_t v) {
    const std::uint32_t r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
    return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}
// Each channel is truncated to its top five bits, not rounded: 0xFF8040 gives 31, 16 and 8, packed
// as 0x7E08. The masks also drop whatever is in the top byte, so callers need not clear it.
std::uint16_t Pack555(std::uint32_t c) {
    return static_cast<std::uint16_t>(((c >> 9) & 0x7C00) | ((c >> 6) & 0x03E0) | ((c >> 3) & 0x1F));
}
// Green keeps six bits here, so 0xFF8040 gives 31, 32 and 8, packed as 0xFC08.
std::uint16_t Pack565(std::uint32_t c) {
    return static_cast<std::uint16_t>(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x1F));
}

}  // namespace

// A size outside 1 to 0x8000 is refused before any member changes, so the buffer keeps its old
// contents. On success the bits are all zero and the colour table is empty; pointers into the
// former storage must no longer be used.
bool PixelBuffer::Allocate(int width, int height, Format format, bool topDown, int rowAlignment) {
    if (width <= 0 || height <= 0 || width > 0x8000 || height > 0x8000)
        return false;
    const std::ptrdiff_t bitsPerRow = static_cast<std::ptrdiff_t>(width) * BitsOf(format);
    const std::ptrdiff_t alignBits = rowAlignment * 8;
    m_width = width;
    m_height = height;
    m_format = format;
    m_topDown = topDown;
    // Rounds the row up to a multiple of rowAlignment bytes. Ten 24-bit pixels are 240 bits; with
    // an alignment of 4 that is (240 + 31) / 32 * 4 = 32 bytes, two of them padding.
    m_rowBytes = (bitsPerRow + alignBits - 1) / alignBits * rowAlignment;
    m_owned.assign(static_cast<std::size_t>(m_rowBytes) * height, 0);
    m_bits = m_owned.data();
    m_colorTable.clear();
    return true;
}

// The pixels are used in place and not copied, so the caller's memory must outlive its use here.
// Rows have to be top-down and follow each other without padding.
void PixelBuffer::Attach(std::uint32_t* pixels, int width, int height) {
    m_width = width;
    m_height = height;
    m_format = Format::Rgb32;
    m_topDown = true;
    m_rowBytes = static_cast<std::ptrdiff_t>(width) * 4;
    m_owned.clear();
    m_bits = reinterpret_cast<std::uint8_t*>(pixels);
    m_colorTable.clear();
}

// Copies the pixels even when the other buffer is only attached to its memory, so the result owns
// its bits and later writes to one don't show in the other.
bool PixelBuffer::CopyFrom(const PixelBuffer& other) {
    m_width = other.m_width;
    m_height = other.m_height;
    m_format = other.m_format;
    m_topDown = other.m_topDown;
    m_rowBytes = other.m_rowBytes;
    m_owned.assign(other.m_bits, other.m_bits + other.SizeBytes());
    m_bits = m_owned.data();
    m_colorTable = other.m_colorTable;
    return true;
}

int PixelBuffer::BitsPerPixel() const {
    return BitsOf(m_format);
}

void PixelBuffer::SetColorTableEntry(std::size_t index, std::uint32_t color) {
    // An index past the end is ignored; the table does not grow. The top byte is cleared here
    // because ReadRow returns entries as they are.
    if (index < m_colorTable.size())
        m_colorTable[index] = color & 0xFFFFFF;
}

// The buffer's own colour table comes first, then the caller's pair, then black and white.
void PixelBuffer::MonoColors(const std::uint32_t* monoColors, std::uint32_t colors[2]) const {
    const std::uint32_t* source = HasColorTable() ? m_colorTable.data() : monoColors ? monoColors : kBlackWhite;
    colors[0] = source[0];
    // A table of one entry serves both bit values, which avoids reading a second entry that isn't
    // there.
    colors[1] = m_colorTable.size() == 1 ? source[0] : source[1];
}

// Fills out with count colours whose top byte is zero for every format but a one-bit row given
// other values in monoColors. That pair matters only for a one-bit buffer without a colour table.
void PixelBuffer::ReadRow(int x, int y, int count, std::uint32_t* out, const std::uint32_t* monoColors) const {
    const std::uint8_t* row = Row(y);
    switch (m_format) {
        case Format::Mono: {
            std::uint32_t colors[2];
            MonoColors(monoColors, colors);
            const std::uint32_t c0 = colors[0];
            const std::uint32_t c1 = colors[1];
            // A byte at a time, without branching on the bits.
            const std::uint32_t difference = c0 ^ c1;
            // i counts pixels in out and px is the column in the row; the two advance together.
            int i = 0, px = x;
            // Whole bytes through the table of bit masks.
            if ((px & 7) == 0) {
                // Entered only when the row starts on a byte boundary; from any other x the loop
                // below does the whole row.
                for (; i + 8 <= count; i += 8, px += 8) {
                    const std::array<std::uint32_t, 8>& masks = kByteMasks[row[px >> 3]];
                    for (int bit = 0; bit < 8; ++bit)
                        out[i + bit] = c0 ^ (difference & masks[static_cast<std::size_t>(bit)]);
                }
            }
            // Each pass uses up one byte, starting at the bit px has reached. With x = 5 and count
            // = 6 the first pass takes bits 5 to 7 and the second bits 0 to 2. Subtracting the bit
            // from 0u gives all ones or zero, the same mask as in the table.
            while (i < count) {
                const unsigned byte = row[px >> 3];
                for (int bit = px & 7; bit < 8 && i < count; ++bit, ++i, ++px)
                    out[i] = c0 ^ (difference & (0u - ((byte >> (7 - bit)) & 1u)));
            }
            break;
        }
        case Format::Indexed4:
            for (int i = 0; i < count; ++i) {
                const int px = x + i;
                // The even column is in the high four bits of the byte, the odd one in the low
                // four.
                const unsigned index = (px & 1) ? (row[px >> 1] & 0x0F) : (row[px >> 1] >> 4);
                // An index the table doesn't have reads as black.
                out[i] = index < m_colorTable.size() ? m_colorTable[index] : 0;
            }
            break;
        case Format::Indexed8:
            for (int i = 0; i < count; ++i) {
                const unsigned index = row[x + i];
                out[i] = index < m_colorTable.size() ? m_colorTable[index] : 0;
            }
            break;
        case Format::Rgb555:
        case Format::Rgb565:
            for (int i = 0; i < count; ++i) {
                std::uint16_t v;
                std::memcpy(&v, row + (x + i) * 2, 2);
                out[i] = m_format == Format::Rgb555 ? Expand555(v) : Expand565(v);
            }
            break;
        case Format::Rgb24:
            for (int i = 0; i < count; ++i) {
                const std::uint8_t* p = row + (x + i) * 3;
                // Blue is stored first, then green, then red.
                out[i] = (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
            }
            break;
        case Format::Rgb32:
            // The top byte of a stored pixel may hold anything in attached memory, so it is
            // cleared after the copy.
            std::memcpy(out, row + x * 4, static_cast<std::size_t>(count) * 4);
            for (int i = 0; i < count; ++i)
                out[i] &= 0xFFFFFF;
            break;
    }
}

unsigned PixelBuffer::NearestIndex(std::uint32_t color) const {
    if (m_colorTable.empty()) {
        // Black and white: by brightness.
        const int r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
        // The weights add up to 100, so the limit is a brightness of 128: grey 128 gives 12800 and
        // is white, grey 127 gives 12700 and is black. Pure green (15045) is white, pure red
        // (7650) black.
        return (r * 30 + g * 59 + b * 11) >= 12800 ? 1u : 0u;
    }
    unsigned best = 0;
    // Negative until the first entry has been measured, so that entry is taken whatever its
    // distance.
    long bestDistance = -1;
    for (unsigned i = 0; i < m_colorTable.size(); ++i) {
        const std::uint32_t entry = m_colorTable[i];
        const long dr = static_cast<long>((color >> 16) & 0xFF) - static_cast<long>((entry >> 16) & 0xFF);
        const long dg = static_cast<long>((color >> 8) & 0xFF) - static_cast<long>((entry >> 8) & 0xFF);
        const long db = static_cast<long>(color & 0xFF) - static_cast<long>(entry & 0xFF);
        const long distance = dr * dr + dg * dg + db * db;
        // Strictly less, so of equally near entries the lowest index wins.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}

void PixelBuffer::WriteRow(int x, int y, int count, const std::uint32_t* colors) {
    std::uint8_t* row = Row(y);
    switch (m_format) {
        case Format::Mono: {
            // No masked colour can equal this value, so the first pixel is sure to be looked up.
            // After that a run of one colour costs a single search.
            std::uint32_t lastColor = 0xFFFFFFFF;
            unsigned lastIndex = 0;
            for (int i = 0; i < count; ++i) {
                if ((colors[i] & 0xFFFFFF) != lastColor) {
                    lastColor = colors[i] & 0xFFFFFF;
                    lastIndex = NearestIndex(lastColor);
                }
                const int px = x + i;
                const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (px & 7));
                if (lastIndex)
                    row[px >> 3] |= mask;
                else
                    row[px >> 3] &= static_cast<std::uint8_t>(~mask);
            }
            break;
        }
        case Format::Indexed4:
            for (int i = 0; i < count; ++i) {
                const int px = x + i;
                const unsigned index = NearestIndex(colors[i] & 0xFFFFFF) & 0x0F;
                std::uint8_t& byte = row[px >> 1];
                // Only this pixel's half of the byte is replaced; the other half belongs to its
                // neighbour.
                byte = (px & 1) ? static_cast<std::uint8_t>((byte & 0xF0) | index)
                                : static_cast<std::uint8_t>((byte & 0x0F) | (index << 4));
            }
            break;
        case Format::Indexed8:
            for (int i = 0; i < count; ++i)
                row[x + i] = static_cast<std::uint8_t>(NearestIndex(colors[i] & 0xFFFFFF));
            break;
        case Format::Rgb555:
        case Format::Rgb565:
            for (int i = 0; i < count; ++i) {
                const std::uint16_t v = m_format == Format::Rgb555 ? Pack555(colors[i]) : Pack565(colors[i]);
                std::memcpy(row + (x + i) * 2, &v, 2);
            }
            break;
        case Format::Rgb24:
            for (int i = 0; i < count; ++i) {
                std::uint8_t* p = row + (x + i) * 3;
                p[0] = static_cast<std::uint8_t>(colors[i]);
                p[1] = static_cast<std::uint8_t>(colors[i] >> 8);
                p[2] = static_cast<std::uint8_t>(colors[i] >> 16);
            }
            break;
        case Format::Rgb32: {
            std::uint32_t* p = reinterpret_cast<std::uint32_t*>(row) + x;
            for (int i = 0; i < count; ++i)
                p[i] = colors[i] & 0xFFFFFF;
            break;
        }
    }
}

// Passes no colour pair, so a one-bit buffer without a table reads as black or white.
std::uint32_t PixelBuffer::ReadPixel(int x, int y) const {
    std::uint32_t color = 0;
    ReadRow(x, y, 1, &color);
    return color;
}

void PixelBuffer::WritePixel(int x, int y, std::uint32_t color) {
    WriteRow(x, y, 1, &color);
}

void PixelBuffer::FillSpan(int x, int y, int count, std::uint32_t color) {
    if (m_format == Format::Rgb32) {
        std::uint32_t* p = reinterpret_cast<std::uint32_t*>(Row(y)) + x;
        for (int i = 0; i < count; ++i)
            p[i] = color & 0xFFFFFF;
        return;
    }
    // Other formats are filled through WriteRow from one block of equal colours: a count of 600 is
    // written as 256, 256 and 88. A count of zero or less writes nothing.
    constexpr int kChunk = 256;
    std::uint32_t chunk[kChunk];
    for (int i = 0; i < kChunk; ++i)
        chunk[i] = color;
    while (count > 0) {
        const int n = count < kChunk ? count : kChunk;
        WriteRow(x, y, n, chunk);
        x += n;
        count -= n;
    }
}

// Gives the colour that would be read back after writing this one, without touching the pixels. It
// has to stay in step with the conversions in ReadRow and WriteRow.
std::uint32_t PixelBuffer::Quantize(std::uint32_t color) const {
    color &= 0xFFFFFF;
    switch (m_format) {
        case Format::Mono:
            if (m_colorTable.empty())
                return NearestIndex(color) ? 0xFFFFFF : 0;
            // A one-bit buffer with a table is matched against it like the other indexed formats.
            [[fallthrough]];
        case Format::Indexed4:
        case Format::Indexed8:
            // Without a table every index reads as black, as in ReadRow.
            return m_colorTable.empty() ? 0 : m_colorTable[NearestIndex(color)];
        case Format::Rgb555:
            // Packing and expanding again shows the loss: 0x102030 comes back as 0x102131.
            return Expand555(Pack555(color));
        case Format::Rgb565:
            return Expand565(Pack565(color));
        case Format::Rgb24:
        case Format::Rgb32:
            return color;
    }
    return color;
}

}  // namespace wce
