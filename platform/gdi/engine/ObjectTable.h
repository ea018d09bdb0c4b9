#pragma once
// Every live drawing object and device context, so that a handle can be checked before use,
// with the stock objects (made on first use, never freed) and how often each object is
// selected. A check is one probe of a handle set; what the table keeps about a live object
// (stock, selection count, its slot) lives in the object, so selecting needs no look-up.
#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gdi/Color.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/engine/HandleSet.h"

namespace wce {

class ObjectTable {
public:
    static ObjectTable& Get();

    // Takes ownership; returns the object.
    template <class Object>
    Object* Add(std::unique_ptr<Object> object) {
        Object* raw = object.get();
        Insert(std::move(object), false);
        return raw;
    }
    // The object if it is live and of that kind, else null. Only GdiBitmap derives from
    // BitmapObject (and so on for each kind), so the kind tells the class.
    template <class Object>
    Object* Find(const GdiObject* handle) const {
        if (!objects_.Contains(handle) || handle->ObjectType() != Object::kObjectType) return nullptr;
        return static_cast<Object*>(const_cast<GdiObject*>(handle));
    }
    UINT TypeOf(const GdiObject* object) const;
    // For a live object (or null).
    static bool IsStock(const GdiObject* object) { return object != nullptr && object->stock_; }
    // Frees the object unless it is stock or selected; false when it is unknown or selected.
    bool Delete(GdiObject* object);
    // For live objects: those a device context holds.
    static void AddSelection(GdiObject* object) { ++object->selections_; }
    static void RemoveSelection(GdiObject* object) {
        if (object->selections_ > 0) --object->selections_;
    }

    // Null for an unknown index.
    GdiObject* Stock(int index);
    GdiObject* StockBitmap();  // the 1 x 1 monochrome bitmap of new memory DCs
    // Brushes of the system colours (owned here, never freed).
    GdiObject* SystemColorBrush(int index, COLORREF color);

    void AddDC(DeviceContext* dc) { dcs_.Insert(dc); }
    void RemoveDC(DeviceContext* dc) { dcs_.Erase(dc); }
    bool HasDC(const DeviceContext* dc) const { return dc != nullptr && dcs_.Contains(dc); }

private:
    static constexpr int kStockIndexes = 18;  // up to DEFAULT_GUI_FONT

    ObjectTable() = default;
    GdiObject* Insert(std::unique_ptr<GdiObject> object, bool stock);
    GdiObject* MakeStock(int index);

    HandleSet objects_;
    // Owners by slot; a freed slot is reused.
    std::vector<std::unique_ptr<GdiObject>> owned_;
    std::vector<std::size_t> freeSlots_;
    std::array<GdiObject*, kStockIndexes> stock_{};
    std::unordered_map<int, std::pair<COLORREF, GdiObject*>> systemBrushes_;
    GdiObject* stockBitmap_ = nullptr;
    HandleSet dcs_;
};

}  // namespace wce
