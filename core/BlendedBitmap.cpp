/*
 * Combines a bitmap resource with the window colour by ANDing it onto a bitmap filled with that
 * colour. If a later step fails, the caller gets the plain loaded bitmap.
 */
#include "core/BlendedBitmap.h"

#include "platform/user/User.h"

using namespace wce;

HBITMAP LoadBlendedBitmap(HINSTANCE instance, UINT bitmapId) {
    UniqueBitmap loaded(LoadBitmap(instance, MAKEINTRESOURCE(bitmapId)));
    if (!loaded)
        return nullptr;
    BITMAP info{};
    if (GetObject(loaded.get(), sizeof info, &info) == 0)
        return loaded.release();

    UniqueDC sourceDC(CreateCompatibleDC(nullptr));
    UniqueDC targetDC(CreateCompatibleDC(nullptr));
    if (!sourceDC || !targetDC)
        return loaded.release();
    UniqueBitmap blended(CreateCompatibleBitmap(nullptr, info.bmWidth, info.bmHeight));
    if (!blended)
        return loaded.release();

    HGDIOBJ previousSource = SelectObject(sourceDC.get(), static_cast<HGDIOBJ>(loaded.get()));
    HGDIOBJ previousTarget = SelectObject(targetDC.get(), static_cast<HGDIOBJ>(blended.get()));
    const RECT all{0, 0, info.bmWidth, info.bmHeight};
    FillRect(targetDC.get(), &all, GetSysColorBrush(COLOR_WINDOW));
    // AND keeps the bits set in both: white 0xFF over 0xC0 gives 0xC0, black gives 0.
    BitBlt(targetDC.get(), 0, 0, info.bmWidth, info.bmHeight, sourceDC.get(), 0, 0, SRCAND);
    // A bitmap must leave its DC before it can be deleted or handed on.
    SelectObject(sourceDC.get(), previousSource);
    SelectObject(targetDC.get(), previousTarget);
    return blended.release();
}
