#pragma once
// Internal to the device layer: how the window layer lets the shell (navigation bar, menu bars,
// Back key, rotation) take part without knowing it. All hooks run on the UI thread.
#include "platform/base/Types.h"
#include "platform/gdi/Geometry.h"
#include "platform/user/User.h"

namespace wce {

struct ShellHooks {
    // Each key press (WM_KEYDOWN, repeats included) and release (WM_KEYUP), before it is posted
    // to the focus; true when the shell took it (soft keys, Back on a menu bar that overrides it).
    bool (*filterKey)(UINT message, UINT key, LPARAM flags) = nullptr;
    // The active top-level window changed, or its title did; null while no program of ours is
    // in front (after SHNavigateBack or a switch to another program).
    void (*activeChanged)(HWND active) = nullptr;
    // The screen was turned to width x height; the shell moves its bars and full-screen windows
    // and sets the work area before the window layer broadcasts WM_SETTINGCHANGE.
    void (*screenChanged)(int width, int height) = nullptr;
};

void SetShellHooks(const ShellHooks& hooks);
const ShellHooks& GetShellHooks();

// The part of the screen that windows may fill (screen minus the bars); the shell sets it.
void SetWorkArea(const RECT& area);
RECT GetWorkArea();
// Back to the default (the screen less the navigation and menu bars) after the screen turned,
// until the shell sets its own again.
void ResetWorkArea();

}  // namespace wce
