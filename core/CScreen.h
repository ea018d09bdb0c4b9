#pragma once
// What every screen shares: a modal full-screen dialog run from its template that ends with a
// command number, set up under the navigation bar with the input panel lowered and a menu bar
// of its own that passes the hardware Back key to the dialog as a notification. Each screen
// class has its own dialog procedure, which forwards to its single live object.
#include "platform/Windows.h"
#include "platform/shell/Shell.h"
#include "platform/user/Dialog.h"
#include "platform/user/User.h"

class CScreen {
public:
    virtual ~CScreen();
    CScreen(const CScreen&) = delete;
    CScreen& operator=(const CScreen&) = delete;

    // Shows the screen modally over owner (which may be none); the command it ended with.
    virtual int Run(wce::HWND owner, wce::HINSTANCE instance) = 0;

    bool IsEnding() const { return m_ending; }
    wce::HWND GetDialog() const { return m_dialog; }

    // The result of a screen whose shell set-up failed: the platform's last error in
    // failure-code form, or the generic failure code.
    static int SetUpFailureResult();
    // A Back-key notification (WM_HOTKEY carrying the Back key) on its release.
    static bool IsBackKeyRelease(wce::UINT message, wce::LPARAM lParam);
    static bool IsBackKey(wce::UINT message, wce::LPARAM lParam);

protected:
    CScreen() = default;

    int RunDialog(wce::HWND owner, wce::HINSTANCE instance, wce::UINT templateId, wce::DLGPROC procedure);
    // The pattern's initialisation: clears the ending flag, makes the dialog full screen with
    // the input panel down, creates the menu bar and overrides the Back key. False when the
    // shell could not set the dialog up; the dialog has then been ended with the failure result.
    bool SetUpScreen(wce::HWND dialog, wce::UINT menuBarId);
    // Sets the ending flag and ends the dialog with the command.
    void EndScreen(int command);

    wce::HWND m_dialog = nullptr;
    wce::HWND m_menuBar = nullptr;
    wce::HINSTANCE m_instance = nullptr;
    bool m_ending = false;
};
