#pragma once
// Internal to the drawing layer (its back ends and the test driver include it too).
// Host side: a surface of 32-bit pixels (0x00RRGGBB, rows top first) that the window layer and
// the backends own, such as the screen; and device contexts that draw on one. Read a surface
// that another thread may be drawing on only while holding GdiLock.
#include <cstdint>
#include <vector>

#include "platform/gdi/Geometry.h"
#include "platform/gdi/Objects.h"

namespace wce {

class Surface {
public:
    Surface(int width, int height);  // filled with black

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const std::uint32_t* Row(int y) const { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    void Fill(std::uint32_t pixel);
    // Keeps what fits of the old pixels; new ones are black.
    void Resize(int width, int height);

private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

// A DC drawing on surface with its device (0, 0) at origin (surface coordinates), limited to
// visible (a region in the DC's device coordinates, copied; null = the whole surface) and
// always to the surface. Free it with DeleteDC; the surface must outlive it.
HDC CreateDCForSurface(Surface* surface, POINT origin, HRGN visible);
// Moves a surface DC and replaces its visible area, for DCs the window layer keeps and reuses.
// The DC's own clip region is kept, cut to the new area.
BOOL SetDCVisibleRegion(HDC dc, POINT origin, HRGN visible);

}  // namespace wce
