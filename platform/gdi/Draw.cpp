/*
 * Draws fills, outlines, lines and single pixels on a device context. Public functions take the
 * GDI lock, look up the DC and map logical points to device units. Shapes are then turned into
 * horizontal spans, mostly by ShapeRasterizer, and painted by Blitter::PaintSpans, with a colour
 * for the pen or null for the DC's current brush. SetPixel and GetPixel go straight to the target
 * surface instead, so they do their own clip test and add the target offset themselves.
 */
#include "platform/gdi/Draw.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/RasterOperation.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/engine/Blitter.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiBrush.h"
#include "platform/gdi/engine/GdiPen.h"
#include "platform/gdi/engine/ShapeRasterizer.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

namespace {

using Span = Blitter::Span;

// FillRect also takes a system colour index + 1 in place of a brush, as the device does.
GdiBrush* BrushOf(HBRUSH brush) {
    // A small number in place of a handle is a colour index plus one, with or without the flag
    // bit: 6 means system colour 5. Anything above C_SYS_COLOR_TYPES, and null, goes to the handle
    // lookup unchanged.
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    const std::uintptr_t index = value & ~static_cast<std::uintptr_t>(SYS_COLOR_INDEX_FLAG);
    if (value != 0 && index <= static_cast<std::uintptr_t>(C_SYS_COLOR_TYPES))
        brush = GetSysColorBrush(static_cast<int>(index - 1));
    return FindHandle<GdiBrush>(brush);
}

// Sorts the corners before mapping them, so (30, 40) to (10, 20) describes the same shape as (10,
// 20) to (30, 40).
RECT Normalized(DeviceContext* dc, int left, int top, int right, int bottom) {
    const POINT a = dc->ToDevice(std::min(left, right), std::min(top, bottom));
    const POINT b = dc->ToDevice(std::max(left, right), std::max(top, bottom));
    return RECT{a.x, a.y, b.x, b.y};
}

// Gives one span for each row, the bottom row excluded: top 2 and bottom 5 give rows 2, 3 and 4. A
// rectangle with no height gives none.
std::vector<Span> RectSpans(const RECT& rect) {
    std::vector<Span> spans;
    for (int y = rect.top; y < rect.bottom; ++y)
        spans.push_back(Span{y, static_cast<int>(rect.left), static_cast<int>(rect.right)});
    return spans;
}

// Paints with a brush other than the selected one, leaving the selection as it was.
void PaintWithBrush(DeviceContext* dc, GdiBrush* brush, const std::vector<Span>& spans, std::uint8_t rop) {
    // PaintSpans takes its brush from the DC state, so the wanted one is put there for the length
    // of the call. The GDI lock held by the caller covers the swap.
    DcState& state = dc->State();
    GdiBrush* selected = state.brush;
    state.brush = brush;
    Blitter::PaintSpans(*dc, spans.data(), spans.size(), nullptr, rop);
    state.brush = selected;
}

// A PS_NULL pen counts as no pen, which also changes the size of shapes in PaintShape.
bool HasPen(DeviceContext* dc) {
    return dc->State().pen != nullptr && dc->State().pen->Style() != PS_NULL;
}

bool HasBrush(DeviceContext* dc) {
    return dc->State().brush != nullptr && dc->State().brush->GetKind() != GdiBrush::Kind::Null;
}

// The pen must not be null: callers check HasPen first. Passing a colour makes PaintSpans use it
// in place of the brush, and the DC's binary mode is translated to the ternary code PaintSpans
// expects.
void PaintPen(DeviceContext* dc, const std::vector<Span>& spans) {
    const std::uint32_t color = PixelFromColor(dc->State().pen->Color());
    Blitter::PaintSpans(*dc, spans.data(), spans.size(), &color, ShapeRasterizer::TernaryOfRop2(dc->State().rop2));
}

void PaintBrush(DeviceContext* dc, const std::vector<Span>& spans) {
    // Checked here, so callers may paint without asking; a missing or Null brush leaves the inside
    // untouched.
    if (!HasBrush(dc))
        return;
    Blitter::PaintSpans(*dc, spans.data(), spans.size(), nullptr, ShapeRasterizer::TernaryOfRop2(dc->State().rop2));
}

// Outline with the pen, inside with the brush; without a pen the shape loses its last column
// and row, as on the device.
void PaintShape(DeviceContext* dc, RECT rect, int cornerWidth, int cornerHeight) {
    if (!HasPen(dc)) {
        // A 10 x 10 rectangle fills 9 x 9 pixels here. rect is a by-value copy, so the caller's is
        // not changed.
        --rect.right;
        --rect.bottom;
        PaintBrush(dc, ShapeRasterizer::RoundRect(rect, cornerWidth, cornerHeight));
        return;
    }
    // The shape's spans are divided by pen width into two sets, and each is painted with its own
    // tool, both under the same binary mode.
    std::vector<Span> outline, inside;
    ShapeRasterizer::SplitOutline(ShapeRasterizer::RoundRect(rect, cornerWidth, cornerHeight), dc->State().pen->Width(),
                                  outline, inside);
    PaintBrush(dc, inside);
    PaintPen(dc, outline);
}

// Takes logical points and maps them itself. Fewer than two points, or no pen, draws nothing.
void DrawPenPath(DeviceContext* dc, const POINT* points, int count, bool close) {
    if (!HasPen(dc) || count < 2)
        return;
    const GdiPen& pen = *dc->State().pen;
    std::vector<POINT> pixels;
    // Kept outside the loop and handed to each Line call, so a dash pattern can run on round a
    // corner instead of starting again.
    int phase = 0;
    // A closed path has one more segment, and the modulo below leads it back to the start: three
    // points give 0-1, 1-2 and 2-0, while an open path stops after 1-2.
    const int segments = close ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        const POINT a = dc->ToDevice(points[i].x, points[i].y);
        const POINT b = dc->ToDevice(points[(i + 1) % count].x, points[(i + 1) % count].y);
        ShapeRasterizer::Line(a, b, pen.Width(), pen.Style() == PS_DASH, phase, pixels);
    }
    // The pixels of all segments are collected and painted in one go. Painting segment by segment
    // could apply a mode such as R2_XORPEN twice where two of them meet.
    PaintPen(dc, ShapeRasterizer::SpansOfPoints(pixels));
}

