#include "platform/gdi/engine/MonoSourceBlitter.h"

#include <algorithm>

#include "platform/gdi/engine/SourceOperations.h"

namespace wce {

namespace {

using source_operations::kColorMask;

int BitAt(const std::uint8_t* bits, int x) {
    return (bits[x >> 3] >> (7 - (x & 7))) & 1;
}

// For each four bits (the first pixel in the most significant bit), all ones for the pixels
// whose bit is set.
struct NibbleMasks {
    std::uint32_t masks[16][4];
};
constexpr NibbleMasks MakeNibbleMasks() {
    NibbleMasks table{};
    for (unsigned nibble = 0; nibble < 16; ++nibble)
        for (unsigned pixel = 0; pixel < 4; ++pixel)
            table.masks[nibble][pixel] = ((nibble >> (3 - pixel)) & 1u) ? 0xFFFFFFFFu : 0u;
    return table;
}
constexpr NibbleMasks kNibbleMasks = MakeNibbleMasks();

// The source colours of four pixels for each value of their four bits, made once per blit so
// that a row takes four pixels at a time from it.
struct NibbleColors {
    NibbleColors(std::uint32_t color0, std::uint32_t color1) : color0(color0), color1(color1) {
        // color0 ^ (difference & all ones) is color1.
        const std::uint32_t difference = color0 ^ color1;
        for (unsigned nibble = 0; nibble < 16; ++nibble)
            for (unsigned pixel = 0; pixel < 4; ++pixel)
                colors[nibble][pixel] = color0 ^ (difference & kNibbleMasks.masks[nibble][pixel]);
    }
    std::uint32_t Of(int bit) const { return bit ? color1 : color0; }

