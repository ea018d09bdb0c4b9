/*
 * Runs the open popup menu of a menu bar, from opening it over a button to posting the chosen
 * command to the bar's owner. The open popups form a stack with the button's popup at the bottom
 * and a submenu above it. The bottom popup holds the mouse capture, so pen input arrives there and
 * is matched to a level by screen position, while keys act on the deepest level. Closing clears
 * the stack and the shared state together, and losing the capture closes the menu as well.
 */
#include "platform/shell/internal/MenuTracker.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/shell/internal/MenuBar.h"
#include "platform/shell/internal/ShellLook.h"

namespace wce {

namespace {

// Keeps a popup of that size on the screen and above the menu bar.
POINT ClampToScreen(int x, int y, SIZE size) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int bottom = GetSystemMetrics(SM_CYSCREEN) - shell_look::kBarHeight;
    // The outer max wins when the popup is larger than the space, so its left and top edges stay
    // visible. With a width of 240 and a popup of 100, x = 200 becomes 140.
    x = std::max(0, std::min(x, width - size.cx));
    y = std::max(0, std::min(y, bottom - size.cy));
    return POINT{x, y};
}

}  // namespace

MenuTracker& MenuTracker::Instance() {
    static MenuTracker tracker;
    return tracker;
}

bool MenuTracker::Open(MenuBar& bar, int button, bool byKey) {
    // One menu is open at a time, and closing the old one resets the fields that are filled in
    // below.
    Close();
    HMENU menu = bar.ButtonPopup(button);
    if (menu == nullptr)
        return false;
    m_owner = bar.Owner();
    m_bar = bar.Window();
    m_button = button;
    // Sent and not posted, so the owner can still change items before the popup is built and
    // measured on the next line.
    SendMessage(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), button);
    auto level = std::make_unique<MenuPopup>(menu);
    RECT barRect{};
    GetWindowRect(m_bar, &barRect);
    const RECT buttonRect = bar.ButtonRect(button);
    const SIZE size = level->Size();
    // The left button's popup starts at its left edge, the right one's ends at its right edge.
    const int x = buttonRect.left == 0 ? barRect.left : barRect.left + buttonRect.right - size.cx;
    const POINT origin = ClampToScreen(x, barRect.top - size.cy, size);
    if (!level->Show(origin.x, origin.y)) {
        // Undoes the fields set above, so a failed Show leaves no bar or button recorded as open.
        m_bar = nullptr;
        m_owner = nullptr;
        m_button = -1;
        return false;
    }
    if (byKey)
        level->Select(level->NextSelectable(-1, 1));
    // From here pen input anywhere comes to the first popup, which is how a tap outside is
    // noticed.
    SetCapture(level->Window());
    m_levels.push_back(std::move(level));
    m_submenuParent = -1;
    bar.Redraw();
    return true;
}

// Destroys the popups from the deepest up. m_closing stops a second entry, since ReleaseCapture
// sends WM_CAPTURECHANGED, which leads back here through OnCaptureLost.
void MenuTracker::Close() {
    if (m_closing || m_levels.empty())
        return;
    m_closing = true;
    if (GetCapture() == m_levels.front()->Window())
        ReleaseCapture();
    while (!m_levels.empty())
        m_levels.pop_back();
    HWND bar = m_bar;
    m_bar = nullptr;
    m_owner = nullptr;
    m_button = -1;
    m_submenuParent = -1;
    m_penDown = false;
    m_closing = false;
    // The bar is looked up by handle because it may be gone by now; if found, it is redrawn so the
    // button no longer looks pressed.
    if (MenuBar* menuBar = MenuBar::From(bar))
        menuBar->Redraw();
}

bool MenuTracker::IsOpenFor(HWND bar, int button) const {
    // A negative button asks about the bar as a whole.
    return IsOpen() && bar == m_bar && (button < 0 || button == m_button);
}

// Drops the levels deeper than the given one first, then puts the child on top. The level must
// exist. Returns false for a greyed item, one without a submenu, or a window that cannot be made.
bool MenuTracker::OpenSubmenu(int level, int item, bool selectFirst) {
    while (LevelCount() > level + 1)
        m_levels.pop_back();
    MenuPopup& parent = *m_levels[static_cast<std::size_t>(level)];
    HMENU menu = parent.ItemSubmenu(item);
    if (menu == nullptr || !parent.IsEnabled(item))
        return false;
    parent.Select(item);
    SendMessage(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), item);
    auto child = std::make_unique<MenuPopup>(menu);
    const RECT parentRect = parent.ScreenRect();
    const RECT itemRect = parent.ItemRect(item);
    const SIZE size = child->Size();
    // Beside the parent, on its right unless the screen ends first.
    int x = parentRect.right - 2;
    if (x + size.cx > GetSystemMetrics(SM_CXSCREEN))
        x = parentRect.left - size.cx + 2;
    // The child's border is 1 pixel, so starting 1 higher puts its first row level with the parent
    // item, unless clamping moves it.
    const POINT origin = ClampToScreen(x, itemRect.top - 1, size);
    if (!child->Show(origin.x, origin.y))
        return false;
    if (selectFirst)
        child->Select(child->NextSelectable(-1, 1));
    m_levels.push_back(std::move(child));
    m_submenuParent = item;
    return true;
}

