#pragma once
// Internal to the drawing layer. The stock objects, made on first use and never freed, and the
// brushes of the system colours. Callers hold GdiLock.
#include <array>
#include <unordered_map>
#include <utility>

#include "platform/gdi/Color.h"
#include "platform/gdi/engine/GdiObject.h"

namespace wce {

class GdiBitmap;
class GdiBrush;

class StockObjects {
public:
    static StockObjects& Instance();

    // Null for an unknown index.
    GdiObject* Stock(int index);
    GdiBitmap* MonoBitmap();  // the 1 x 1 monochrome bitmap of new memory DCs
    // A changed colour gets a new brush; the old one stays valid for whoever holds it.
    GdiBrush* SystemColorBrush(int index, COLORREF color);

private:
    static constexpr int kStockIndexes = 18;  // up to DEFAULT_GUI_FONT

    StockObjects() = default;
    GdiObject* Make(int index);

    std::array<GdiObject*, kStockIndexes> m_stock{};
    std::unordered_map<int, std::pair<COLORREF, GdiBrush*>> m_systemBrushes;
    GdiBitmap* m_monoBitmap = nullptr;
};

}  // namespace wce
