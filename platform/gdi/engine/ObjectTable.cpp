/*
 * Owns the drawing objects and hands them out as raw pointers that can be checked before use.
 * Insert is the one way in: it stores the owner in a slot, writes the table's bookkeeping into the
 * object and enters its address in the handle set; Delete undoes this. Stock objects, the stock
 * bitmap and system colour brushes are made at the first request and cached as raw pointers, which
 * stay valid because Delete never frees an object marked stock.
 */
#include "platform/gdi/engine/ObjectTable.h"

#include "platform/gdi/Pen.h"
#include "platform/gdi/engine/GdiBitmap.h"
#include "platform/gdi/engine/GdiBrush.h"
#include "platform/gdi/engine/GdiFont.h"
#include "platform/gdi/engine/GdiPen.h"
#include "platform/gdi/engine/GdiRegion.h"

namespace wce {

namespace {

// The stock brushes and pens, as a table.
struct StockColorObject {
    int index;
    bool pen;
    bool null;
    COLORREF color;
};
constexpr StockColorObject kStockColorObjects[] = {
    {WHITE_BRUSH, false, false, RGB(255, 255, 255)},
    {LTGRAY_BRUSH, false, false, RGB(192, 192, 192)},
    {GRAY_BRUSH, false, false, RGB(128, 128, 128)},
    {DKGRAY_BRUSH, false, false, RGB(64, 64, 64)},
    {BLACK_BRUSH, false, false, RGB(0, 0, 0)},
    {NULL_BRUSH, false, true, 0},
    {WHITE_PEN, true, false, RGB(255, 255, 255)},
    {BLACK_PEN, true, false, RGB(0, 0, 0)},
    {NULL_PEN, true, true, 0},
};

}  // namespace

ObjectTable& ObjectTable::Get() {
    // Lives to the end of the process: stock objects must outlive every static user.
    static ObjectTable* table = new ObjectTable();
    return *table;
}

// The slot number written into the object lets Delete find its owner without a search.
GdiObject* ObjectTable::Insert(std::unique_ptr<GdiObject> object, bool stock) {
    GdiObject* raw = object.get();
    raw->stock_ = stock;
    raw->selections_ = 0;
    if (freeSlots_.empty()) {
        raw->slot_ = owned_.size();
        owned_.push_back(std::move(object));
    } else {
        raw->slot_ = freeSlots_.back();
        freeSlots_.pop_back();
        owned_[raw->slot_] = std::move(object);
    }
    objects_.Insert(raw);
    return raw;
}

UINT ObjectTable::TypeOf(const GdiObject* object) const {
    return objects_.Contains(object) ? object->ObjectType() : 0;
}

bool ObjectTable::Delete(GdiObject* object) {
    // Membership is tested by address alone, before the object is read, so a stale or null pointer
    // is refused without being followed.
    if (!objects_.Contains(object)) return false;
    // Reports success but frees nothing, since the caches here still point at the object.
    if (object->stock_) return true;
    if (object->selections_ > 0) return false;
    // The address leaves the set before the object is destroyed; from then on TypeOf gives 0 for
    // it and Find gives null.
    objects_.Erase(object);
    const std::size_t slot = object->slot_;
    owned_[slot].reset();
    freeSlots_.push_back(slot);
    return true;
}

GdiObject* ObjectTable::Stock(int index) {
    if (index < 0 || index >= kStockIndexes) return nullptr;
    // A reference into the array, so the assignment below fills the cache. An index with no stock
    // object stays null and is looked up again at each call.
    GdiObject*& stock = stock_[static_cast<std::size_t>(index)];
    if (stock == nullptr) stock = MakeStock(index);
    return stock;
}

GdiObject* ObjectTable::MakeStock(int index) {
    for (const StockColorObject& entry : kStockColorObjects) {
        if (entry.index != index) continue;
        if (entry.pen) return Insert(std::make_unique<GdiPen>(entry.null ? PS_NULL : PS_SOLID, 1, entry.color), true);
        return Insert(std::make_unique<GdiBrush>(entry.null ? GdiBrush::Kind::Null : GdiBrush::Kind::Solid, entry.color), true);
    }
    if (index == SYSTEM_FONT || index == DEFAULT_GUI_FONT) {
        // Both font indexes share one object: the call back into Stock makes or finds the system
        // font, and the outer call caches the same pointer under the second index.
        if (index == DEFAULT_GUI_FONT) return Stock(SYSTEM_FONT);
        return Insert(std::make_unique<GdiFont>(GdiFont::SystemLogFont()), true);
    }
    return nullptr;
}

GdiObject* ObjectTable::StockBitmap() {
    if (stockBitmap_ == nullptr) {
        auto bitmap = std::make_unique<GdiBitmap>(false);
        bitmap->Pixels().Allocate(1, 1, PixelBuffer::Format::Mono, true, 2);
        stockBitmap_ = Insert(std::move(bitmap), true);
    }
    return stockBitmap_;
}

GdiObject* ObjectTable::SystemColorBrush(int index, COLORREF color) {
    auto found = systemBrushes_.find(index);
    // One brush is remembered per index, so going back to an earlier colour makes another brush.
    if (found != systemBrushes_.end() && found->second.first == color) return found->second.second;
    // A changed colour gets a new brush; the old one stays valid for whoever holds it.
    GdiObject* brush = Insert(std::make_unique<GdiBrush>(GdiBrush::Kind::Solid, color), true);
    systemBrushes_[index] = {color, brush};
    return brush;
}

}  // namespace wce