void MenuTracker::CloseSubmenu() {
    if (LevelCount() > 1) {
        m_levels.pop_back();
        m_submenuParent = -1;
    }
}

void MenuTracker::Activate(int level, int item, bool byKey) {
    MenuPopup& popup = *m_levels[static_cast<std::size_t>(level)];
    if (item < 0 || !popup.IsEnabled(item))
        return;  // greyed items cannot be chosen
    if (popup.ItemSubmenu(item) != nullptr) {
        // A submenu already open for this item is left alone. The pen opens it on the way down,
        // and the release would otherwise build it again.
        if (!(level + 1 < LevelCount() && m_submenuParent == item))
            OpenSubmenu(level, item, byKey);
        return;
    }
    const UINT command = popup.ItemId(item);
    // The command and owner are copied first because Close destroys the popup and clears m_owner.
    HWND owner = m_owner;
    Close();
    PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
}

void MenuTracker::OnKeyDown(UINT key) {
    if (!IsOpen())
        return;
    MenuPopup& deepest = Deepest();
    const int deepestLevel = LevelCount() - 1;
    switch (key) {
        case VK_UP:
            deepest.Select(deepest.NextSelectable(deepest.Selected(), -1));
            break;
        case VK_DOWN:
            deepest.Select(deepest.NextSelectable(deepest.Selected(), 1));
            break;
        case VK_RIGHT:
            if (deepest.Selected() >= 0 && deepest.ItemSubmenu(deepest.Selected()) != nullptr)
                OpenSubmenu(deepestLevel, deepest.Selected(), true);
            break;
        case VK_LEFT:
            // Does nothing on the first level, so the left key cannot close the whole menu, unlike
            // the back key.
            CloseSubmenu();
            break;
        case VK_RETURN:
            Activate(deepestLevel, deepest.Selected(), true);
            break;
        case VK_TBACK:
            if (LevelCount() > 1)
                CloseSubmenu();
            else
                Close();
            break;
        case VK_TSOFT1:
        case VK_TSOFT2:
            Close();
            break;
        default:
            break;  // the popup holds the keys while it is open
    }
}

int MenuTracker::LevelAt(POINT screen) const {
    // Deepest first, because a submenu overlaps its parent and lies on top of it.
    for (int level = LevelCount() - 1; level >= 0; --level) {
        const RECT rect = Level(level).ScreenRect();
        if (PtInRect(&rect, screen))
            return level;
    }
    return -1;
}

void MenuTracker::OnPen(UINT message, POINT screen) {
    if (!IsOpen())
        return;
    const int level = LevelAt(screen);
    const int item = level >= 0 ? Level(level).ItemAt(screen) : -1;
    switch (message) {
        case WM_LBUTTONDOWN:
            m_penDown = true;
            if (level < 0) {
                Close();  // a tap outside closes the popup, and does nothing else
                return;
            }
            if (item < 0)
                return;
            // Choosing another item in the parent closes the submenu that belongs to the old one.
            if (level + 1 < LevelCount() && item != m_submenuParent)
                CloseSubmenu();
            m_levels[static_cast<std::size_t>(level)]->Select(item);
            if (m_levels[static_cast<std::size_t>(level)]->ItemSubmenu(item) != nullptr && item != m_submenuParent)
                OpenSubmenu(level, item, false);
            break;
        case WM_MOUSEMOVE:
            // Dragging only moves the highlight; a submenu is opened by pressing or releasing on
            // its item.
            if (m_penDown && item >= 0)
                m_levels[static_cast<std::size_t>(level)]->Select(item);
            break;
        case WM_LBUTTONUP:
            m_penDown = false;
            // Releasing on a separator, a border or outside chooses nothing and leaves the menu
            // open.
            if (item >= 0)
                Activate(level, item, false);
            break;
        default:
            break;
    }
}

void MenuTracker::OnCaptureLost(HWND window) {
    // Only the first popup holds the capture, so the message counts for that window alone, and not
    // while Close itself is releasing it.
    if (!m_closing && IsOpen() && window == m_levels.front()->Window())
        Close();
}

}  // namespace wce
