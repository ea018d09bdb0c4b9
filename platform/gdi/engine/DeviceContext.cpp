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

int Wrap(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

void RetainObject(GdiObject* object) {
    if (object != nullptr) object->AddSelection();
}

void ReleaseObject(GdiObject* object) {
    if (object != nullptr) object->RemoveSelection();
}

// Puts object into a state slot, keeping the selection counts, and returns what was there.
template <class T>
T* ReplaceSelected(T*& slot, T* object) {
    T* previous = slot;
    RetainObject(object);
    slot = object;
    ReleaseObject(previous);
    return previous;
}

}  // namespace

DeviceContext::DeviceContext() : HandleObject(kKind) {
    StockObjects& stock = StockObjects::Instance();
    state_.bitmap = stock.MonoBitmap();
    state_.brush = static_cast<GdiBrush*>(stock.Stock(WHITE_BRUSH));
    state_.pen = static_cast<GdiPen*>(stock.Stock(BLACK_PEN));
    state_.font = static_cast<GdiFont*>(stock.Stock(SYSTEM_FONT));
    Retain(state_);
}

DeviceContext::DeviceContext(Surface* surface, POINT origin, const PixelRegion* visible)
    : HandleObject(kKind), surface_(surface), surfaceOrigin_(origin) {
    StockObjects& stock = StockObjects::Instance();
    state_.brush = static_cast<GdiBrush*>(stock.Stock(WHITE_BRUSH));
    state_.pen = static_cast<GdiPen*>(stock.Stock(BLACK_PEN));
    state_.font = static_cast<GdiFont*>(stock.Stock(SYSTEM_FONT));
    if (visible != nullptr) surfaceVisible_ = *visible;
    Retain(state_);
}

DeviceContext::~DeviceContext() {
    while (!saved_.empty()) {
        const DcState state = std::move(saved_.back());
        saved_.pop_back();
        Release(state);
    }
    Release(state_);
}

void DeviceContext::Retain(const DcState& state) {
    if (state.bitmap != nullptr) {
        RetainObject(state.bitmap);
        if (!state.bitmap->IsStock()) state.bitmap->SetSelectedInto(this);
    }
    RetainObject(state.brush);
    RetainObject(state.pen);
    RetainObject(state.font);
}

void DeviceContext::Release(const DcState& state) {
    if (state.bitmap != nullptr) {
        ReleaseObject(state.bitmap);
        // The bitmap stays ours while another saved state still holds it.
        bool held = state_.bitmap == state.bitmap && &state != &state_;
        for (const DcState& other : saved_)
            if (&other != &state && other.bitmap == state.bitmap) held = true;
        if (!held && state.bitmap->SelectedInto() == this) state.bitmap->SetSelectedInto(nullptr);
    }
    ReleaseObject(state.brush);
    ReleaseObject(state.pen);
    ReleaseObject(state.font);
}

GdiBitmap* DeviceContext::SelectBitmap(GdiBitmap* bitmap) {
    if (!IsMemory() || bitmap == nullptr) return nullptr;
    const bool stock = bitmap->IsStock();
    // A bitmap can be selected into one DC at a time, as on the device.
    if (!stock && bitmap->SelectedInto() != nullptr && bitmap->SelectedInto() != this) return nullptr;
    GdiBitmap* previous = state_.bitmap;
    if (previous == bitmap) return previous;
    RetainObject(bitmap);
    if (!stock) bitmap->SetSelectedInto(this);
    state_.bitmap = bitmap;
    ReleaseObject(previous);
    bool held = false;
    for (const DcState& other : saved_)
        if (other.bitmap == previous) held = true;
    if (!held && previous != nullptr && previous->SelectedInto() == this) previous->SetSelectedInto(nullptr);
    clipDirty_ = true;
    return previous;
}

GdiBrush* DeviceContext::SelectBrush(GdiBrush* brush) { return ReplaceSelected(state_.brush, brush); }

GdiPen* DeviceContext::SelectPen(GdiPen* pen) { return ReplaceSelected(state_.pen, pen); }