    alignas(16) std::uint32_t colors[16][4];
    std::uint32_t color0, color1;
};

// Four pixels: all four source colours are read before d is written, so the compiler may move
// them as one.
template <class Operation>
void CombineFour(const std::uint32_t* s, std::uint32_t* d, Operation operation) {
    std::uint32_t combined[4];
    for (int pixel = 0; pixel < 4; ++pixel)
        combined[pixel] = operation(s[pixel], d[pixel]);
    for (int pixel = 0; pixel < 4; ++pixel)
        d[pixel] = combined[pixel];
}

// How a row of count pixels from source bit firstBit is taken: groups of eight pixels (one
// byte of bits, put together from two bytes when firstBit is not on a byte boundary), then
// single pixels. The same for every row.
struct RowSplit {
    RowSplit(int firstBit, int count)
        : firstBit(firstBit), shift(firstBit & 7), groups(count / 8), singles(count % 8) {}
    int firstBit;
    int shift;
    int groups;
    int singles;
};

template <class Operation>
void CombineBits(const std::uint8_t* bits, const RowSplit& split, const NibbleColors& table, std::uint32_t* d,
                 Operation operation) {
    const std::uint8_t* byte = bits + (split.firstBit >> 3);
    const int shift = split.shift;
    for (int group = 0; group < split.groups; ++group, ++byte, d += 8) {
        // A group that starts inside a byte ends inside the next, which is part of the row.
        const unsigned eight = shift == 0 ? byte[0] : ((byte[0] << shift) | (byte[1] >> (8 - shift))) & 0xFFu;
        CombineFour(table.colors[eight >> 4], d, operation);
        CombineFour(table.colors[eight & 0xFu], d + 4, operation);
    }
    int x = split.firstBit + 8 * split.groups;
    for (int i = 0; i < split.singles; ++i, ++x)
        d[i] = operation(table.Of(BitAt(bits, x)), d[i]);
}

// Rows drawn one to one that start on a byte boundary and hold whole bytes: the usual glyph.
template <class Operation>
void CombineWholeBytes(const std::uint8_t* bits, std::ptrdiff_t sourceStep, std::uint8_t* destination,
                       std::ptrdiff_t destinationStep, int rows, int bytes, const NibbleColors& table,
                       Operation operation) {
    for (int row = 0; row < rows; ++row, bits += sourceStep, destination += destinationStep) {
        auto* d = reinterpret_cast<std::uint32_t*>(destination);
        for (int i = 0; i < bytes; ++i, d += 8) {
            CombineFour(table.colors[bits[i] >> 4], d, operation);
            CombineFour(table.colors[bits[i] & 0xFu], d + 4, operation);
        }
    }
}

// The destination columns (or rows) [first, last) whose source pixel exists: on an axis drawn
// one to one, from where the source starts; on a mapped axis, without the -1 entries at either
// end (a map is monotonic, so there are none in between).
void CutToSource(LONG& first, LONG& last, LONG sourceStart, int sourceSize) {
    const LONG areaStart = first;
    first = std::max<LONG>(first, areaStart - sourceStart);
    last = std::min<LONG>(last, areaStart + (sourceSize - sourceStart));
}
void CutToMap(LONG& first, LONG& last, const std::vector<int>& map) {
    const LONG areaStart = first;
    while (first < last && map[static_cast<std::size_t>(first - areaStart)] < 0)
        ++first;
    while (last > first && map[static_cast<std::size_t>(last - 1 - areaStart)] < 0)
        --last;
}

// The bits of a source row picked through a column map into destination order, so that a
// stretched or mirrored row is drawn like one drawn one to one. Consecutive rows from the same
// source row (a glyph stretched downwards) pick them once.
class PickedBits {
public:
    PickedBits(const int* columns, int count) : m_columns(columns), m_count(count) {
        thread_local std::vector<std::uint8_t> storage;
        storage.resize(static_cast<std::size_t>((count + 7) / 8));
        m_bits = storage.data();
    }
    const std::uint8_t* From(const std::uint8_t* sourceBits, int sourceRow) {
        if (sourceRow == m_pickedRow)
            return m_bits;
        int i = 0;
        for (; i + 8 <= m_count; i += 8) {
            unsigned byte = 0;
            for (int k = 0; k < 8; ++k)
                byte = (byte << 1) | static_cast<unsigned>(BitAt(sourceBits, m_columns[i + k]));
            m_bits[i >> 3] = static_cast<std::uint8_t>(byte);
        }
        if (i < m_count) {
            unsigned byte = 0;
            for (int k = 0; k < 8; ++k)
                byte =
                    (byte << 1) | (i + k < m_count ? static_cast<unsigned>(BitAt(sourceBits, m_columns[i + k])) : 0u);
            m_bits[i >> 3] = static_cast<std::uint8_t>(byte);
        }
        m_pickedRow = sourceRow;
        return m_bits;
    }

private:
    const int* m_columns;
    int m_count;
    std::uint8_t* m_bits;
    int m_pickedRow = -1;
};

template <class Operation>
void BlitWith(const MonoSourceBlitter::Job& job, const std::vector<RECT>& clips, Operation operation) {
    const PixelBuffer& source = *job.source;
    PixelBuffer& target = *job.target;
    RECT valid = job.area;
    if (job.columns)
        CutToMap(valid.left, valid.right, *job.columns);
    else
        CutToSource(valid.left, valid.right, job.sourceOrigin.x, source.Width());
    if (job.rows)
        CutToMap(valid.top, valid.bottom, *job.rows);
    else
        CutToSource(valid.top, valid.bottom, job.sourceOrigin.y, source.Height());
    const NibbleColors table(job.colors[0], job.colors[1]);
    const std::ptrdiff_t sourceStep = source.RowStep(), destinationStep = target.RowStep();
    for (const RECT& clip : clips) {
        const RECT cut{std::max(clip.left, valid.left), std::max(clip.top, valid.top),
                       std::min(clip.right, valid.right), std::min(clip.bottom, valid.bottom)};
        const int count = cut.right - cut.left;
        const int rowCount = cut.bottom - cut.top;
        if (count <= 0 || rowCount <= 0)
            continue;
        const int firstColumn = cut.left - job.area.left;
        const int firstRow = cut.top - job.area.top;
        std::uint8_t* destinationRow = target.Row(cut.top + job.targetOffset.y) + 4 * (cut.left + job.targetOffset.x);
        const int* rows = job.rows ? job.rows->data() + firstRow : nullptr;
        // Rows drawn one to one step through the source's memory.
        const std::uint8_t* firstSourceRow = rows ? nullptr : source.Row(job.sourceOrigin.y + firstRow);
        if (job.columns != nullptr) {
            PickedBits picked(job.columns->data() + firstColumn, count);
            const RowSplit split(0, count);
            for (int row = 0; row < rowCount; ++row, destinationRow += destinationStep) {
                const int sourceRow = rows ? rows[row] : job.sourceOrigin.y + firstRow + row;
                const std::uint8_t* bits =
                    picked.From(rows ? source.Row(sourceRow) : firstSourceRow + row * sourceStep, sourceRow);
                CombineBits(bits, split, table, reinterpret_cast<std::uint32_t*>(destinationRow), operation);
            }
            continue;
        }
        const RowSplit split(job.sourceOrigin.x + firstColumn, count);
        if (rows == nullptr && split.shift == 0 && split.singles == 0) {
            CombineWholeBytes(firstSourceRow + (split.firstBit >> 3), sourceStep, destinationRow, destinationStep,
                              rowCount, split.groups, table, operation);
            continue;
        }
        for (int row = 0; row < rowCount; ++row, destinationRow += destinationStep) {
            const std::uint8_t* bits = rows ? source.Row(rows[row]) : firstSourceRow + row * sourceStep;
            CombineBits(bits, split, table, reinterpret_cast<std::uint32_t*>(destinationRow), operation);
        }
    }
}

}  // namespace

bool MonoSourceBlitter::Handles(const PixelBuffer& source, const PixelBuffer& target, bool usesPattern) {
    return !usesPattern && source.IsMono() && target.PixelFormat() == PixelBuffer::Format::Rgb32;
}

void MonoSourceBlitter::Blit(const Job& job, const std::vector<RECT>& clips) {
    if (job.transparentKey != nullptr) {
        BlitWith(job, clips, source_operations::CopyUnlessKey{*job.transparentKey & kColorMask});
        return;
    }
    source_operations::WithOperation(job.rop, [&](auto operation) { BlitWith(job, clips, operation); });
}

}  // namespace wce
