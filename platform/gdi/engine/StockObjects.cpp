/*
 * Creates shared drawing objects on demand and hands out plain pointers to them. Stock looks in a
 * slot per index and calls Make on a miss, while MonoBitmap and SystemColorBrush keep caches of
 * their own. Each new object passes through Keep, which marks it as stock and gives its ownership
 * to the handle table. The caches have no locking here, so calls must be serialised by the caller.
 */
#include "platform/gdi/engine/StockObjects.h"

#include <memory>

#include "platform/base/HandleTable.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/engine/GdiBitmap.h"
#include "platform/gdi/engine/GdiBrush.h"
#include "platform/gdi/engine/GdiFont.h"
#include "platform/gdi/engine/GdiPen.h"

namespace wce {

namespace {

// The stock brushes and pens, as a table.
struct StockColorObject {
    int index;
    bool pen;
    // Selects PS_NULL for a pen and Kind::Null for a brush.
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

// Puts a stock object into the handle table, where it stays.
template <class Object>
Object* Keep(std::unique_ptr<Object> object) {
    // The pointer is taken before the move empties object, and the object is marked as stock
    // before the table can hand it out.
    Object* kept = object.get();
    kept->MakeStock();
    HandleTable::Instance().Add(std::move(object));
    return kept;
}

}  // namespace

StockObjects& StockObjects::Instance() {
    // Lives to the end of the process: stock objects must outlive every static user.
    static StockObjects* stock = new StockObjects();
    return *stock;
}

GdiObject* StockObjects::Stock(int index) {
    if (index < 0 || index >= kStockIndexes)
        return nullptr;
    // The reference stays valid while Make calls back into Stock, because m_stock is a fixed
    // array. A null result leaves the slot empty, so the next call tries again.
    GdiObject*& stock = m_stock[static_cast<std::size_t>(index)];
    if (stock == nullptr)
        stock = Make(index);
    return stock;
}

GdiObject* StockObjects::Make(int index) {
    for (const StockColorObject& entry : kStockColorObjects) {
        if (entry.index != index)
            continue;
        if (entry.pen)
            return Keep(std::make_unique<GdiPen>(entry.null ? PS_NULL : PS_SOLID, 1, entry.color));
        return Keep(std::make_unique<GdiBrush>(entry.null ? GdiBrush::Kind::Null : GdiBrush::Kind::Solid, entry.color));
    }
    // Both font indexes share one object: the inner call fills the SYSTEM_FONT slot and the outer
    // one stores the same pointer.
    if (index == DEFAULT_GUI_FONT)
        return Stock(SYSTEM_FONT);
    if (index == SYSTEM_FONT)
        return Keep(std::make_unique<GdiFont>(GdiFont::SystemLogFont()));
    return nullptr;
}

GdiBitmap* StockObjects::MonoBitmap() {
    if (m_monoBitmap == nullptr) {
        auto bitmap = std::make_unique<GdiBitmap>(false);
        bitmap->Pixels().Allocate(1, 1, PixelBuffer::Format::Mono, true, 2);
        m_monoBitmap = Keep(std::move(bitmap));
    }
    return m_monoBitmap;
}

// One brush is remembered per index, that of the latest colour. Replacing the entry does not
// destroy the old brush, which the handle table still owns.
GdiBrush* StockObjects::SystemColorBrush(int index, COLORREF color) {
    auto found = m_systemBrushes.find(index);
    if (found != m_systemBrushes.end() && found->second.first == color)
        return found->second.second;
    GdiBrush* brush = Keep(std::make_unique<GdiBrush>(GdiBrush::Kind::Solid, color));
    m_systemBrushes[index] = {color, brush};
    return brush;
}

}  // namespace wce
