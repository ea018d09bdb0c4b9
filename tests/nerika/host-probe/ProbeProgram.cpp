// The probe's program (see ProbeProgram.h).
#include "tests/nerika/host-probe/ProbeProgram.h"

#include "platform/Windows.h"
#include "platform/registry/Registry.h"
#include "platform/user/User.h"
#include "tests/nerika/host-probe/ProbeColours.h"

using namespace wce;

namespace {

const WCHAR* const kClass = kProbeClass;
const WCHAR* const kTitle = kProbeTitle;
const WCHAR* const kKey = kProbeKey;

// Kept at namespace scope since the window procedure gets no data of its own. ProbeMain sets all
// three back, so a second run in the same process starts afresh.
COLORREF g_colour = kStartColour;
DWORD g_activations = 0;
bool g_shown = false;

// Opens the key anew for each value, creating it when missing. When that fails the value is
// dropped and the program goes on.
void Record(const WCHAR* name, DWORD value) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, 0, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }
}

// Only stores the colour and marks the window for repainting; the next WM_PAINT does the filling.
// FALSE skips the erase, as that paint covers the whole client area.
void Recolour(HWND window, COLORREF colour) {
    g_colour = colour;
    InvalidateRect(window, nullptr, FALSE);
}

LRESULT ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            HBRUSH brush = CreateSolidBrush(g_colour);
            RECT client;
            GetClientRect(window, &client);
            FillRect(dc, &client, brush);
            DeleteObject(brush);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_TSOFT1) {
                Recolour(window, kSoftKeyColour);
            } else if (wParam == VK_DOWN) {
                Recolour(window, kDownColour);
            }
            return 0;
        case WM_KEYUP:
            if (wParam == VK_TBACK) {
                Recolour(window, kStartColour);
            }
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                // The first activation comes with showing the window and only sets g_shown. The
                // second writes 1, the third 2.
                if (g_shown) {
                    Record(u"activations", ++g_activations);
                }
                g_shown = true;
            }
            return DefWindowProc(window, message, wParam, lParam);
        case WM_CLOSE:
            Record(u"closed", 1);
            // Leads to WM_DESTROY, whose quit message ends the loop in ProbeMain.
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

int ProbeMain(HINSTANCE instance) {
    g_colour = kStartColour;
    g_activations = 0;
    g_shown = false;
    // Taken before any window exists and never owned: its mere existence under this name marks the
    // running copy.
    HANDLE mutex = CreateMutex(nullptr, FALSE, kClass);
    if (mutex == nullptr) {
        return 3;
    }
    // Read straight after CreateMutex, which hands out a valid handle also when the name exists
    // already; another call between could change the error.
    if (GetLastError() == static_cast<DWORD>(ERROR_ALREADY_EXISTS)) {
        CloseHandle(mutex);
        HWND running = FindWindow(kClass, kTitle);
        if (running != nullptr) {
            SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<UINT_PTR>(running) | 1));
        }
        // 4 means that the mutex was there but its window was not found.
        return running != nullptr ? 0 : 4;
    }
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClass;
    RegisterClass(&windowClass);
    RECT area;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    HWND window = CreateWindowEx(0, kClass, kTitle, WS_VISIBLE, area.left, area.top, area.right - area.left,
                                 area.bottom - area.top, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        CloseHandle(mutex);
        return 5;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    // GetMessage gives 0 for WM_QUIT, whose wParam is the exit code given to PostQuitMessage.
    while (GetMessage(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    // Held until the loop has ended, so that a copy started meanwhile finds it.
    CloseHandle(mutex);
    return static_cast<int>(message.wParam);
}
