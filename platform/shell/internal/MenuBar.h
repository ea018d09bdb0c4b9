#pragma once
// Internal to the shell. A menu bar: a top-most window across the bottom of the screen with one or
// two buttons (the soft keys), each a command or a popup menu. Its menu (one item per button, a
// popup item holding its submenu) keeps the captions and the enabled state. The bar belongs to
// its owner: the owner gets its commands and is the one whose activity the bar follows.
#include <memory>
#include <string>
#include <vector>

#include "platform/user/Menu.h"
#include "platform/user/User.h"

namespace wce {

class MenuBar {
public:
    // Makes the bar's window; the bar takes over menu. commands holds each button's command
    // (a popup button's may be 0). Null when the window cannot be made.
    static HWND Create(HWND owner, HMENU menu, std::vector<UINT> commands, bool hidden);
    static void RegisterWindowClass();

    // The live bar of a window, the bars of an owner in creation order, and the shown one that
    // takes the soft keys (the last shown bar created), or null.
    static MenuBar* From(HWND window);
    static std::vector<MenuBar*> BarsOf(HWND owner);
    static MenuBar* ShownBarOf(HWND owner);
    static std::vector<MenuBar*> All();
    // Destroys the bars of owners that no longer exist.
    static void DestroyOrphans();

    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    HWND Window() const { return m_window; }
    HWND Owner() const { return m_owner; }
    HMENU Menu() const { return m_menu; }
    bool IsShown() const;

    int ButtonCount() const;
    RECT ButtonRect(int button) const;  // client coordinates
    std::u16string ButtonText(int button) const;
    UINT ButtonCommand(int button) const;
    bool IsButtonEnabled(int button) const;
    HMENU ButtonPopup(int button) const;  // null for a command button
    int ButtonAt(int x) const;            // -1 outside the buttons
    int ButtonOfCommand(UINT command) const;

    // A soft key or a tap on the button: a command goes to the owner, a popup opens.
    void PressButton(int button, bool byKey);
    WORD BackKeyFlags() const { return m_backKeyFlags; }
    void Redraw();
    // Across the bottom of a screen of that size.
    void Place(int screenWidth, int screenHeight);

private:
    MenuBar(HWND owner, HMENU menu, std::vector<UINT> commands);
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnEnableButton(UINT command, bool enable);
    LRESULT OnGetSubMenu(LPARAM buttonOrCommand) const;
    LRESULT OnOverrideKey(UINT key, WORD mask, WORD flags);
    void OnPaint();
    void OnPenDown(int x);
    void OnPenMove(int x, int y);
    void OnPenUp(int x, int y);
    void DrawButton(HDC dc, int button) const;

    HWND m_window = nullptr;
    HWND m_owner;
    HMENU m_menu;
    std::vector<UINT> m_commands;
    WORD m_backKeyFlags = 0;
    int m_pressed = -1;  // the command button under the pen
    bool m_pressedInside = false;
};

}  // namespace wce
