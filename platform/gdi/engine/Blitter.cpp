/*
 * Combines source, brush and destination pixels by a raster operation, for rectangles (Blit) and
 * for horizontal spans (PaintSpans). Blit settles signs and mirroring, hands the one-bit sources
 * that MonoSourceBlitter accepts to it, and otherwise fills a BlitPlan and walks each clip
 * rectangle through BlitRow. A row is trimmed to the valid source columns, its inputs are read,
 * combined by CombineRow and written back. The steps share per-thread scratch buffers, so a
 * pointer into one of them holds only until that buffer is next refilled or grown.
 */
#include "platform/gdi/engine/Blitter.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/gdi/RasterOperation.h"
#include "platform/gdi/engine/MonoSourceBlitter.h"
#include "platform/gdi/engine/SourceOperations.h"

namespace wce {

namespace {

using source_operations::kColorMask;

// Scratch rows, reused by every call (all drawing runs under the drawing lock).
struct Scratch {
    // The first three hold the part of a row being painted; sourceRow holds a whole source row
    // before stretching.
    std::vector<std::uint32_t> pattern, source, destination, sourceRow;
    // Source coordinates for the destination's columns and rows, filled by MapCoordinates.
    std::vector<int> columns, rows;
};
Scratch& Buffers() {
    thread_local Scratch scratch;
    return scratch;
}

// Buffers grow but do not shrink, which saves allocations from row to row. The contents are left
// over from earlier use, and growing can move the data, so earlier pointers into the same buffer
// become invalid.
std::uint32_t* Sized(std::vector<std::uint32_t>& buffer, std::size_t size) {
    if (buffer.size() < size)
        buffer.resize(size);
    return buffer.data();
}

// Targets of these formats skip the Quantize step.
bool KeepsFullColor(const PixelBuffer& target) {
    return target.PixelFormat() == PixelBuffer::Format::Rgb32 || target.PixelFormat() == PixelBuffer::Format::Rgb24;
}

// One-bit pixels without a colour table have no colours of their own, so the DC's text and
// background colours stand in.
bool TakesDcColors(const PixelBuffer& pixels) {
    return pixels.IsMono() && !pixels.HasColorTable();
}

// Destination pixel i of size destinationSize takes source pixel first + floor(i * sourceSize /
// destinationSize), counted from the far end when mirrored; stepped without dividing per pixel.
// Source pixels outside [0, limit) map to -1.
void MapCoordinates(int destinationSize, int sourceSize, bool mirror, int first, int limit, std::vector<int>& map) {
    map.resize(static_cast<std::size_t>(destinationSize));
    // Equal sizes without mirroring need no stepping; this also covers the common plain blit.
    if (sourceSize == destinationSize && !mirror) {
        for (int i = 0; i < destinationSize; ++i) {
            const int coordinate = first + i;
            map[static_cast<std::size_t>(i)] = (coordinate >= 0 && coordinate < limit) ? coordinate : -1;
        }
        return;
    }
    // Steps like long division. Source size 5 on destination size 3 gives whole 1 and part 2, so j
    // runs 0, 1, 3, and mirrored the offsets are 4, 3, 1. destinationSize must not be 0 here; Blit
    // returns early for empty sizes.
    const int whole = sourceSize / destinationSize, part = sourceSize % destinationSize;
    int j = 0, remainder = 0;
    for (int i = 0; i < destinationSize; ++i) {
        const int coordinate = first + (mirror ? sourceSize - 1 - j : j);
        map[static_cast<std::size_t>(i)] = (coordinate >= 0 && coordinate < limit) ? coordinate : -1;
        j += whole;
        remainder += part;
        // part is less than destinationSize, so the remainder overflows at most once per step and
        // one carry is enough.
        if (remainder >= destinationSize) {
            ++j;
            remainder -= destinationSize;
        }
    }
}

// A negative size includes its starting pixel, hence the + 1: start 10 with size -3 covers 8, 9
// and 10 and gives 8.
int LowEnd(int start, int size) {
    return size < 0 ? start + size + 1 : start;
}

}  // namespace

// d is both the destination input and the result. The pattern cases read p without a check and
// MERGECOPY also reads s, so callers must supply the rows that the operation uses.
void Blitter::CombineRow(std::uint8_t rop, const std::uint32_t* p, const std::uint32_t* s, std::uint32_t* d, int n) {
    switch (rop) {
        case RopIndex(MERGECOPY):
            for (int i = 0; i < n; ++i)
                d[i] = p[i] & s[i];
            break;
        case RopIndex(PATCOPY):
            std::copy(p, p + n, d);
            break;
        case RopIndex(PATINVERT):
            for (int i = 0; i < n; ++i)
                d[i] ^= p[i];
            break;
        case RopIndex(DSTINVERT):
            // Inverting also sets the bits outside the colour; the mask clears them again.
            for (int i = 0; i < n; ++i)
                d[i] = ~d[i] & kColorMask;
            break;
        case RopIndex(BLACKNESS):
            std::fill(d, d + n, 0u);
            break;
        case RopIndex(WHITENESS):
            std::fill(d, d + n, kColorMask);
            break;
        default:
            // The Rop helpers expect the operation's index in bits 16 to 23, hence the shift. For
            // operations on source and destination alone, the operation is picked once, outside
            // the pixel loop.
            if (s != nullptr && !RopUsesPattern(static_cast<DWORD>(rop) << 16)) {
                source_operations::WithOperation(rop, [&](auto operation) {
                    for (int i = 0; i < n; ++i)
                        d[i] = operation(s[i], d[i]);
                });
                break;
            }
            // Unused inputs are read as 0: ApplyRop ignores them by the truth table.
            for (int i = 0; i < n; ++i)
                d[i] = ApplyRop(rop, p ? p[i] : 0, s ? s[i] : 0, d[i]) & kColorMask;
    }
}

namespace {

// Everything a blit decides once, before it walks the destination's rows.
struct BlitPlan {
    DeviceContext* destination;
    PixelBuffer* target;
    const Blitter::Source* source;
    const PixelBuffer* sourcePixels;
    std::uint8_t rop;
    // When set, pixels are copied by this key and rop is not applied.
    const std::uint32_t* transparentKey;
    // The whole destination in device coordinates, before clipping. The column and row maps are
    // indexed relative to its left and top.
    RECT area;
    // Added to device coordinates to get pixel positions in the target.
    POINT offset;
    bool usesSource, usesPattern, usesDestination;
    // straight means that source columns run one to one and unmirrored, whatever the rows do.
    // plainCopy means that source colours can be stored without combining or conversion to mono.
    bool fullColor, directTarget, straight, plainCopy, colorToMono;
    const std::uint32_t* sourceMono;
    const std::vector<int>* columns;
    const std::vector<int>* rows;
    // The source row now held in scratch.sourceRow, or -1 before the first read.
    int cachedRow;
};

// The source colours for destination columns [a, a + n) of a row, from source row sourceRow.
void ReadSource(BlitPlan& plan, Scratch& scratch, int sourceRow, int a, int n, std::uint32_t* s) {
    const std::vector<int>& columns = *plan.columns;
    // The map covers the whole area, not the clipped part, so a is taken relative to the area's
    // left edge.
    const std::size_t first = static_cast<std::size_t>(a - plan.area.left);
    // Mapped columns are consecutive here, so one read from the first of them fetches the run.
    // BlitRow has already trimmed the columns that map to -1.
    if (plan.straight) {
        plan.sourcePixels->ReadRow(columns[first], sourceRow, n, s, plan.sourceMono);
    } else {
        const int width = plan.sourcePixels->Width();
        std::uint32_t* whole = Sized(scratch.sourceRow, static_cast<std::size_t>(width));
        // Enlarging repeats source rows: at double height two destination rows share one, and the
        // second skips the read. Clip rectangles that continue on the same row gain too.
        if (sourceRow != plan.cachedRow) {
            plan.sourcePixels->ReadRow(0, sourceRow, width, whole, plan.sourceMono);
            plan.cachedRow = sourceRow;
        }
        for (int i = 0; i < n; ++i)
            s[i] = whole[columns[first + static_cast<std::size_t>(i)]];
    }
    // Pixels equal to the source's background colour become white and the others black.
    if (plan.colorToMono)
        for (int i = 0; i < n; ++i)
            s[i] = (s[i] == plan.source->background) ? kColorMask : 0;
}

// Paints destination pixels [a, b) of one row (device coordinates). False when there is no
// brush to paint with.
bool BlitRow(BlitPlan& plan, Scratch& scratch, int row, int a, int b) {
    int sourceRow = -1;
    if (plan.usesSource) {
        sourceRow = (*plan.rows)[static_cast<std::size_t>(row - plan.area.top)];
        // A row outside the source leaves the destination as it is. Returning true lets the
        // remaining rows go on.
        if (sourceRow < 0)
            return true;
        const std::vector<int>& columns = *plan.columns;
        // Valid columns form one unbroken range because the map only rises or only falls. Trimming
        // both ends therefore removes each -1: columns mapped to -1, 0, 1, -1 leave the middle
        // two.
        while (a < b && columns[static_cast<std::size_t>(a - plan.area.left)] < 0)
            ++a;
        while (b > a && columns[static_cast<std::size_t>(b - 1 - plan.area.left)] < 0)
            --b;
    }
    const int n = b - a;
    if (n <= 0)
        return true;
    // a and row stay in device coordinates for the maps and the brush; x and y address the
    // target's pixels.
    const int x = a + plan.offset.x, y = row + plan.offset.y;
    // 32-bit targets are combined in place; others through a row of colours.
    std::uint32_t* direct = plan.directTarget ? reinterpret_cast<std::uint32_t*>(plan.target->Row(y)) + x : nullptr;
    // Reads the source straight into the target row, with no scratch copy and no combining.
    if (direct != nullptr && plan.straight && plan.plainCopy) {
        ReadSource(plan, scratch, sourceRow, a, n, direct);
        return true;
    }
    std::uint32_t* s = nullptr;
    if (plan.usesSource) {
        s = Sized(scratch.source, static_cast<std::size_t>(n));
        ReadSource(plan, scratch, sourceRow, a, n, s);
    }
    std::uint32_t* p = nullptr;
    if (plan.usesPattern) {
        p = Sized(scratch.pattern, static_cast<std::size_t>(n));
        // The brush is asked by device position, not by target position. A false result ends the
        // whole blit.
        if (!plan.destination->BrushRow(a, row, n, p))
            return false;
    }
    std::uint32_t* d = direct ? direct : Sized(scratch.destination, static_cast<std::size_t>(n));
    // When the operation ignores the destination this read is skipped, and a scratch d then holds
    // leftover values that do not affect the result.
    if (plan.usesDestination && !direct)
        plan.target->ReadRow(x, y, n, d);
    // The key copy needs both the source and the destination pixel, so Blit turns both inputs on
    // whenever a key is given.
    if (plan.transparentKey != nullptr) {
        const source_operations::CopyUnlessKey operation{*plan.transparentKey & kColorMask};
        for (int i = 0; i < n; ++i)
            d[i] = operation(s[i], d[i]);
    } else {
        // Source and brush colours are reduced to what the target can hold before they are
        // combined, so that the bitwise operation works on the same kind of colours as the
        // destination pixels read from the target.
        if (!plan.fullColor) {
            if (s)
                for (int i = 0; i < n; ++i)
                    s[i] = plan.target->Quantize(s[i]);
            if (p)
                for (int i = 0; i < n; ++i)
                    p[i] = plan.target->Quantize(p[i]);
        }
        Blitter::CombineRow(plan.rop, p, s, d, n);
    }
    if (!direct)
        plan.target->WriteRow(x, y, n, d);
    return true;
}

// A one-bit source onto a 32-bit target. Only a stretched or mirrored axis needs a map of
// source coordinates.
void BlitMonoSource(DeviceContext& destination, const Blitter::Source& source, const RECT& area, POINT sourceOrigin,
                    SIZE sourceSize, bool mirrorX, bool mirrorY, std::uint8_t rop,
                    const std::uint32_t* transparentKey) {
    MonoSourceBlitter::Job job;
    job.source = source.pixels;
    std::uint32_t dcColors[2];
    // dcColors is filled only for a source that takes the DC's colours; otherwise null is passed
    // below and the array stays unread.
    if (source.takesDcColors)
        destination.MonoColors(dcColors);
    job.source->MonoColors(source.takesDcColors ? dcColors : nullptr, job.colors);
    job.target = destination.Target();
    job.targetOffset = destination.TargetOffset();
    job.area = area;
    job.sourceOrigin = sourceOrigin;
    const int width = area.right - area.left, height = area.bottom - area.top;
    // Each axis is checked by itself, so a blit stretched only in height still has no column map.
    // The maps live in the scratch buffers and must stay untouched until Blit returns.
    if (mirrorX || sourceSize.cx != width || mirrorY || sourceSize.cy != height) {
        Scratch& scratch = Buffers();
        if (mirrorX || sourceSize.cx != width) {
            MapCoordinates(width, sourceSize.cx, mirrorX, sourceOrigin.x, job.source->Width(), scratch.columns);
            job.columns = &scratch.columns;
        }
        if (mirrorY || sourceSize.cy != height) {
            MapCoordinates(height, sourceSize.cy, mirrorY, sourceOrigin.y, job.source->Height(), scratch.rows);
            job.rows = &scratch.rows;
        }
    }
    job.rop = rop;
    job.transparentKey = transparentKey;
    MonoSourceBlitter::Blit(job, destination.ClipRects());
}

}  // namespace

// Returns false only when a source is needed but missing. Empty sizes, fully clipped areas and a
// null brush count as success.
bool Blitter::Blit(DeviceContext& destination, int x, int y, int width, int height, const Source* source, int sourceX,
                   int sourceY, int sourceWidth, int sourceHeight, std::uint8_t rop,
                   const std::uint32_t* transparentKey) {
    const DWORD code = static_cast<DWORD>(rop) << 16;
    // A transparent key forces the source on and the brush off, whatever the operation's code
    // says.
    const bool usesSource = RopUsesSource(code) || transparentKey != nullptr;
    const bool usesPattern = RopUsesPattern(code) && transparentKey == nullptr;
    // Tested before the source, so an empty destination succeeds even without one.
    if (width == 0 || height == 0)
        return true;
    if (usesSource && (source == nullptr || source->pixels == nullptr))
        return false;
    if (usesSource && (sourceWidth == 0 || sourceHeight == 0))
        return true;
    // Copying the sizes with their signs makes both mirror flags false below.
    if (!usesSource) {
        sourceWidth = width;
        sourceHeight = height;
    }
    // Two negative sizes cancel out; the image is mirrored only when the signs differ. Width -10
    // from source width 10 mirrors, while -10 from -10 does not.
    const bool mirrorX = (width < 0) != (sourceWidth < 0);
    const bool mirrorY = (height < 0) != (sourceHeight < 0);
    // A negative size runs back from the given pixel, which it includes.
    const int destinationWidth = std::abs(width), destinationHeight = std::abs(height);
    const int sourceCols = std::abs(sourceWidth), sourceRows = std::abs(sourceHeight);
    // Only the low corner is converted; the size in pixels is kept as given.
    const POINT device = destination.ToDevice(LowEnd(x, width), LowEnd(y, height));
    const RECT area{device.x, device.y, device.x + destinationWidth, device.y + destinationHeight};
    PixelBuffer* target = destination.Target();
    // The source's offset turns its coordinates into positions in its pixel buffer.
    const int sourceLeft = usesSource ? LowEnd(sourceX, sourceWidth) + source->offset.x : 0;
    const int sourceTop = usesSource ? LowEnd(sourceY, sourceHeight) + source->offset.y : 0;
    if (usesSource && MonoSourceBlitter::Handles(*source->pixels, *target, usesPattern)) {
        BlitMonoSource(destination, *source, area, POINT{sourceLeft, sourceTop}, SIZE{sourceCols, sourceRows}, mirrorX,
                       mirrorY, rop, transparentKey);
        return true;
    }

    BlitPlan plan{};
    plan.usesSource = usesSource;
    plan.usesPattern = usesPattern;
    plan.usesDestination = RopUsesDestination(code) || transparentKey != nullptr;
    plan.destination = &destination;
    plan.target = target;
    plan.source = source;
    plan.rop = rop;
    plan.transparentKey = transparentKey;
    plan.area = area;
    plan.offset = destination.TargetOffset();
    plan.fullColor = KeepsFullColor(*plan.target);
    plan.directTarget = plan.target->PixelFormat() == PixelBuffer::Format::Rgb32;
    const bool monoTarget = TakesDcColors(*plan.target);

    // A source that is the destination's own pixels is read from a copy, so overlapping
    // blits see the pixels as they were.
    plan.sourcePixels = plan.usesSource ? source->pixels : nullptr;
    std::unique_ptr<PixelBuffer> snapshot;
    // Sharing is recognised by the address of the bits. The snapshot is owned by this call and
    // outlives the row loop, which reads through plan.sourcePixels.
    if (plan.sourcePixels != nullptr && plan.sourcePixels->Bits() == plan.target->Bits()) {
        snapshot = std::make_unique<PixelBuffer>();
        snapshot->CopyFrom(*plan.sourcePixels);
        plan.sourcePixels = snapshot.get();
    }
    std::uint32_t dcColors[2];
    destination.MonoColors(dcColors);
    // The DC's colours are applied only when the target keeps real colours. Between two one-bit
    // buffers without colour tables, null is passed and no DC colours come in.
    plan.sourceMono = (plan.usesSource && source->takesDcColors && !monoTarget) ? dcColors : nullptr;
    plan.colorToMono = plan.usesSource && monoTarget && !plan.sourcePixels->IsMono();
    // Only the columns matter here; a change in height alone still reads rows directly.
    plan.straight = plan.usesSource && !mirrorX && sourceCols == destinationWidth;
    plan.plainCopy = rop == RopIndex(SRCCOPY) && transparentKey == nullptr && !plan.colorToMono;
    plan.cachedRow = -1;

    Scratch& scratch = Buffers();
    // Source column and row of each destination column and row, -1 outside the source.
    if (plan.usesSource) {
        // The limits come from the source buffer's real size, so parts of the request beyond it
        // map to -1 and are not painted.
        MapCoordinates(destinationWidth, sourceCols, mirrorX, sourceLeft, plan.sourcePixels->Width(), scratch.columns);
        MapCoordinates(destinationHeight, sourceRows, mirrorY, sourceTop, plan.sourcePixels->Height(), scratch.rows);
    }
    // Without a source the maps hold old contents, but BlitRow looks at them only when usesSource
    // is set.
    plan.columns = &scratch.columns;
    plan.rows = &scratch.rows;

    for (const RECT& clip : destination.ClipRects()) {
        // Where the clip misses the area, the cut comes out empty or inverted; the row loop or
        // BlitRow's width check then drops it.
        const RECT cut{std::max(clip.left, plan.area.left), std::max(clip.top, plan.area.top),
                       std::min(clip.right, plan.area.right), std::min(clip.bottom, plan.area.bottom)};
        for (int row = cut.top; row < cut.bottom; ++row)
            if (!BlitRow(plan, scratch, row, cut.left, cut.right))
                return true;  // a null brush paints nothing
    }
    return true;
}

// Paints runs given in device coordinates, with right exclusive. No source is passed on, so rop
// should be one that depends only on the brush and the destination.
void Blitter::PaintSpans(DeviceContext& destination, const Span* spans, std::size_t count,
                         const std::uint32_t* solidColor, std::uint8_t rop) {
    const DWORD code = static_cast<DWORD>(rop) << 16;
    const bool usesPattern = RopUsesPattern(code);
    const bool usesDestination = RopUsesDestination(code);
    PixelBuffer* target = destination.Target();
    const POINT offset = destination.TargetOffset();
    const bool fullColor = KeepsFullColor(*target);
    const bool directTarget = target->PixelFormat() == PixelBuffer::Format::Rgb32;
    Scratch& scratch = Buffers();
    const std::vector<RECT>& clips = destination.ClipRects();
    for (std::size_t k = 0; k < count; ++k) {
        const Span& span = spans[k];
        for (const RECT& clip : clips) {
            if (span.y < clip.top || span.y >= clip.bottom)
                continue;
            // A span from 5 to 20 under a clip from 10 to 15 leaves 10 to 15, so n is 5. A span
            // crossing several clip rectangles is painted once for each.
            const int a = std::max<int>(span.left, clip.left), b = std::min<int>(span.right, clip.right);
            const int n = b - a;
            if (n <= 0)
                continue;
            std::uint32_t* p = nullptr;
            if (usesPattern) {
                p = Sized(scratch.pattern, static_cast<std::size_t>(n));
                // A solid colour takes the place of the DC's brush. Without one, a brush that
                // yields no row ends the call, leaving the remaining spans unpainted.
                if (solidColor != nullptr)
                    std::fill(p, p + n, *solidColor & kColorMask);
                else if (!destination.BrushRow(a, span.y, n, p))
                    return;
                if (!fullColor)
                    for (int i = 0; i < n; ++i)
                        p[i] = target->Quantize(p[i]);
            }
            // Points at the run's first pixel inside the target row, so CombineRow can work in
            // place; other formats go through the scratch row and WriteRow.
            std::uint32_t* direct =
                directTarget ? reinterpret_cast<std::uint32_t*>(target->Row(span.y + offset.y)) + a + offset.x
                             : nullptr;
            std::uint32_t* d = direct ? direct : Sized(scratch.destination, static_cast<std::size_t>(n));
            if (usesDestination && !direct)
                target->ReadRow(a + offset.x, span.y + offset.y, n, d);
            // The null source sends other operations to CombineRow's general branch, which reads
            // the source as 0.
            CombineRow(rop, p, nullptr, d, n);
            if (!direct)
                target->WriteRow(a + offset.x, span.y + offset.y, n, d);
        }
    }
}

}  // namespace wce
