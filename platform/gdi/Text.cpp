/*
 * Places text in logical coordinates, converts each run's origin to device coordinates and draws
 * it with the DC's font, colours and background mode. ExtTextOut draws a single run positioned by
 * the DC's text alignment, and TextOut forwards to it. DrawText instead has TextLayout split the
 * text into lines and positions them by its format flags, without consulting the text alignment.
 * Both paths end in DrawRun, and the drawing state is read under the GDI lock.
 */
#include "platform/gdi/Text.h"

#include <algorithm>

#include "platform/base/HandleTable.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiFont.h"
#include "platform/gdi/engine/TextLayout.h"
#include "platform/gdi/engine/TextRenderer.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

namespace {

// Converts the two corners separately; the result is in the same device space as the run origins,
// so it can serve as their clip limit.
RECT DeviceRect(DeviceContext* dc, const RECT& rect) {
    const POINT a = dc->ToDevice(rect.left, rect.top), b = dc->ToDevice(rect.right, rect.bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

int Sum(const int* values, std::size_t count) {
    int total = 0;
    for (std::size_t i = 0; i < count; ++i)
        total += values[i];
    return total;
}

// Draws one run with its top-left at device (x, top), filling its cell in opaque mode.
void DrawRun(DeviceContext* dc, GdiFont& font, int x, int top, const std::u32string& text, const int* advances,
             int width, const RECT* limit, const std::vector<std::size_t>& underline) {
    // The background goes first, since filling the cell after the glyphs would cover them. The
    // glyphs are placed by their baseline, which lies tmAscent below the cell's top.
    const DcState& state = dc->State();
    if (state.bkMode == OPAQUE)
        TextRenderer::Fill(*dc, RECT{x, top, x + width, top + font.Metrics().tmHeight}, PixelFromColor(state.bkColor),
                           limit);
    TextRenderer::Draw(*dc, font, x, top + font.Metrics().tmAscent, text, advances, PixelFromColor(state.textColor),
                       limit, underline);
}

}  // namespace

UINT SetTextAlign(HDC handle, UINT align) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return 0xFFFFFFFF;
    // Returns the old alignment so that a caller can restore it later; 0xFFFFFFFF marks a bad
    // handle.
    const UINT previous = dc->State().textAlign;
    dc->State().textAlign = align;
    return previous;
}

UINT GetTextAlign(HDC handle) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    return dc != nullptr ? dc->State().textAlign : 0xFFFFFFFF;
}

BOOL ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                const int* advances) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || (text == nullptr && count > 0))
        return FALSE;
    GdiFont& font = *dc->State().font;
    DcState& state = dc->State();
    const std::u32string decoded = TextRenderer::Decode(text, static_cast<int>(count));
    // Given advances replace the font's own widths. The array is read once per decoded character,
    // so it needs at least that many entries.
    const int width = advances ? Sum(advances, decoded.size()) : TextRenderer::Width(font, decoded);
    // With TA_UPDATECP the DC's current position replaces the caller's x and y.
    const bool updatePosition = (state.textAlign & TA_UPDATECP) != 0;
    if (updatePosition) {
        x = state.position.x;
        y = state.position.y;
    }
    // TA_CENTER (6) contains the TA_RIGHT bit (2), and TA_BASELINE (24) contains the TA_BOTTOM bit
    // (8). Each therefore serves as the mask for its group, and the masked value is compared for
    // equality instead of testing single bits.
    const UINT horizontal = state.textAlign & TA_CENTER;
    const UINT vertical = state.textAlign & TA_BASELINE;
    int left = x;
    if (horizontal == TA_CENTER)
        left = x - width / 2;
    else if (horizontal == TA_RIGHT)
        left = x - width;
    int top = y;
    if (vertical == TA_BASELINE)
        top = y - font.Metrics().tmAscent;
    else if (vertical == TA_BOTTOM)
        top = y - font.Metrics().tmHeight;

    RECT limit{};
    const bool hasRect = rect != nullptr;
    if (hasRect)
        limit = DeviceRect(dc, *rect);
    // Fills the whole rectangle even when the text is empty or narrower, and does so before the
    // run is drawn over it.
    if (hasRect && (options & ETO_OPAQUE))
        TextRenderer::Fill(*dc, limit, PixelFromColor(state.bkColor), nullptr);
    const POINT device = dc->ToDevice(left, top);
    DrawRun(dc, font, device.x, device.y, decoded, advances, width,
            hasRect && (options & ETO_CLIPPED) ? &limit : nullptr, {});
    // Moves the position to the far edge of the text, ready for the next run. From x = 100 with
    // width 40, left alignment moves to 140 and right alignment to 60; centred text leaves it in
    // place.
    if (updatePosition) {
        if (horizontal == TA_RIGHT)
            state.position.x = x - width;
        else if (horizontal != TA_CENTER)
            state.position.x = x + width;
    }
    return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, LPCWSTR text, int count) {
    // A negative count measures up to the terminating zero. Null text then counts as 0 characters,
    // which ExtTextOut accepts.
    if (count < 0) {
        count = 0;
        if (text != nullptr)
            while (text[count] != 0)
                ++count;
    }
    return ExtTextOut(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

int DrawText(HDC handle, LPCWSTR text, int count, RECT* rect, UINT format) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || rect == nullptr || (text == nullptr && count != 0))
        return 0;
    GdiFont& font = *dc->State().font;
    const TEXTMETRIC& metrics = font.Metrics();
    const int lineHeight = metrics.tmHeight + ((format & DT_EXTERNALLEADING) ? metrics.tmExternalLeading : 0);
    const int width = rect->right - rect->left;
    const std::vector<TextLayout::Line> lines =
        TextLayout::Format(font, TextRenderer::Decode(text, count), format, width);
    const int height = lineHeight * static_cast<int>(lines.size());

    // Returns before any placement or drawing; only right and bottom change, and no lines give a
    // width of 0.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLayout::Line& line : lines)
            widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int top = rect->top;
    // Vertical placement needs DT_SINGLELINE; otherwise the text starts at the rectangle's top.
    // With top 10, bottom 50 and a line height of 16, DT_VCENTER gives 10 + (40 - 16) / 2 = 22.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }
    const RECT limit = DeviceRect(dc, *rect);
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : &limit;
    int y = top;
    for (const TextLayout::Line& line : lines) {
        int x = rect->left;
        // Each line is placed by its own width. A line wider than the rectangle gets a start left
        // of it, and the clip then cuts it unless DT_NOCLIP is set.
        if (format & DT_CENTER)
            x = rect->left + (width - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        const POINT device = dc->ToDevice(x, y);
        DrawRun(dc, font, device.x, device.y, line.text, nullptr, line.width, clip, line.underline);
        y += lineHeight;
    }
    // Measures from the rectangle's top to the text's bottom, so the gap above the line counts: 12
    // + 16 = 28 in the example above.
    if (format & (DT_VCENTER | DT_BOTTOM))
        return top - rect->top + height;
    return height;
}

}  // namespace wce
