#pragma once
// Internal to the drawing layer. A drawing object in the handle table, with what DeleteObject
// needs to know of it: whether it is a stock object and how many DC states hold it selected.
#include "platform/base/HandleTable.h"
#include "platform/gdi/Objects.h"

namespace wce {

class GdiObject : public HandleObject {
public:
    // OBJ_BITMAP, OBJ_BRUSH ... of a drawing kind; 0 for another kind.
    static UINT ObjectTypeOf(HandleKind kind) {
        switch (kind) {
            case HandleKind::Bitmap:
                return OBJ_BITMAP;
            case HandleKind::Brush:
                return OBJ_BRUSH;
            case HandleKind::Pen:
                return OBJ_PEN;
            case HandleKind::Font:
                return OBJ_FONT;
            case HandleKind::Region:
                return OBJ_REGION;
            default:
                return 0;
        }
    }

    UINT ObjectType() const { return ObjectTypeOf(Kind()); }
    bool IsStock() const { return m_stock; }
    void MakeStock() { m_stock = true; }
    bool IsSelected() const { return m_selections > 0; }
    void AddSelection() { ++m_selections; }
    void RemoveSelection() {
        if (m_selections > 0)
            --m_selections;
    }

protected:
    explicit GdiObject(HandleKind kind) : HandleObject(kind) {}

private:
    bool m_stock = false;
    int m_selections = 0;
};

// The live drawing object of any kind behind handle, or null.
inline GdiObject* FindGdiObject(HGDIOBJ handle) {
    const std::uintptr_t value = HandleValueOf(handle);
    if (GdiObject::ObjectTypeOf(HandleTable::KindOf(value)) == 0)
        return nullptr;
    return static_cast<GdiObject*>(HandleTable::Instance().Find(value));
}

}  // namespace wce
