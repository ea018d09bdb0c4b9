/*
 * Creates fonts from a LOGFONT and measures text in the font selected into a DC. The measuring
 * calls take the drawing lock, find the DC's current font through FontOf, and decode the caller's
 * wide text to 32-bit characters before adding up widths. The height they report comes from the
 * font's metrics, not from the text. An unknown DC or bad argument returns FALSE before any output
 * is written.
 */
#include "platform/gdi/Font.h"

#include <algorithm>

#include "platform/base/HandleTable.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiFont.h"
#include "platform/gdi/engine/TextRenderer.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

namespace {

// Null for an unknown DC. The pointer is borrowed from the DC's state, so callers take the lock
// first and keep it while they use the font.
GdiFont* FontOf(HDC handle) {
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    return dc != nullptr ? dc->State().font : nullptr;
}

}  // namespace

HFONT CreateFontIndirect(const LOGFONT* font) {
    GdiLockGuard guard(GdiLock());
    if (font == nullptr)
        return nullptr;
    auto made = std::make_unique<GdiFont>(*font);
    // On failure the unique_ptr frees the font here, before it enters the handle table, so no
    // handle to a faceless font gets out.
    if (!made->HasFace())
        return nullptr;
    return AddHandle<HFONT>(std::move(made));
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    GdiLockGuard guard(GdiLock());
    GdiFont* font = FontOf(dc);
    if (font == nullptr || metrics == nullptr)
        return FALSE;
    *metrics = font->Metrics();
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, LPCWSTR text, int count, SIZE* size) {
    GdiLockGuard guard(GdiLock());
    GdiFont* font = FontOf(dc);
    // A null text is accepted only together with a count of 0.
    if (font == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0))
        return FALSE;
    const std::u32string decoded = TextRenderer::Decode(text, count);
    *size = SIZE{TextRenderer::Width(*font, decoded), font->Metrics().tmHeight};
    return TRUE;
}

BOOL GetTextExtentPoint(HDC dc, LPCWSTR text, int count, SIZE* size) {
    return GetTextExtentPoint32(dc, text, count, size);
}

BOOL GetTextExtentExPoint(HDC dc, LPCWSTR text, int count, int maxExtent, int* fit, int* dx, SIZE* size) {
    GdiLockGuard guard(GdiLock());
    GdiFont* font = FontOf(dc);
    if (font == nullptr || count < 0 || (text == nullptr && count > 0))
        return FALSE;
    const std::u32string decoded = TextRenderer::Decode(text, count);
    int x = 0, fitting = 0;
    // x is the running extent. With advances 5, 6, 7 and maxExtent 12, dx becomes 5, 11, 18 and
    // fit 2. The loop doesn't stop at the limit, because dx and size describe the whole text.
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        x += font->Advance(decoded[i]);
        if (dx != nullptr)
            dx[i] = x;
        if (x <= maxExtent)
            fitting = static_cast<int>(i) + 1;
    }
    if (fit != nullptr)
        *fit = fitting;
    if (size != nullptr)
        *size = SIZE{x, font->Metrics().tmHeight};
    return TRUE;
}

const char* GetFontFilePath(HFONT font) {
    GdiLockGuard guard(GdiLock());
    const GdiFont* found = FindHandle<GdiFont>(font);
    return found != nullptr ? found->FilePath().c_str() : "";
}

}  // namespace wce
