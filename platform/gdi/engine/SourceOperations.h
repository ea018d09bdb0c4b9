#pragma once
// Internal to the drawing layer.
// The raster operations that combine only source and destination, one function object each:
// result = operation(source, destination), colours as 0x00RRGGBB. The row combiner and the
// one-bit source blitter both apply these, so the two give the same pixels.
#include <cstdint>

#include "platform/gdi/RasterOperation.h"

namespace wce::source_operations {

inline constexpr std::uint32_t kColorMask = 0xFFFFFF;

struct Copy {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t) const { return s; }
};
struct And {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const { return d & s; }
};
struct Paint {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const { return d | s; }
};
struct MergePaint {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const { return (~s | d) & kColorMask; }
};
struct Invert {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const { return d ^ s; }
};
struct Erase {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const { return s & ~d & kColorMask; }
};
struct NotCopy {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t) const { return ~s & kColorMask; }
};
struct NotErase {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const { return ~(s | d) & kColorMask; }
};
// Any other operation without a pattern, through its truth table (the pattern read as 0).
struct TruthTable {
    std::uint8_t rop;
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const { return ApplyRop(rop, 0, s, d) & kColorMask; }
};
// Transparent blits: every source pixel but those of the key colour (already masked).
struct CopyUnlessKey {
    std::uint32_t key;
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const { return s != key ? s : d; }
};

// Calls run(operation) with the function object of a raster operation that uses no pattern.
template <class Run>
void WithOperation(std::uint8_t rop, Run&& run) {
    switch (rop) {
        case RopIndex(SRCCOPY):
            run(Copy{});
            break;
        case RopIndex(SRCAND):
            run(And{});
            break;
        case RopIndex(SRCPAINT):
            run(Paint{});
            break;
        case RopIndex(MERGEPAINT):
            run(MergePaint{});
            break;
        case RopIndex(SRCINVERT):
            run(Invert{});
            break;
        case RopIndex(SRCERASE):
            run(Erase{});
            break;
        case RopIndex(NOTSRCCOPY):
            run(NotCopy{});
            break;
        case RopIndex(NOTSRCERASE):
            run(NotErase{});
            break;
        default:
            run(TruthTable{rop});
            break;
    }
}

}  // namespace wce::source_operations
