#pragma once
// Drawing objects and their handles: bitmaps, brushes, pens, fonts and regions. An object is
// freed by DeleteObject, except while it is selected into a device context (DeleteObject then
// fails and the object stays) and except stock objects, which are never freed.
#include <cstddef>
#include <memory>

#include "platform/base/Types.h"

namespace wce {

// Object types (GetObjectType, GetCurrentObject).
inline constexpr UINT OBJ_PEN = 1;
inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_DC = 3;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;
inline constexpr UINT OBJ_REGION = 8;
inline constexpr UINT OBJ_MEMDC = 10;

class ObjectTable;
class GdiBitmap;
class GdiBrush;
class GdiPen;
class GdiFont;
class GdiRegion;

// What the handles point at. The renderer derives the real objects from these, one class for
// each kind (so a checked handle of that kind is that class); callers only pass the pointers
// around.
struct GdiObject {
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    virtual ~GdiObject() = default;

    UINT ObjectType() const { return type_; }

protected:
    explicit GdiObject(UINT type) : type_(type) {}

private:
    friend class ObjectTable;
    UINT type_;
    // Kept by the object table, so that selecting needs no look-up.
    bool stock_ = false;
    int selections_ = 0;
    std::size_t slot_ = 0;
};
struct BitmapObject : GdiObject {
    static constexpr UINT kObjectType = OBJ_BITMAP;

private:
    friend class GdiBitmap;
    BitmapObject() : GdiObject(kObjectType) {}
};
struct BrushObject : GdiObject {
    static constexpr UINT kObjectType = OBJ_BRUSH;

private:
    friend class GdiBrush;
    BrushObject() : GdiObject(kObjectType) {}
};
struct PenObject : GdiObject {
    static constexpr UINT kObjectType = OBJ_PEN;

private:
    friend class GdiPen;
    PenObject() : GdiObject(kObjectType) {}
};
struct FontObject : GdiObject {
    static constexpr UINT kObjectType = OBJ_FONT;

private:
    friend class GdiFont;
    FontObject() : GdiObject(kObjectType) {}
};
struct RegionObject : GdiObject {
    static constexpr UINT kObjectType = OBJ_REGION;

private:
    friend class GdiRegion;
    RegionObject() : GdiObject(kObjectType) {}
};
struct DeviceContext;

using HGDIOBJ = GdiObject*;
using HBITMAP = BitmapObject*;
using HBRUSH = BrushObject*;
using HPEN = PenObject*;
using HFONT = FontObject*;
using HRGN = RegionObject*;
using HDC = DeviceContext*;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;

HGDIOBJ GetStockObject(int object);

// Selecting returns the object that was selected before (0 on failure). Selecting a region
// sets the clip region (see DeviceContext.h) and returns a region type, as a handle value.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HPEN SelectObject(HDC dc, HPEN pen);
HFONT SelectObject(HDC dc, HFONT font);

// FALSE for a null, unknown or selected object; TRUE (and nothing freed) for a stock object.
BOOL DeleteObject(HGDIOBJ object);

// Fills the object's description (BITMAP, LOGFONT, LOGPEN, LOGBRUSH) and returns the bytes
// written; with a null buffer returns the size needed. 0 for an unknown object.
int GetObject(HGDIOBJ object, int size, LPVOID buffer);
UINT GetObjectType(HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// Owners for objects and memory device contexts, so that every handle is released once.
struct DeleteObjectDeleter {
    void operator()(GdiObject* object) const { DeleteObject(object); }
};
template <class Object>
using UniqueGdiObject = std::unique_ptr<Object, DeleteObjectDeleter>;
using UniqueBitmap = UniqueGdiObject<BitmapObject>;
using UniqueBrush = UniqueGdiObject<BrushObject>;
using UniquePen = UniqueGdiObject<PenObject>;
using UniqueFont = UniqueGdiObject<FontObject>;
using UniqueRegion = UniqueGdiObject<RegionObject>;

BOOL DeleteDC(HDC dc);
struct DeleteDCDeleter {
    void operator()(DeviceContext* dc) const { DeleteDC(dc); }
};
using UniqueDC = std::unique_ptr<DeviceContext, DeleteDCDeleter>;

}  // namespace wce
