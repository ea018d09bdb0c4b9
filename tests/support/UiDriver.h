#pragma once
// The whole system in this process on the headless back end, on a UI thread of its own, driven
// as a user drives it: taps, keys, typing, the soft keys and Back, with the virtual clock moved
// only when the test says so. After each input the driver waits until the system is idle (no
// message pending, no paint due, no timer due now), so what the test reads next is what the
// user would see. Windows are read while the UI thread idles.
//
//   UiDriver ui;
//   ASSERT_TRUE(ui.StartNerika());       // or ui.Start(entry) with a test's own program
//   ui.SoftKey1();                        // F1: the left menu-bar button
//   EXPECT_EQ(ui.Title(ui.ActiveWindow()), u"Search");
//   ui.Screenshot("search-grid");         // build/screenshots/search-grid.png
//   ui.Stop();                            // closes the main window, joins the UI thread
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/HeadlessSession.h"
#include "platform/shell/internal/ShellInspect.h"
#include "platform/user/User.h"

struct ControlView {
    wce::HWND window = nullptr;
    std::u16string className;
    std::u16string text;
    int id = 0;
    bool visible = false;
    bool enabled = false;
    bool focused = false;
    wce::RECT rect{};  // screen coordinates
    int check = -1;    // a BUTTON's BST_* check state; -1 for other classes
};

class UiDriver {
public:
    using EntryPoint = std::function<int(wce::HINSTANCE instance)>;

    explicit UiDriver(int width = 240, int height = 320);
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    // Sets the screen, registers the program's resources, starts the shell and entry on the UI
    // thread and waits for the first idle moment. False when it did not settle.
    bool Start(EntryPoint entry);
    // Start with the system's own entry point (link nerika_ui_driver_system).
    bool StartNerika();
    // Closes the main window as closing the host window does and joins the UI thread; false
    // when the system did not end.
    bool Stop();
    bool Running() const { return m_session.Running(); }
    int ExitCode() const { return m_session.ExitCode(); }

    // Input; each waits until idle and is false when the system did not settle (or has ended).
    bool Tap(int x, int y) { return m_session.Tap(x, y); }
    bool Tap(const wce::RECT& rect);  // its centre
    bool PenDown(int x, int y) { return m_session.PenDown(x, y); }
    bool PenMove(int x, int y) { return m_session.PenMove(x, y); }
    bool PenUp(int x, int y) { return m_session.PenUp(x, y); }
    bool KeyDown(wce::UINT key) { return m_session.KeyDown(key); }
    bool KeyUp(wce::UINT key) { return m_session.KeyUp(key); }
    bool Key(wce::UINT key, wce::DWORD holdMilliseconds = 0) { return m_session.Key(key, holdMilliseconds); }
    bool Type(const std::string& text) { return m_session.Type(text); }
    bool SoftKey1() { return Key(wce::VK_TSOFT1); }
    bool SoftKey2() { return Key(wce::VK_TSOFT2); }
    bool Back() { return Key(wce::VK_TBACK); }
    bool Rotate() { return m_session.Rotate(); }
    bool SwitchApp() { return m_session.SwitchApp(); }
    bool ReturnApp() { return m_session.ReturnApp(); }
    // The platform cancels the dialog in front: WM_COMMAND IDCANCEL.
    bool PlatformCancel() { return m_session.PlatformCancel(); }
    bool WaitUntilIdle() { return m_session.WaitUntilIdle(); }
    bool Advance(wce::DWORD milliseconds) { return m_session.Advance(milliseconds); }

    // Windows, read while idle.
    wce::HWND ActiveWindow() const;
    // The active window when it is a dialog, else null.
    wce::HWND ActiveDialog() const;
    wce::HWND Focus() const;
    std::u16string Title(wce::HWND window) const;
    std::u16string ClassName(wce::HWND window) const;
    // The direct children of window, in z-order (top first).
    std::vector<ControlView> Controls(wce::HWND window) const;
    // The first child of window with that id, or nothing.
    std::optional<ControlView> Control(wce::HWND window, int id) const;
    // The active dialog's control with that id, or nothing (no dialog in front, or no such id).
    std::optional<ControlView> DialogControl(int id) const;
    // Taps the centre of the active dialog's control with that id; false when there is none or
    // the system did not settle.
    bool TapControl(int id);
    // The bar that takes the soft keys now, the open popup, the navigation bar.
    std::optional<wce::MenuBarView> MenuBar() const;
    std::optional<wce::OpenPopupView> OpenPopup() const;
    wce::NavigationBarView NavigationBar() const;

    // The screen as presented.
    wce::Surface Screen() const { return m_session.Screen(); }
    std::uint32_t Pixel(int x, int y) const { return m_session.Pixel(x, y); }
    int Width() const { return m_session.Width(); }
    int Height() const { return m_session.Height(); }
    // Writes build/screenshots/<name>.png (of the build the test runs in) and returns its path;
    // empty when it could not be written.
    std::filesystem::path Screenshot(const std::string& name) const;

    HeadlessSession& Session() { return m_session; }

private:
    int m_width;
    int m_height;
    HeadlessSession m_session;
};
