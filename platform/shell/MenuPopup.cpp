/*
 * Shows one level of a popup menu as its own topmost window: it measures the items, draws them and
 * answers which item lies where. The constructor fixes the size and row positions, so a caller can
 * read the size, choose a place and only then call Show. Pen and capture messages are passed to
 * the menu tracker, which decides what they mean and calls back to select items. A static list
 * links window handles to live popups without owning them. Item rectangles for hit tests are in
 * screen coordinates, while drawing uses coordinates within the window.
 */
#include "platform/shell/internal/MenuPopup.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/shell/internal/MenuTracker.h"
#include "platform/shell/internal/ShellDrawing.h"
#include "platform/shell/internal/ShellLook.h"
#include "platform/shell/internal/ShellWindows.h"

namespace wce {

namespace {

constexpr WCHAR kClassName[] = u"shell_menu_popup";
constexpr int kBorder = 1;
// What GetMenuState returns for an item that does not exist.
constexpr UINT kNoItem = 0xFFFFFFFF;

// These pointers do not own the popups; each destructor takes its own entry out.
std::vector<MenuPopup*>& Popups() {
    static std::vector<MenuPopup*> popups;
    return popups;
}

MenuPopup* PopupOf(HWND window) {
    for (MenuPopup* popup : Popups()) {
        if (popup->Window() == window)
            return popup;
    }
    return nullptr;
}

int TextWidth(HDC dc, const std::u16string& text) {
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

void MenuPopup::RegisterWindowClass() {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &MenuPopup::WindowProc;
    windowClass.lpszClassName = kClassName;
    RegisterClass(&windowClass);  // fails harmlessly when the class is there already
}

// Measures once, so text or items changed in the menu later do not alter the size or the rows.
MenuPopup::MenuPopup(HMENU menu) : m_menu(menu) {
    m_itemHeight = SystemFontHeight() + 2 * shell_look::kMenuItemPadding;
    HDC dc = GetDC(nullptr);
    const int savedLevel = SaveDC(dc);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int widest = 0;
    // m_tops gets one entry more than there are items, so each row ends where the next begins.
    // With rows of 20 and a separator of 8, item, separator, item gives 1, 21, 29, 49 and a height
    // of 50.
    int top = kBorder;
    const int count = std::max(0, GetMenuItemCount(menu));
    for (int item = 0; item < count; ++item) {
        m_tops.push_back(top);
        const bool separator = (GetMenuState(menu, static_cast<UINT>(item), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        top += separator ? shell_look::kMenuSeparatorHeight : m_itemHeight;
        widest = std::max(widest, TextWidth(dc, ItemText(item)));
    }
    m_tops.push_back(top);
    // Puts back the font the screen DC had before it is released.
    RestoreDC(dc, savedLevel);
    ReleaseDC(nullptr, dc);
    m_width = std::max(shell_look::kMenuMinimumWidth,
                       widest + shell_look::kMenuCheckWidth + shell_look::kMenuArrowWidth + 2 * kBorder);
    m_height = top + kBorder;
}

MenuPopup::~MenuPopup() {
    auto& popups = Popups();
    // Leaves the list before the window is destroyed, so messages sent during DestroyWindow no
    // longer reach an object that is being torn down.
    popups.erase(std::remove(popups.begin(), popups.end(), this), popups.end());
    if (m_window != nullptr && IsWindow(m_window))
        DestroyWindow(m_window);
}

// On failure the popup is not listed and has no window, and the caller can simply drop it.
bool MenuPopup::Show(int x, int y) {
    RegisterWindowClass();
    m_origin = POINT{x, y};
    m_window = CreateWindowEx(WS_EX_TOPMOST, kClassName, u"", WS_POPUP, x, y, m_width, m_height, nullptr, nullptr,
                              nullptr, nullptr);
    if (m_window == nullptr)
        return false;
    Popups().push_back(this);
    // Shown without activation: the owner of the bar stays the active window.
    SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

RECT MenuPopup::ScreenRect() const {
    return RECT{m_origin.x, m_origin.y, m_origin.x + m_width, m_origin.y + m_height};
}

// Screen coordinates, inside the side borders. An index out of range gives an empty rectangle,
// which contains no point.
RECT MenuPopup::ItemRect(int item) const {
    if (item < 0 || item >= ItemCount())
        return RECT{};
    const std::size_t index = static_cast<std::size_t>(item);
    return RECT{m_origin.x + kBorder, m_origin.y + m_tops[index], m_origin.x + m_width - kBorder,
                m_origin.y + m_tops[index + 1]};
}

int MenuPopup::ItemAt(POINT screen) const {
    for (int item = 0; item < ItemCount(); ++item) {
        const RECT rect = ItemRect(item);
        // A separator reports -1, the same as a miss, so it can be neither selected nor activated
        // by pen.
        if (PtInRect(&rect, screen))
            return IsSeparator(item) ? -1 : item;
    }
    return -1;
}

std::u16string MenuPopup::ItemText(int item) const {
    const int length = GetMenuString(m_menu, static_cast<UINT>(item), nullptr, 0, MF_BYPOSITION);
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    if (length > 0)
        GetMenuString(m_menu, static_cast<UINT>(item), text.data(), length + 1, MF_BYPOSITION);
    return text;
}

UINT MenuPopup::ItemState(int item) const {
    return GetMenuState(m_menu, static_cast<UINT>(item), MF_BYPOSITION);
}

UINT MenuPopup::ItemId(int item) const {
    return GetMenuItemID(m_menu, item);
}

bool MenuPopup::IsSeparator(int item) const {
    const UINT state = ItemState(item);
    // A missing item counts as a separator, which makes the callers skip it.
    return state == kNoItem || (state & MF_SEPARATOR) != 0;
}

bool MenuPopup::IsEnabled(int item) const {
    const UINT state = ItemState(item);
    return state != kNoItem && (state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) == 0;
}

HMENU MenuPopup::ItemSubmenu(int item) const {
    return GetSubMenu(m_menu, item);
}

// Moves by step and wraps at both ends, passing over separators but stopping on greyed items.
// Adding count keeps the remainder positive: with 3 items, up from 0 gives (0 - 1 + 3) % 3 = 2.
// From -1 it starts at the first item going down or the last going up. Returns -1 if there are
// only separators.
int MenuPopup::NextSelectable(int item, int step) const {
    const int count = ItemCount();
    if (count == 0)
        return -1;
    int candidate = item;
    for (int tries = 0; tries < count; ++tries) {
        if (candidate < 0)
            candidate = step > 0 ? 0 : count - 1;
        else
            candidate = (candidate + step + count) % count;
        if (!IsSeparator(candidate))
            return candidate;
    }
    return -1;
}

void MenuPopup::Select(int item) {
    if (item == m_selected)
        return;
    m_selected = item;
    InvalidateRect(m_window, nullptr, FALSE);
}

LRESULT MenuPopup::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MenuPopup* popup = PopupOf(window);
    if (popup == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            popup->Paint();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // The captured window receives pen messages that may belong to another level, so the
            // tracker needs screen coordinates to find the right popup.
            ClientToScreen(window, &point);
            MenuTracker::Instance().OnPen(message, point);
            return 0;
        }
        case WM_CAPTURECHANGED:
            MenuTracker::Instance().OnCaptureLost(window);
            return 0;
        case WM_ACTIVATE:
            GiveBackActivation(wParam, lParam, MenuTracker::Instance().Owner());
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

void MenuPopup::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_window, &paint);
    // The window has no frame of its own, so its client area is the full measured size and the
    // border is drawn inside it.
    const RECT client{0, 0, m_width, m_height};
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    for (int item = 0; item < ItemCount(); ++item)
        DrawItem(dc, item);
    EndPaint(m_window, &paint);
}

void MenuPopup::DrawItem(HDC dc, int item) const {
    const std::size_t index = static_cast<std::size_t>(item);
    const RECT row{kBorder, m_tops[index], m_width - kBorder, m_tops[index + 1]};
    if (IsSeparator(item)) {
        const int middle = (row.top + row.bottom) / 2;
        const RECT line{row.left + 2, middle, row.right - 2, middle + 1};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    }
    const bool selected = item == m_selected;
    if (selected)
        FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    COLORREF color = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    // Grey overrides the highlight text colour, so a selected greyed item still looks disabled on
    // its highlighted row.
    if (!IsEnabled(item))
        color = GetSysColor(COLOR_GRAYTEXT);
    RECT text = row;
    // The check and arrow columns are kept free in every row, so the captions line up whether or
    // not an item has either mark.
    text.left += shell_look::kMenuCheckWidth;
    text.right -= shell_look::kMenuArrowWidth;
    DrawLabel(dc, ItemText(item).c_str(), text, color, DT_LEFT);
    if (ItemSubmenu(item) != nullptr)
        DrawSubmenuArrow(dc, row, color);
    if ((ItemState(item) & MF_CHECKED) != 0)
        DrawCheck(dc, row, color);
}

void MenuPopup::DrawSubmenuArrow(HDC dc, const RECT& row, COLORREF color) const {
    const int middle = (row.top + row.bottom) / 2;
    const int left = row.right - shell_look::kMenuArrowWidth + 4;
    // A triangle pointing right, 4 wide and 8 high, centred on the row.
    const POINT points[3] = {{left, middle - 4}, {left + 4, middle}, {left, middle + 4}};
    UniqueBrush brush(CreateSolidBrush(color));
    UniquePen pen(CreatePen(PS_SOLID, 1, color));
    const int savedLevel = SaveDC(dc);
    SelectObject(dc, brush.get());
    SelectObject(dc, pen.get());
    Polygon(dc, points, 3);
    // Deselects the brush and pen before their owners delete them at the end of the scope; GDI
    // objects must not be deleted while selected into a DC.
    RestoreDC(dc, savedLevel);
}

void MenuPopup::DrawCheck(HDC dc, const RECT& row, COLORREF color) const {
    const int middle = (row.top + row.bottom) / 2;
    const int left = row.left + 3;
    // A short stroke down and a longer one up, as an open line, so only a pen is needed.
    const POINT points[3] = {{left, middle}, {left + 3, middle + 3}, {left + 8, middle - 3}};
    UniquePen pen(CreatePen(PS_SOLID, 2, color));
    const int savedLevel = SaveDC(dc);
    SelectObject(dc, pen.get());
    Polyline(dc, points, 3);
    RestoreDC(dc, savedLevel);
}

}  // namespace wce
