#include "core/NerikaMain.h"

#include "core/app/MainModule.h"
#include "core/app/MainWindow.h"
#include "platform/user/User.h"
#include "resources/StringIds.h"

using namespace wce;

namespace {

constexpr int kTitleChars = 20;
constexpr int kInstanceRounds = 5;
constexpr DWORD kFindWindowWait = 500;
constexpr const WCHAR* kMutexName = u"Nerika";

enum class InstanceOutcome { First, RaisedOther, Failed };

// Keeps the mutex when this is the only copy; otherwise brings the running copy's window to the
// front. A copy whose mutex exists but whose window is not found yet is given a few rounds.
InstanceOutcome ActivateRunningInstance(const WCHAR* title) {
    for (int round = 0; round < kInstanceRounds; ++round) {
        HANDLE mutex = CreateMutex(nullptr, FALSE, kMutexName);
        if (mutex == nullptr) {
            return InstanceOutcome::Failed;
        }
        if (GetLastError() != static_cast<DWORD>(ERROR_ALREADY_EXISTS)) {
            g_main.mutex = mutex;
            return InstanceOutcome::First;
        }
        CloseHandle(mutex);
        HWND running = FindWindow(kMainWindowClass, title);
        if (running == nullptr) {
            Sleep(kFindWindowWait);
            running = FindWindow(kMainWindowClass, title);
        }
        if (running != nullptr) {
            SetForegroundWindow(running);
            return InstanceOutcome::RaisedOther;
        }
    }
    return InstanceOutcome::Failed;
}

bool RegisterMainClass(HINSTANCE instance) {
    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kMainWindowClass;
    return RegisterClass(&windowClass) != 0;
}

int RunMessageLoop() {
    MSG message{};
    while (GetMessage(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}

void ReleaseMutex() {
    if (g_main.mutex != nullptr) {
        CloseHandle(g_main.mutex);
        g_main.mutex = nullptr;
    }
}

}  // namespace

int NerikaWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    g_main.instance = instance;
    WCHAR title[kTitleChars + 1] = {};
    LoadString(instance, IDS_APP_TITLE, title, kTitleChars + 1);
    if (ActivateRunningInstance(title) != InstanceOutcome::First) {
        return 0;
    }
    RegisterMainClass(instance);  // a class left by an earlier run in this process is the same
    HWND window = CreateWindow(kMainWindowClass, title, WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        // The quit message of the failed creation is not for a later run in this process.
        MSG pending{};
        PeekMessage(&pending, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        ReleaseMutex();
        return 0;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    const int exitCode = RunMessageLoop();
    ShutDown();
    ReleaseMutex();
    return exitCode;
}
