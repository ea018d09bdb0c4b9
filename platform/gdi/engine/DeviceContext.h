#pragma once
// Internal to the drawing layer.
// A device context: its target pixels (a memory bitmap or part of a host surface), the drawing
// state that SaveDC/RestoreDC keep, and the clip rectangles that drawing is cut to.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/HandleObject.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/engine/PixelBuffer.h"
#include "platform/gdi/engine/PixelRegion.h"
#include "platform/gdi/internal/Surface.h"

namespace wce {

class GdiBitmap;
class GdiBrush;
class GdiFont;
class GdiPen;

struct DcState {
    GdiBitmap* bitmap = nullptr;
    GdiBrush* brush = nullptr;
    GdiPen* pen = nullptr;
    GdiFont* font = nullptr;
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = 2;  // OPAQUE
    int rop2 = 13;   // R2_COPYPEN
    UINT textAlign = 0;
    POINT brushOrigin{0, 0};
    POINT viewportOrigin{0, 0};
    POINT position{0, 0};
    std::optional<PixelRegion> clip;  // device coordinates; none = the whole visible area
};

struct DeviceContext final : public HandleObject {
public:
    static constexpr HandleKind kKind = HandleKind::DeviceContext;

    // A memory DC with the stock objects selected.
    DeviceContext();
    // A DC drawing on part of a surface.
    DeviceContext(Surface* surface, POINT origin, const PixelRegion* visible);
    ~DeviceContext() override;

    bool IsMemory() const { return m_surface == nullptr; }
    DcState& State() { return m_state; }
    const DcState& State() const { return m_state; }

    // Selection keeps the objects' selection counts; each returns the previous one
    // (null if the new one cannot be selected).
    GdiBitmap* SelectBitmap(GdiBitmap* bitmap);
    GdiBrush* SelectBrush(GdiBrush* brush);
    GdiPen* SelectPen(GdiPen* pen);
    GdiFont* SelectFont(GdiFont* font);

    int Save();
    bool Restore(int level);

    void SetVisible(POINT origin, const PixelRegion* visible);
    void SetClip(std::optional<PixelRegion> clip);
    // The rectangles that may be drawn, in device coordinates, inside the target.
    const std::vector<RECT>& ClipRects();
    RECT VisibleBox();

    // Where device (0, 0) is in the target's pixels.
    POINT TargetOffset() const { return m_surface ? m_surfaceOrigin : POINT{0, 0}; }
    PixelBuffer* Target();
    POINT ToDevice(int x, int y) const { return POINT{x + m_state.viewportOrigin.x, y + m_state.viewportOrigin.y}; }

    // The colours of a monochrome device-dependent bitmap drawn here: 0 text, 1 background.
    void MonoColors(std::uint32_t colors[2]) const;
    // count pixels of the selected brush for device row y from device x (brush origin applied).
    // False for a null brush.
    bool BrushRow(int x, int y, int count, std::uint32_t* out) const;
    bool BrushIsSolid(std::uint32_t* color) const;

private:
    void Retain(const DcState& state);
    void Release(const DcState& state);
    PixelRegion VisibleArea();

    Surface* m_surface = nullptr;
    POINT m_surfaceOrigin{0, 0};
    std::optional<PixelRegion> m_surfaceVisible;
    PixelBuffer m_surfaceView;
    DcState m_state;
    std::vector<DcState> m_saved;
    std::vector<RECT> m_clipRects;
    bool m_clipDirty = true;
    SIZE m_clipSurfaceSize{-1, -1};
};

}  // namespace wce
