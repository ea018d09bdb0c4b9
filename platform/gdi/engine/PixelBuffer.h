#pragma once
// Internal to the drawing layer.
// The pixels of a bitmap or surface in one of the device's formats. Rows are addressed top
// first whatever their order in memory. Colours cross this class as 0x00RRGGBB.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wce {

class PixelBuffer {
public:
    enum class Format { Mono, Indexed4, Indexed8, Rgb555, Rgb565, Rgb24, Rgb32 };

    PixelBuffer() = default;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    // Owned memory, zeroed. rowAlignment is 2 (device-dependent bitmaps) or 4 (DIBs).
    bool Allocate(int width, int height, Format format, bool topDown, int rowAlignment);
    // Memory owned by someone else (a Surface), 32 bits, rows top first.
    void Attach(std::uint32_t* pixels, int width, int height);
    // A deep copy (owned, same format, colour table and row order).
    bool CopyFrom(const PixelBuffer& other);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Format PixelFormat() const { return m_format; }
    int BitsPerPixel() const;
    bool IsMono() const { return m_format == Format::Mono; }
    std::ptrdiff_t RowBytes() const { return m_rowBytes; }
    std::uint8_t* Bits() { return m_bits; }  // the first row in memory
    const std::uint8_t* Bits() const { return m_bits; }
    std::size_t SizeBytes() const { return static_cast<std::size_t>(m_rowBytes) * m_height; }

    // Colour table (1, 4 and 8 bits). A monochrome buffer without one is a device-dependent
    // bitmap whose colours come from the DC it is drawn on.
    bool HasColorTable() const { return !m_colorTable.empty(); }
    const std::vector<std::uint32_t>& ColorTable() const { return m_colorTable; }
    void SetColorTable(std::vector<std::uint32_t> table) { m_colorTable = std::move(table); }
    void SetColorTableEntry(std::size_t index, std::uint32_t color);

    std::uint8_t* Row(int y) { return RowPointer(y); }
    // From row y to row y + 1 in memory (negative for rows stored bottom first).
    std::ptrdiff_t RowStep() const { return m_topDown ? m_rowBytes : -m_rowBytes; }
    const std::uint8_t* Row(int y) const { return const_cast<PixelBuffer*>(this)->RowPointer(y); }

    // count pixels of row y from x, all inside the buffer. monoColors (two entries) colour the
    // 0 and 1 bits of a monochrome buffer without colour table; null means black and white.
    void ReadRow(int x, int y, int count, std::uint32_t* out, const std::uint32_t* monoColors = nullptr) const;
    // The colours ReadRow gives the 0 and 1 bits of a monochrome buffer.
    void MonoColors(const std::uint32_t* monoColors, std::uint32_t colors[2]) const;
    void WriteRow(int x, int y, int count, const std::uint32_t* colors);
    std::uint32_t ReadPixel(int x, int y) const;
    void WritePixel(int x, int y, std::uint32_t color);
    void FillSpan(int x, int y, int count, std::uint32_t color);

    // What a colour becomes when stored (nearest table entry, or fewer bits).
    std::uint32_t Quantize(std::uint32_t color) const;

private:
    std::uint8_t* RowPointer(int y) {
        return m_topDown ? m_bits + y * m_rowBytes : m_bits + (m_height - 1 - y) * m_rowBytes;
    }
    unsigned NearestIndex(std::uint32_t color) const;

    int m_width = 0;
    int m_height = 0;
    Format m_format = Format::Rgb32;
    bool m_topDown = true;
    std::ptrdiff_t m_rowBytes = 0;
    std::uint8_t* m_bits = nullptr;
    std::vector<std::uint8_t> m_owned;
    std::vector<std::uint32_t> m_colorTable;
};

}  // namespace wce
