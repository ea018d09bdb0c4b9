#include "platform/gdi/internal/Surface.h"

#include <algorithm>

#include "platform/base/HandleTable.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiRegion.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

Surface::Surface(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, 0) {}

void Surface::Fill(std::uint32_t pixel) { std::fill(pixels_.begin(), pixels_.end(), pixel & 0xFFFFFF); }

void Surface::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    std::vector<std::uint32_t> resized(static_cast<std::size_t>(width) * height, 0);
    const int keepWidth = std::min(width, width_), keepHeight = std::min(height, height_);
    for (int y = 0; y < keepHeight; ++y)
        std::copy(Row(y), Row(y) + keepWidth, resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

HDC CreateDCForSurface(Surface* surface, POINT origin, HRGN visible) {
    GdiLockGuard guard(GdiLock());
    if (surface == nullptr) return nullptr;
    const GdiRegion* found = FindHandle<GdiRegion>(visible);
    const PixelRegion* region = found != nullptr ? &found->Region() : nullptr;
    if (visible != nullptr && region == nullptr) return nullptr;
    return AddHandle<HDC>(std::make_unique<DeviceContext>(surface, origin, region));
}

BOOL SetDCVisibleRegion(HDC handle, POINT origin, HRGN visible) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || dc->IsMemory()) return FALSE;
    const GdiRegion* found = FindHandle<GdiRegion>(visible);
    const PixelRegion* region = found != nullptr ? &found->Region() : nullptr;
    if (visible != nullptr && region == nullptr) return FALSE;
    dc->SetVisible(origin, region);
    return TRUE;
}

}  // namespace wce