// Expects device coordinates, as ClipRects does, so callers map the point first.
bool InClip(DeviceContext* dc, POINT device) {
    for (const RECT& r : dc->ClipRects())
        if (PtInRect(&r, device))
            return true;
    return false;
}

}  // namespace

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || rect == nullptr)
        return 0;
    GdiBrush* fill = BrushOf(brush);
    if (fill == nullptr)
        return 0;
    const POINT a = dc->ToDevice(rect->left, rect->top), b = dc->ToDevice(rect->right, rect->bottom);
    // Always PATCOPY: the DC's binary mode and selected brush play no part.
    PaintWithBrush(dc, fill, RectSpans(RECT{a.x, a.y, b.x, b.y}), RopIndex(PATCOPY));
    return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || rect == nullptr)
        return 0;
    GdiBrush* fill = BrushOf(brush);
    if (fill == nullptr)
        return 0;
    const POINT a = dc->ToDevice(rect->left, rect->top), b = dc->ToDevice(rect->right, rect->bottom);
    // An empty or reversed rectangle has no frame to draw, but still counts as success.
    if (a.x >= b.x || a.y >= b.y)
        return 1;
    std::vector<Span> outline, inside;
    // The frame is one pixel wide and is painted with the brush, not the pen; the inside spans are
    // dropped.
    ShapeRasterizer::SplitOutline(RectSpans(RECT{a.x, a.y, b.x, b.y}), 1, outline, inside);
    PaintWithBrush(dc, fill, outline, RopIndex(PATCOPY));
    return 1;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return FALSE;
    // Corner sizes of zero give square corners.
    PaintShape(dc, Normalized(dc, left, top, right, bottom), 0, 0);
    return TRUE;
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return FALSE;
    PaintShape(dc, Normalized(dc, left, top, right, bottom), cornerWidth, cornerHeight);
    return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return FALSE;
    const RECT rect = Normalized(dc, left, top, right, bottom);
    // An ellipse is a rounded rectangle whose corners take up its whole size: 40 x 20 pixels is
    // drawn with corners of 40 x 20. The size is taken after mapping, from sorted corners, so it
    // is not negative.
    PaintShape(dc, rect, rect.right - rect.left, rect.bottom - rect.top);
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || points == nullptr || count < 2)
        return FALSE;
    // The fill needs device points, so a copy is mapped for it. DrawPenPath below gets the
    // original logical points, because it maps them itself and would otherwise shift them twice.
    std::vector<POINT> device(points, points + count);
    for (POINT& p : device)
        p = dc->ToDevice(p.x, p.y);
    PaintBrush(dc, ShapeRasterizer::Polygon(device.data(), count));
    // Drawn after the fill, so the outline lies on top.
    DrawPenPath(dc, points, count, true);
    return TRUE;
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return FALSE;
    if (previous != nullptr)
        *previous = dc->State().position;
    // Kept in logical units and mapped only when a line is drawn, so a viewport change between
    // MoveToEx and LineTo moves the line's start too.
    dc->State().position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return FALSE;
    const POINT path[2] = {dc->State().position, POINT{x, y}};
    DrawPenPath(dc, path, 2, false);
    // The position moves on even when no pen is selected and nothing was drawn, so a chain of
    // LineTo calls keeps its place.
    dc->State().position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || points == nullptr || count < 2)
        return FALSE;
    DrawPenPath(dc, points, count, false);
    return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return CLR_INVALID;
    const POINT device = dc->ToDevice(x, y);
    // WritePixel is called directly, not through the Blitter, so this test is what keeps the write
    // inside the clip.
    if (!InClip(dc, device))
        return CLR_INVALID;
    PixelBuffer* target = dc->Target();
    const POINT offset = dc->TargetOffset();
    // Rounds the colour to what the target can hold before writing, so the return value is the
    // colour really stored and may differ from the one asked for.
    const std::uint32_t stored = target->Quantize(PixelFromColor(color));
    // Device units become surface pixels by adding the target offset: device (15, 5) with an
    // offset of (100, 50) is written at (115, 55).
    target->WritePixel(device.x + offset.x, device.y + offset.y, stored);
    return ColorFromPixel(stored);
}

