/*
 * Keeps a resizable block of pixels and makes or moves the DCs that draw on it. Negative sides
 * become 0, so the vector holds exactly width times height pixels and Row can step by width. The
 * DC functions resolve their handles under GdiLock before they create or change anything.
 */
#include "platform/gdi/internal/Surface.h"

#include <algorithm>

#include "platform/base/HandleTable.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiRegion.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

// m_pixels is sized from the clamped members, so it must stay declared after them.
Surface::Surface(int width, int height)
    : m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, 0) {}

void Surface::Fill(std::uint32_t pixel) {
    std::fill(m_pixels.begin(), m_pixels.end(), pixel & 0xFFFFFF);
}

void Surface::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    std::vector<std::uint32_t> resized(static_cast<std::size_t>(width) * height, 0);
    const int keepWidth = std::min(width, m_width), keepHeight = std::min(height, m_height);
    // Going from 4x3 to 2x5 keeps the first 2 pixels of 3 rows. Row still steps by the old width
    // here, so the members change only after the copy.
    for (int y = 0; y < keepHeight; ++y)
        std::copy(Row(y), Row(y) + keepWidth, resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
    m_pixels = std::move(resized);
    m_width = width;
    m_height = height;
}

HDC CreateDCForSurface(Surface* surface, POINT origin, HRGN visible) {
    GdiLockGuard guard(GdiLock());
    if (surface == nullptr)
        return nullptr;
    const GdiRegion* found = FindHandle<GdiRegion>(visible);
    const PixelRegion* region = found != nullptr ? &found->Region() : nullptr;
    // A handle that is given but is not a region fails, rather than counting as no limit.
    if (visible != nullptr && region == nullptr)
        return nullptr;
    return AddHandle<HDC>(std::make_unique<DeviceContext>(surface, origin, region));
}

BOOL SetDCVisibleRegion(HDC handle, POINT origin, HRGN visible) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    // Only surface DCs can be moved; a memory DC is refused.
    if (dc == nullptr || dc->IsMemory())
        return FALSE;
    const GdiRegion* found = FindHandle<GdiRegion>(visible);
    const PixelRegion* region = found != nullptr ? &found->Region() : nullptr;
    if (visible != nullptr && region == nullptr)
        return FALSE;
    dc->SetVisible(origin, region);
    return TRUE;
}

}  // namespace wce