GdiFont* DeviceContext::SelectFont(GdiFont* font) { return ReplaceSelected(state_.font, font); }

int DeviceContext::Save() {
    saved_.push_back(state_);
    Retain(saved_.back());
    return static_cast<int>(saved_.size());
}

bool DeviceContext::Restore(int level) {
    const int count = static_cast<int>(saved_.size());
    if (level < 0) level = count + 1 + level;
    if (level < 1 || level > count) return false;
    while (static_cast<int>(saved_.size()) >= level) {
        DcState restored = std::move(saved_.back());
        saved_.pop_back();
        // The restored state's references move into the current state.
        const DcState old = state_;
        state_ = restored;
        Release(old);
        if (state_.bitmap != nullptr && !state_.bitmap->IsStock())
            state_.bitmap->SetSelectedInto(this);
    }
    clipDirty_ = true;
    return true;
}

void DeviceContext::SetVisible(POINT origin, const PixelRegion* visible) {
    surfaceOrigin_ = origin;
    surfaceVisible_.reset();
    if (visible != nullptr) surfaceVisible_ = *visible;
    clipDirty_ = true;
}

void DeviceContext::SetClip(std::optional<PixelRegion> clip) {
    state_.clip = std::move(clip);
    clipDirty_ = true;
}

PixelRegion DeviceContext::VisibleArea() {
    PixelRegion area;
    if (IsMemory()) {
        const PixelBuffer& pixels = state_.bitmap->Pixels();
        area.SetRect(RECT{0, 0, pixels.Width(), pixels.Height()});
        return area;
    }
    area.SetRect(RECT{-surfaceOrigin_.x, -surfaceOrigin_.y, surface_->Width() - surfaceOrigin_.x,
                      surface_->Height() - surfaceOrigin_.y});
    if (surfaceVisible_) area.Combine(area, *surfaceVisible_, RGN_AND);
    return area;
}

const std::vector<RECT>& DeviceContext::ClipRects() {
    // A surface may be resized under a DC.
    if (!IsMemory() && (surface_->Width() != clipSurfaceSize_.cx || surface_->Height() != clipSurfaceSize_.cy)) {
        clipSurfaceSize_ = SIZE{surface_->Width(), surface_->Height()};
        clipDirty_ = true;
    }
    if (clipDirty_) {
        PixelRegion area = VisibleArea();
        if (state_.clip) area.Combine(area, *state_.clip, RGN_AND);
        clipRects_ = area.Rects();
        clipDirty_ = false;
    }
    return clipRects_;
}

RECT DeviceContext::VisibleBox() {
    PixelRegion area = VisibleArea();
    return area.Box();
}

PixelBuffer* DeviceContext::Target() {
    if (IsMemory()) return &state_.bitmap->Pixels();
    surfaceView_.Attach(surface_->Row(0), surface_->Width(), surface_->Height());
    return &surfaceView_;
}

void DeviceContext::MonoColors(std::uint32_t colors[2]) const {
    colors[0] = PixelFromColor(state_.textColor);
    colors[1] = PixelFromColor(state_.bkColor);
}

bool DeviceContext::BrushIsSolid(std::uint32_t* color) const {
    if (state_.brush == nullptr || state_.brush->GetKind() != GdiBrush::Kind::Solid) return false;
    *color = PixelFromColor(state_.brush->Color());
    return true;
}

bool DeviceContext::BrushRow(int x, int y, int count, std::uint32_t* out) const {
    const GdiBrush* brush = state_.brush;
    if (brush == nullptr || brush->GetKind() == GdiBrush::Kind::Null) return false;
    if (brush->GetKind() == GdiBrush::Kind::Solid) {
        const std::uint32_t color = PixelFromColor(brush->Color());
        for (int i = 0; i < count; ++i) out[i] = color;
        return true;
    }
    const PixelBuffer& pattern = brush->Pattern();
    const int width = pattern.Width();
    std::uint32_t mono[2];
    MonoColors(mono);
    const int py = Wrap(y - state_.brushOrigin.y, pattern.Height());
    int px = Wrap(x - state_.brushOrigin.x, width);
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