COLORREF GetPixel(HDC handle, int x, int y) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return CLR_INVALID;
    const POINT device = dc->ToDevice(x, y);
    // A pixel outside the clip cannot be read either; it gives CLR_INVALID, as a bad handle does.
    if (!InClip(dc, device))
        return CLR_INVALID;
    const POINT offset = dc->TargetOffset();
    return ColorFromPixel(dc->Target()->ReadPixel(device.x + offset.x, device.y + offset.y));
}

// The dots invert what is below them, so drawing the same rectangle a second time removes it.
BOOL DrawFocusRect(HDC handle, const RECT* rect) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || rect == nullptr)
        return FALSE;
    const POINT a = dc->ToDevice(rect->left, rect->top), b = dc->ToDevice(rect->right, rect->bottom);
    if (a.x >= b.x || a.y >= b.y)
        return TRUE;
    std::vector<POINT> dots;
    // Top and bottom rows. A dot is set where x + y is even in device units, so the pattern
    // follows the device grid, not the rectangle's corner. From (0, 0) to (4, 3), these rows give
    // x = 0 and 2 at y = 0 and y = 2.
    for (LONG x = a.x; x < b.x; ++x)
        for (LONG y : {a.y, b.y - 1})
            if (((x + y) & 1) == 0)
                dots.push_back(POINT{x, y});
    // The sides leave out the first and last rows, whose corners were handled above. In the same
    // example only y = 1 remains, and it adds (3, 1) but not (0, 1).
    for (LONG y = a.y + 1; y < b.y - 1; ++y)
        for (LONG x : {a.x, b.x - 1})
            if (((x + y) & 1) == 0)
                dots.push_back(POINT{x, y});
    const std::vector<Span> spans = ShapeRasterizer::SpansOfPoints(dots);
    Blitter::PaintSpans(*dc, spans.data(), spans.size(), nullptr, RopIndex(DSTINVERT));
    return TRUE;
}

}  // namespace wce
