#include "platform/gdi/engine/MonoSourceBlitter.h"

#include <algorithm>

#include "platform/gdi/engine/SourceOperations.h"

namespace wce {

namespace {

using source_operations::kColorMask;

int BitAt(const std::uint8_t* bits, int x) { return (bits[x >> 3] >> (7 - (x & 7))) & 1; }

// count pixels from source bit firstBit onto d, in whole bytes where the bits are aligned.
template <class Operation>
void CombineBits(const std::uint8_t* bits, int firstBit, int count, std::uint32_t color0, std::uint32_t color1,
                 std::uint32_t* d, Operation operation) {
    // color0 ^ (difference & all ones) is color1: the colour without a branch.
    const std::uint32_t difference = color0 ^ color1;
    int i = 0;
    int x = firstBit;
    for (; i < count && (x & 7) != 0; ++i, ++x)
        d[i] = operation(color0 ^ (difference & (0u - BitAt(bits, x))), d[i]);
    for (; i + 8 <= count; i += 8, x += 8) {
        const unsigned byte = bits[x >> 3];
        for (int bit = 0; bit < 8; ++bit)
            d[i + bit] = operation(color0 ^ (difference & (0u - ((byte >> (7 - bit)) & 1u))), d[i + bit]);
    }
    for (; i < count; ++i, ++x) d[i] = operation(color0 ^ (difference & (0u - BitAt(bits, x))), d[i]);
}

// count pixels whose source columns come from a map (-1: no source pixel, left alone).
template <class Operation>
void CombineMappedBits(const std::uint8_t* bits, const int* columns, int count, std::uint32_t color0,
                       std::uint32_t color1, std::uint32_t* d, Operation operation) {
    for (int i = 0; i < count; ++i) {
        const int column = columns[i];
        if (column < 0) continue;
        d[i] = operation(BitAt(bits, column) ? color1 : color0, d[i]);
    }
}

// The destination columns (or rows) [first, last) whose source pixel exists on an axis drawn
// one to one.
void CutToSource(LONG& first, LONG& last, LONG sourceStart, int sourceSize) {
    const LONG areaStart = first;
    first = std::max<LONG>(first, areaStart - sourceStart);
    last = std::min<LONG>(last, areaStart + (sourceSize - sourceStart));
}

template <class Operation>
void BlitWith(const MonoSourceBlitter::Job& job, const std::vector<RECT>& clips, Operation operation) {
    const PixelBuffer& source = *job.source;
    RECT valid = job.area;
    if (job.columns == nullptr) CutToSource(valid.left, valid.right, job.sourceOrigin.x, source.Width());
    if (job.rows == nullptr) CutToSource(valid.top, valid.bottom, job.sourceOrigin.y, source.Height());
    const std::uint32_t color0 = job.colors[0], color1 = job.colors[1];
    for (const RECT& clip : clips) {
        const RECT cut{std::max(clip.left, valid.left), std::max(clip.top, valid.top), std::min(clip.right, valid.right),
                       std::min(clip.bottom, valid.bottom)};
        const int count = cut.right - cut.left;
        if (count <= 0) continue;
        const std::size_t firstColumn = static_cast<std::size_t>(cut.left - job.area.left);
        for (int row = cut.top; row < cut.bottom; ++row) {
            const std::size_t index = static_cast<std::size_t>(row - job.area.top);
            const int sourceRow = job.rows ? (*job.rows)[index] : job.sourceOrigin.y + static_cast<int>(index);
            if (sourceRow < 0) continue;
            const std::uint8_t* bits = source.Row(sourceRow);
            std::uint32_t* d = reinterpret_cast<std::uint32_t*>(job.target->Row(row + job.targetOffset.y)) + cut.left +
                               job.targetOffset.x;
            if (job.columns)
                CombineMappedBits(bits, job.columns->data() + firstColumn, count, color0, color1, d, operation);
            else
                CombineBits(bits, job.sourceOrigin.x + static_cast<int>(firstColumn), count, color0, color1, d,
                            operation);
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
