#pragma once
// Internal to the device layer (its back ends, the host program and the test driver include it).
// What the window layer needs of a back end: show the screen, wait for input, be woken, tell the
// time. A back end reports presses and releases only; the window layer makes key repeats from
// the clock, so that the headless back end stays deterministic.
#include <memory>
#include <vector>

#include "platform/base/Types.h"
#include "platform/gdi/Geometry.h"

namespace wce {

class Surface;

struct InputEvent {
    enum class Kind {
        PenDown,         // x, y in screen pixels
        PenMove,         // x, y
        PenUp,           // x, y
        KeyDown,         // key: a device virtual key (VK_*)
        KeyUp,           // key
        Close,           // the host window was closed: close the main window
        Rotate,          // turn the screen a quarter (Ctrl+R)
        SwitchApp,       // another program comes to the front
        ReturnApp,       // this program comes back to the front
        PlatformCancel,  // the platform cancels what is in front: WM_COMMAND IDCANCEL to the active dialog
    };
    Kind kind;
    int x = 0;
    int y = 0;
    UINT key = 0;
};

class Backend {
public:
    static constexpr DWORD kInfinite = 0xFFFFFFFF;

    virtual ~Backend() = default;
    // Shows the screen's pixels inside dirty (screen coordinates). Called on the UI thread with
    // the drawing lock held.
    virtual void Present(const Surface& screen, const RECT& dirty) = 0;
    // The screen changed size (rotation); the next Present shows the whole new screen.
    virtual void ScreenResized(int width, int height) = 0;
    // Waits until input is there, Wake is called or timeout milliseconds of the back end's
    // clock pass, and appends the input that arrived to events. Called on the UI thread only.
    virtual void WaitForInput(DWORD timeout, std::vector<InputEvent>& events) = 0;
    // Ends a WaitForInput early; callable from any thread.
    virtual void Wake() = 0;
    // Milliseconds of the back end's clock (GetTickCount and Sleep use it).
    virtual DWORD Now() = 0;
    // Sleep on the back end's clock; the headless one waits until the driver moves time on.
    virtual void SleepFor(DWORD milliseconds) = 0;
};

// The process's back end, set once by the host or the test driver before the system starts.
void SetBackend(std::unique_ptr<Backend> backend);
Backend* CurrentBackend();

}  // namespace wce
