/*
 * Holds what drawing reads from a DC and turns it into target pixels, clip rectangles and brush
 * rows. With no surface it is a memory DC whose target is the selected bitmap; otherwise it draws
 * on the surface and has no bitmap. The current state and each saved one hold a selection count on
 * the objects they name, so a pointer that enters or leaves a state must be counted in or out.
 * Changes to the bitmap, clip or visible region only mark the clip list stale, and ClipRects
 * rebuilds it on its next call.
 */
#include "platform/gdi/engine/DeviceContext.h"

#include <algorithm>

#include "platform/gdi/Region.h"
#include "platform/gdi/engine/GdiBitmap.h"
#include "platform/gdi/engine/GdiBrush.h"
#include "platform/gdi/engine/GdiFont.h"
#include "platform/gdi/engine/GdiPen.h"
#include "platform/gdi/engine/StockObjects.h"

namespace wce {

namespace {

// C++ remainders take the sign of the dividend, so Wrap(-3, 8) first gets -3 and returns 5. The
// result lies in 0 to size - 1; size must be positive.
int Wrap(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

void RetainObject(GdiObject* object) {
    if (object != nullptr)
        object->AddSelection();
}

void ReleaseObject(GdiObject* object) {
    if (object != nullptr)
        object->RemoveSelection();
}

// Puts object into a state slot, keeping the selection counts, and returns what was there.
template <class T>
T* ReplaceSelected(T*& slot, T* object) {
    T* previous = slot;
    // Counting the new object before letting go of the old one keeps the count above zero when
    // both are the same.
    RetainObject(object);
    slot = object;
    ReleaseObject(previous);
    return previous;
}

}  // namespace

DeviceContext::DeviceContext() : HandleObject(kKind) {
    StockObjects& stock = StockObjects::Instance();
    // The stock bitmap gives a fresh memory DC a target, so Target and VisibleArea can follow the
    // bitmap pointer without a null check.
    m_state.bitmap = stock.MonoBitmap();
    m_state.brush = static_cast<GdiBrush*>(stock.Stock(WHITE_BRUSH));
    m_state.pen = static_cast<GdiPen*>(stock.Stock(BLACK_PEN));
    m_state.font = static_cast<GdiFont*>(stock.Stock(SYSTEM_FONT));
    Retain(m_state);
}

DeviceContext::DeviceContext(Surface* surface, POINT origin, const PixelRegion* visible)
    : HandleObject(kKind), m_surface(surface), m_surfaceOrigin(origin) {
    StockObjects& stock = StockObjects::Instance();
    m_state.brush = static_cast<GdiBrush*>(stock.Stock(WHITE_BRUSH));
    m_state.pen = static_cast<GdiPen*>(stock.Stock(BLACK_PEN));
    m_state.font = static_cast<GdiFont*>(stock.Stock(SYSTEM_FONT));
    if (visible != nullptr)
        m_surfaceVisible = *visible;
    Retain(m_state);
}

DeviceContext::~DeviceContext() {
    while (!m_saved.empty()) {
        const DcState state = std::move(m_saved.back());
        // Popped before Release, which searches m_saved for other holders of the bitmap.
        m_saved.pop_back();
        Release(state);
    }
    Release(m_state);
}

void DeviceContext::Retain(const DcState& state) {
    if (state.bitmap != nullptr) {
        RetainObject(state.bitmap);
        if (!state.bitmap->IsStock())
            state.bitmap->SetSelectedInto(this);
    }
    RetainObject(state.brush);
    RetainObject(state.pen);
    RetainObject(state.font);
}

void DeviceContext::Release(const DcState& state) {
    if (state.bitmap != nullptr) {
        ReleaseObject(state.bitmap);
        // The bitmap stays ours while another saved state still holds it.
        bool held = m_state.bitmap == state.bitmap && &state != &m_state;
        // States are compared by address, so the one being released does not count as its own
        // holder.
        for (const DcState& other : m_saved)
            if (&other != &state && other.bitmap == state.bitmap)
                held = true;
        if (!held && state.bitmap->SelectedInto() == this)
            state.bitmap->SetSelectedInto(nullptr);
    }
    ReleaseObject(state.brush);
    ReleaseObject(state.pen);
    ReleaseObject(state.font);
}

GdiBitmap* DeviceContext::SelectBitmap(GdiBitmap* bitmap) {
    if (!IsMemory() || bitmap == nullptr)
        return nullptr;
    // A stock bitmap may sit in several DCs at once, so no owner is recorded for it.
    const bool stock = bitmap->IsStock();
    // A bitmap can be selected into one DC at a time, as on the device.
    if (!stock && bitmap->SelectedInto() != nullptr && bitmap->SelectedInto() != this)
        return nullptr;
    GdiBitmap* previous = m_state.bitmap;
    if (previous == bitmap)
        return previous;
    RetainObject(bitmap);
    if (!stock)
        bitmap->SetSelectedInto(this);
    m_state.bitmap = bitmap;
    ReleaseObject(previous);
    // After Save, the saved state still names the old bitmap. Its link to this DC then stays, and
    // other DCs cannot take it until that state is gone.
    bool held = false;
    for (const DcState& other : m_saved)
        if (other.bitmap == previous)
            held = true;
    if (!held && previous != nullptr && previous->SelectedInto() == this)
        previous->SetSelectedInto(nullptr);
    // A memory DC's visible area is the size of its bitmap, which may just have changed.
    m_clipDirty = true;
    return previous;
}

GdiBrush* DeviceContext::SelectBrush(GdiBrush* brush) {
    return ReplaceSelected(m_state.brush, brush);
}

GdiPen* DeviceContext::SelectPen(GdiPen* pen) {
    return ReplaceSelected(m_state.pen, pen);
}

GdiFont* DeviceContext::SelectFont(GdiFont* font) {
    return ReplaceSelected(m_state.font, font);
}

// Returns the new depth, counted from 1, which Restore accepts as a level.
int DeviceContext::Save() {
    m_saved.push_back(m_state);
    Retain(m_saved.back());
    return static_cast<int>(m_saved.size());
}

bool DeviceContext::Restore(int level) {
    const int count = static_cast<int>(m_saved.size());
    // Negative levels count back from the newest: with three saved, -1 becomes 3 and -3 becomes 1,
    // while 0 and -4 fail the range test.
    if (level < 0)
        level = count + 1 + level;
    if (level < 1 || level > count)
        return false;
    // The chosen level is popped too: with three saved, Restore(2) takes off the third, then the
    // second, and leaves one.
    while (static_cast<int>(m_saved.size()) >= level) {
        DcState restored = std::move(m_saved.back());
        m_saved.pop_back();
        // The restored state's references move into the current state.
        const DcState old = m_state;
        m_state = restored;
        // Must follow the assignment, because Release looks in m_state to see whether the old
        // bitmap is still held. The restored state needs no Retain, as Save already counted it.
        Release(old);
        if (m_state.bitmap != nullptr && !m_state.bitmap->IsStock())
            m_state.bitmap->SetSelectedInto(this);
    }
    m_clipDirty = true;
    return true;
}

// The region is in device coordinates and is copied; null lifts the limit and leaves the whole
// surface visible.
void DeviceContext::SetVisible(POINT origin, const PixelRegion* visible) {
    m_surfaceOrigin = origin;
    m_surfaceVisible.reset();
    if (visible != nullptr)
        m_surfaceVisible = *visible;
    m_clipDirty = true;
}

void DeviceContext::SetClip(std::optional<PixelRegion> clip) {
    m_state.clip = std::move(clip);
    m_clipDirty = true;
}

PixelRegion DeviceContext::VisibleArea() {
    PixelRegion area;
    if (IsMemory()) {
        const PixelBuffer& pixels = m_state.bitmap->Pixels();
        area.SetRect(RECT{0, 0, pixels.Width(), pixels.Height()});
        return area;
    }
    // The surface's edges in device coordinates: with origin (10, 20) on a 240 by 320 surface,
    // this is -10, -20, 230, 300.
    area.SetRect(RECT{-m_surfaceOrigin.x, -m_surfaceOrigin.y, m_surface->Width() - m_surfaceOrigin.x,
                      m_surface->Height() - m_surfaceOrigin.y});
    if (m_surfaceVisible)
        area.Combine(area, *m_surfaceVisible, RGN_AND);
    return area;
}

// The starting size of -1 by -1 makes a surface DC's first call rebuild. The reference is to a
// member, so a later call may change the list a caller is still reading.
const std::vector<RECT>& DeviceContext::ClipRects() {
    // A surface may be resized under a DC.
    if (!IsMemory() && (m_surface->Width() != m_clipSurfaceSize.cx || m_surface->Height() != m_clipSurfaceSize.cy)) {
        m_clipSurfaceSize = SIZE{m_surface->Width(), m_surface->Height()};
        m_clipDirty = true;
    }
    if (m_clipDirty) {
        PixelRegion area = VisibleArea();
        if (m_state.clip)
            area.Combine(area, *m_state.clip, RGN_AND);
        m_clipRects = area.Rects();
        m_clipDirty = false;
    }
    return m_clipRects;
}

// Worked out afresh on each call, and the clip from SetClip is left out.
RECT DeviceContext::VisibleBox() {
    PixelRegion area = VisibleArea();
    return area.Box();
}

PixelBuffer* DeviceContext::Target() {
    if (IsMemory())
        return &m_state.bitmap->Pixels();
    // Attached anew on each call, since the surface's size may have changed. The view counts in
    // surface pixels, so device coordinates need TargetOffset added.
    m_surfaceView.Attach(m_surface->Row(0), m_surface->Width(), m_surface->Height());
    return &m_surfaceView;
}

void DeviceContext::MonoColors(std::uint32_t colors[2]) const {
    colors[0] = PixelFromColor(m_state.textColor);
    colors[1] = PixelFromColor(m_state.bkColor);
}

// Leaves *color untouched when it returns false.
bool DeviceContext::BrushIsSolid(std::uint32_t* color) const {
    if (m_state.brush == nullptr || m_state.brush->GetKind() != GdiBrush::Kind::Solid)
        return false;
    *color = PixelFromColor(m_state.brush->Color());
    return true;
}

bool DeviceContext::BrushRow(int x, int y, int count, std::uint32_t* out) const {
    const GdiBrush* brush = m_state.brush;
    if (brush == nullptr || brush->GetKind() == GdiBrush::Kind::Null)
        return false;
    if (brush->GetKind() == GdiBrush::Kind::Solid) {
        const std::uint32_t color = PixelFromColor(brush->Color());
        for (int i = 0; i < count; ++i)
            out[i] = color;
        return true;
    }
    const PixelBuffer& pattern = brush->Pattern();
    const int width = pattern.Width();
    std::uint32_t mono[2];
    MonoColors(mono);
    const int py = Wrap(y - m_state.brushOrigin.y, pattern.Height());
    // For x = -3, brush origin 0, width 8 and count 10, px is 5: the loop copies columns 5 to 7,
    // then seven pixels from column 0.
    int px = Wrap(x - m_state.brushOrigin.x, width);
    // Read whole pattern rows and repeat them.
    int done = 0;
    while (done < count) {
        const int n = std::min(count - done, width - px);
        pattern.ReadRow(px, py, n, out + done, brush->PatternTakesDcColors() ? mono : nullptr);
        done += n;
        px = 0;
    }
    return true;
}

}  // namespace wce
