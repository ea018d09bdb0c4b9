/*
 * Drives the program through a HeadlessSession and reads its windows back with ordinary window
 * calls. Input goes to the session, which waits for idle, and queries then copy the window state
 * into plain values. A ControlView is therefore a snapshot, to be fetched again after further
 * input.
 */
#include "tests/support/UiDriver.h"

#include "platform/shell/internal/ShellSetup.h"
#include "platform/user/controls/ButtonControl.h"
#include "platform/user/internal/Screen.h"
#include "resources/NerikaResources.h"

using namespace wce;

namespace {

// The buffer starts zeroed, so a window without text gives an empty string; longer titles are cut
// to 511 characters.
std::u16string TextOf(HWND window) {
    WCHAR text[512] = {};
    GetWindowText(window, text, 512);
    return text;
}

}  // namespace

UiDriver::UiDriver(int width, int height) : m_width(width), m_height(height), m_session(width, height) {}

// Ends a program the test left running, but drops the result; a test that cares whether it ended
// calls Stop itself.
UiDriver::~UiDriver() {
    if (m_session.Running()) {
        Stop();
    }
}

// Screen size and resources are set on the calling thread before the UI thread exists; the shell
// is then initialized on the UI thread, ahead of the entry point.
bool UiDriver::Start(EntryPoint entry) {
    Screen::Instance().Resize(m_width, m_height);
    HINSTANCE instance = LoadNerikaResources();
    return m_session.Start([entry = std::move(entry), instance] {
        InitializeShell();
        return entry(instance);
    });
}

bool UiDriver::Stop() {
    return m_session.Stop();
}

// The rectangle is in screen coordinates: left 10, right 50, top 20, bottom 40 taps (30, 30).
bool UiDriver::Tap(const RECT& rect) {
    return Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

HWND UiDriver::ActiveWindow() const {
    return GetActiveWindow();
}

HWND UiDriver::ActiveDialog() const {
    HWND active = GetActiveWindow();
    // Dialogs are of the device's dialog class.
    return active != nullptr && ClassName(active) == WC_DIALOG ? active : nullptr;
}

HWND UiDriver::Focus() const {
    return GetFocus();
}

std::u16string UiDriver::Title(HWND window) const {
    return TextOf(window);
}

std::u16string UiDriver::ClassName(HWND window) const {
    WCHAR name[256] = {};
    GetClassName(window, name, 256);
    return name;
}

std::vector<ControlView> UiDriver::Controls(HWND window) const {
    std::vector<ControlView> controls;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        ControlView view;
        view.window = child;
        view.className = ClassName(child);
        view.text = TextOf(child);
        view.id = GetDlgCtrlID(child);
        view.visible = IsWindowVisible(child) != FALSE;
        view.enabled = IsWindowEnabled(child) != FALSE;
        view.focused = GetFocus() == child;
        GetWindowRect(child, &view.rect);
        // Only buttons are asked for a check state, so other classes keep the -1 of ControlView.
        if (view.className == WC_BUTTON) {
            view.check = static_cast<int>(SendMessage(child, BM_GETCHECK, 0, 0));
        }
        controls.push_back(view);
    }
    return controls;
}

std::optional<ControlView> UiDriver::Control(HWND window, int id) const {
    for (const ControlView& control : Controls(window)) {
        if (control.id == id) {
            return control;
        }
    }
    return std::nullopt;
}

std::optional<ControlView> UiDriver::DialogControl(int id) const {
    HWND dialog = ActiveDialog();
    return dialog != nullptr ? Control(dialog, id) : std::nullopt;
}

// Looks only for the id, not at visible or enabled: the tap goes to the control's place on the
// screen, and whatever window is there receives it.
bool UiDriver::TapControl(int id) {
    const std::optional<ControlView> control = DialogControl(id);
    return control.has_value() && Tap(control->rect);
}

std::optional<MenuBarView> UiDriver::MenuBar() const {
    return InspectActiveMenuBar();
}

std::optional<OpenPopupView> UiDriver::OpenPopup() const {
    return InspectOpenPopup();
}

NavigationBarView UiDriver::NavigationBar() const {
    return InspectNavigationBar();
}

std::filesystem::path UiDriver::Screenshot(const std::string& name) const {
    const std::filesystem::path path = std::filesystem::path(NERIKA_BINARY_DIR) / "screenshots" / (name + ".png");
    return m_session.SaveScreenshot(path) ? path : std::filesystem::path();
}
