/*
 * Returns the screen's brush after setting its origin for the surface about to be painted.
 */
#include "core/TiledBackground.h"

using namespace wce;

HBRUSH TiledBackgroundBrush(HBRUSH tile, HWND dialog, UINT message, HDC dc, HWND control) {
    if (tile == nullptr) {
        return nullptr;
    }
    if (message == WM_CTLCOLORDLG) {
        SetBrushOrgEx(dc, 0, 0, nullptr);
        return tile;
    }
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    // A control at (10, 20) gets origin (-10, -20), so its corner shows tile pixel (10, 20).
    SetBrushOrgEx(dc, -place.left, -place.top, nullptr);
    SetBkMode(dc, TRANSPARENT);
    return tile;
}
