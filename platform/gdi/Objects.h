#pragma once
// Public device API (platform/gdi/Gdi.h).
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

// Handle types. A handle's value is an index and a generation in the layer's handle table,
// never an address, so a deleted object's handle never names a new one. The tags are never
// objects: they give each kind its own type, and a bitmap, brush, pen, font or region handle
// converts to HGDIOBJ as on the device.
struct GdiObjectTag {
    GdiObjectTag() = delete;
};
struct BitmapTag : GdiObjectTag {};
struct BrushTag : GdiObjectTag {};
struct PenTag : GdiObjectTag {};
struct FontTag : GdiObjectTag {};
struct RegionTag : GdiObjectTag {};
struct DcTag;

using HGDIOBJ = GdiObjectTag*;
using HBITMAP = BitmapTag*;
using HBRUSH = BrushTag*;
using HPEN = PenTag*;
using HFONT = FontTag*;
using HRGN = RegionTag*;
using HDC = DcTag*;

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
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <class Tag>
using UniqueGdiObject = std::unique_ptr<Tag, DeleteObjectDeleter>;
using UniqueBitmap = UniqueGdiObject<BitmapTag>;
using UniqueBrush = UniqueGdiObject<BrushTag>;
using UniquePen = UniqueGdiObject<PenTag>;
using UniqueFont = UniqueGdiObject<FontTag>;
using UniqueRegion = UniqueGdiObject<RegionTag>;

BOOL DeleteDC(HDC dc);
struct DeleteDCDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using UniqueDC = std::unique_ptr<DcTag, DeleteDCDeleter>;

}  // namespace wce
