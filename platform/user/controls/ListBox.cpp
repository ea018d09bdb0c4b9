// The list box. Sorting compares texts without case (Latin-1 letters folded) and puts a new item
// after the equal ones. A tap selects the item under the pen (LBN_SELCHANGE when it changes) and
// a second tap on the same item within the double-tap time is LBN_DBLCLK, as the device reports a
// double tap; Enter is left to the dialog (IDOK). The keys move the selection and keep it shown.
#include "platform/user/controls/ListBox.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/CaseFold.h"
#include "platform/base/Time.h"

namespace wce {
namespace {

// In milliseconds, as GetTickCount counts.
constexpr DWORD kDoubleTapTime = 500;
constexpr int kTextMargin = 2;
// Byte offset into the extra window bytes reserved when the class is registered.
constexpr int kObjectSlot = 0;

// Null before WM_NCCREATE has stored the object and after WM_NCDESTROY has cleared the slot.
ListBox* ObjectOf(HWND window) {
    return reinterpret_cast<ListBox*>(GetWindowLongPtr(window, kObjectSlot));
}

// A strict order, as the binary search in SortedPosition needs: "BOX" and "box" are equal, so
// neither comes before the other, and "Box" comes before "boxer" because a prefix sorts first.
bool Before(std::u16string_view a, std::u16string_view b) {
    const std::size_t count = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < count; ++i) {
        const WCHAR x = FoldCase(a[i]), y = FoldCase(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

ATOM RegisterListBoxClass() {
    WNDCLASS info{};
    info.lpfnWndProc = &ListBox::Procedure;
    info.cbWndExtra = sizeof(LONG_PTR);
    info.hbrBackground = nullptr;  // the parent's WM_CTLCOLORLISTBOX brush, at WM_PAINT
    info.lpszClassName = WC_LISTBOX;
    return RegisterClass(&info);
}

// The window owns its ListBox: created at WM_NCCREATE, deleted at WM_NCDESTROY. Messages outside
// that span get default handling.
LRESULT ListBox::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtr(window, kObjectSlot, reinterpret_cast<LONG_PTR>(new ListBox(window)));
        return DefWindowProc(window, message, wParam, lParam);
    }
    ListBox* list = ObjectOf(window);
    if (list == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The slot is cleared before the delete, so a later message finds null and not a dead
        // object.
        SetWindowLongPtr(window, kObjectSlot, 0);
        delete list;
        return DefWindowProc(window, message, wParam, lParam);
    }
    return list->Handle(message, wParam, lParam);
}

ListBox::ListBox(HWND window) : m_window(window) {
    // Measures the system font, so the item height is valid before the first message needs it.
    SetFont(nullptr);
}

DWORD ListBox::Style() const {
    return static_cast<DWORD>(GetWindowLong(m_window, GWL_STYLE));
}

LRESULT ListBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = true;
    // List messages go first. A separate flag tells whether one was handled, because 0 and LB_ERR
    // are both real answers.
    const LRESULT answer = HandleListMessage(message, wParam, lParam, &handled);
    if (handled)
        return answer;
    switch (message) {
        case WM_CREATE:
            // Remembered from creation, since the bar itself comes and goes with the number of
            // items.
            m_hasScrollBar = (Style() & WS_VSCROLL) != 0;
            m_redraw = (Style() & LBS_NOREDRAW) == 0;
            UpdateScrollBar();
            return 0;
        case WM_DESTROY:
            // The owner frees each item's data while the list is still whole.
            for (int index = 0; index < Count(); ++index)
                SendDeleteItem(index);
            m_items.clear();
            return 0;
        case WM_SIZE:
            UpdateScrollBar();
            // The page size may have changed, so the old top is clamped again: with 10 items,
            // growing from 4 to 6 rows lowers a top of 6 to 4.
            SetTop(m_top);
            if (Valid(m_selection))
                EnsureVisible(m_selection);
            return 0;
        case WM_SETFONT:
            SetFont(reinterpret_cast<HFONT>(wParam));
            UpdateScrollBar();
            if (LOWORD(lParam) != 0)
                Redraw();
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(m_font);
        case WM_SETREDRAW:
            // While redraw is off, neither invalidation nor scroll bar updates happen; turning it
            // on catches up on both, so a long fill costs one update.
            m_redraw = wParam != 0;
            if (m_redraw) {
                UpdateScrollBar();
                InvalidateRect(m_window, nullptr, TRUE);
            }
            return 0;
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills every pixel
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ENABLE:
            Redraw();
            return 0;
        case WM_SETFOCUS:
            m_focused = true;
            // Without a selection the focus frame sits on the top item, so that row is the one to
            // repaint.
            InvalidateItem(Valid(m_selection) ? m_selection : m_top);
            Notify(LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            m_focused = false;
            InvalidateItem(Valid(m_selection) ? m_selection : m_top);
            Notify(LBN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
            if (KeyDown(static_cast<UINT>(wParam)))
                return 0;
            break;
        case WM_LBUTTONDOWN:
        // The system's double-click message is treated as a plain press; PenDown decides by its
        // own timing what a double tap is.
        case WM_LBUTTONDBLCLK:
            PenDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSEMOVE:
            if (m_tracking)
                PenMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP:
            if (m_tracking) {
                // Cleared before the capture is released, because ReleaseCapture sends
                // WM_CAPTURECHANGED back to this window.
                m_tracking = false;
                if (GetCapture() == m_window)
                    ReleaseCapture();
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Another window may take the capture in the middle of a drag; no WM_LBUTTONUP would
            // then end the tracking.
            m_tracking = false;
            return 0;
        case WM_VSCROLL:
            Scroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
            return 0;
        default:
            break;
    }
    return DefWindowProc(m_window, message, wParam, lParam);
}

LRESULT ListBox::HandleListMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    // Read as signed, so that the -1 some messages use for "none" or "at the end" survives.
    const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
    switch (message) {
        case LB_ADDSTRING: {
            const auto* text = reinterpret_cast<LPCWSTR>(lParam);
            // Only this message sorts; LB_INSERTSTRING keeps the position it is given even in a
            // sorted list. A null text counts as empty.
            if ((Style() & LBS_SORT) != 0)
                return Insert(SortedPosition(text != nullptr ? std::u16string(text) : std::u16string()), text);
            return Insert(Count(), text);
        }
        case LB_INSERTSTRING:
            return Insert(index == -1 ? Count() : index, reinterpret_cast<LPCWSTR>(lParam));
        case LB_DELETESTRING:
            return Delete(index);
        case LB_RESETCONTENT:
            Reset();
            return LB_OKAY;
        case LB_GETCOUNT:
            return Count();
        case LB_SETCURSEL:
            // Sends no LBN_SELCHANGE, which is kept for changes by the user. An index of -1 clears
            // the selection and still answers LB_ERR.
            return SetSelection(index);
        case LB_GETCURSEL:
            return m_selection;
        case LB_GETTEXT:
            return CopyText(index, reinterpret_cast<LPWSTR>(lParam));
        case LB_GETTEXTLEN:
            // Counts without the terminating zero, so a buffer for LB_GETTEXT needs one character
            // more.
            return Valid(index) ? static_cast<LRESULT>(m_items[index].text.size()) : LB_ERR;
        case LB_SETITEMDATA:
            if (!Valid(index))
                return LB_ERR;
            m_items[index].data = static_cast<ULONG_PTR>(lParam);
            return LB_OKAY;
        case LB_GETITEMDATA:
            return Valid(index) ? static_cast<LRESULT>(m_items[index].data) : LB_ERR;
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return Find(index, reinterpret_cast<LPCWSTR>(lParam), message == LB_FINDSTRINGEXACT);
        case LB_SELECTSTRING: {
            const int found = Find(index, reinterpret_cast<LPCWSTR>(lParam), false);
            // Matches by prefix, and leaves the selection alone when nothing is found.
            return found == LB_ERR ? LB_ERR : SetSelection(found);
        }
        case LB_GETTOPINDEX:
            return m_top;
        case LB_SETTOPINDEX:
            // Index 0 is accepted in an empty list as its only possible top.
            if (!Valid(index) && !(index == 0 && Count() == 0))
                return LB_ERR;
            SetTop(index);
            return LB_OKAY;
        case LB_GETITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (rect == nullptr || (!Valid(index) && !(index == 0 && Count() == 0)))
                return LB_ERR;
            *rect = ItemRect(index);
            return 1;
        }
        case LB_SETITEMHEIGHT:
            if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255)
                return LB_ERR;
            // A new height changes how many items fit, so the bar and the top item are worked out
            // again.
            m_itemHeight = LOWORD(lParam);
            UpdateScrollBar();
            SetTop(m_top);
            Redraw();
            return LB_OKAY;
        case LB_GETITEMHEIGHT:
            return m_itemHeight;
        case LB_ITEMFROMPOINT: {
            // Low word the nearest item, high word 1 when the point is outside the client area.
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RECT client{};
            GetClientRect(m_window, &client);
            const int item = ItemAt(point);
            // A point inside the client but below the last item counts as outside too. With 3
            // items of height 10 and top 0, y = 45 is row 4: the answer is item 2 with high word
            // 1.
            const bool outside = PtInRect(&client, point) == FALSE || !Valid(ItemAt(point));
            const int nearest = Count() == 0 ? 0 : std::clamp(item, 0, Count() - 1);
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(nearest), outside ? 1 : 0));
        }
        default:
            *handled = false;
            return 0;
    }
}

// The binary search relies on the items already being in order. It finds the first item that sorts
// after the text, which puts equal texts in order of arrival.
int ListBox::SortedPosition(const std::u16string& text) const {
    const auto after =
        std::upper_bound(m_items.begin(), m_items.end(), text,
                         [](const std::u16string& value, const Item& item) { return Before(value, item.text); });
    return static_cast<int>(after - m_items.begin());
}

LRESULT ListBox::Insert(int index, LPCWSTR text) {
    // An index equal to the count is valid and appends.
    if (index < 0 || index > Count())
        return LB_ERR;
    Item item;
    if (text != nullptr)
        item.text = text;
    m_items.insert(m_items.begin() + index, std::move(item));
    // Keeps the same item selected: with item 2 selected, inserting at 2 moves the selection to 3.
    // A selection of -1 is below every valid index and stays.
    if (m_selection >= index)
        ++m_selection;
    UpdateScrollBar();
    Redraw();
    return index;
}

void ListBox::SendDeleteItem(int index) {
    const HWND parent = GetParent(m_window);
    if (parent == nullptr || !Valid(index))
        return;
    const UINT id = static_cast<UINT>(GetDlgCtrlID(m_window));
    // Lives on the stack, so the parent may use it only while it handles the message; SendMessage
    // returns after that.
    DELETEITEMSTRUCT item{ODT_LISTBOX, id, static_cast<UINT>(index), m_window, m_items[index].data};
    SendMessage(parent, WM_DELETEITEM, id, reinterpret_cast<LPARAM>(&item));
}

LRESULT ListBox::Delete(int index) {
    if (!Valid(index))
        return LB_ERR;
    // The owner may destroy the list while it frees the item: then this object is gone.
    const HWND self = m_window;
    SendDeleteItem(index);
    // The window is tested through the local handle before any member is read. The index is tested
    // again because the parent may have changed the list while handling the message.
    if (!IsWindow(self) || !Valid(index))
        return LB_ERR;
    m_items.erase(m_items.begin() + index);
    // Deleting the selected item leaves no selection; deleting one before it moves the index down
    // so that it still names the same item.
    if (m_selection == index)
        m_selection = -1;
    else if (m_selection > index)
        --m_selection;
    UpdateScrollBar();
    // One item fewer can leave the top past the highest allowed one.
    SetTop(m_top);
    Redraw();
    return Count();
}

void ListBox::Reset() {
    // The parent hears of each item before the list is cleared, while its index and data can still
    // be read.
    for (int index = 0; index < Count(); ++index)
        SendDeleteItem(index);
    m_items.clear();
    m_selection = -1;
    // Set directly, as the items are gone; UpdateScrollBar passes the new position on with the new
    // range.
    m_top = 0;
    UpdateScrollBar();
    Redraw();
}

int ListBox::Find(int start, LPCWSTR text, bool exact) const {
    if (text == nullptr || Count() == 0)
        return LB_ERR;
    const std::u16string_view wanted(text);
    // The search starts after start and wraps around to it.
    const int first = Valid(start) ? start + 1 : 0;
    for (int step = 0; step < Count(); ++step) {
        // With 3 items and start 1 the order is 2, 0, 1, so the start item is tried last. An
        // invalid start such as -1 begins at 0.
        const int index = (first + step) % Count();
        const std::u16string& candidate = m_items[index].text;
        if (exact ? EqualsIgnoringCase(candidate, wanted) : StartsWithIgnoringCase(candidate, wanted))
            return index;
    }
    return LB_ERR;
}

// The message carries no buffer size: the caller must provide room for the text and its
// terminating zero.
LRESULT ListBox::CopyText(int index, LPWSTR buffer) const {
    if (!Valid(index) || buffer == nullptr)
        return LB_ERR;
    const std::u16string& text = m_items[index].text;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return static_cast<LRESULT>(text.size());
}

LRESULT ListBox::SetSelection(int index) {
    const int previous = m_selection;
    // An invalid index clears the selection.
    m_selection = Valid(index) ? index : -1;
    // Only the old and the new row need repainting; InvalidateItem ignores -1. If the list must
    // scroll as well, SetTop redraws all of it.
    if (previous != m_selection) {
        InvalidateItem(previous);
        InvalidateItem(m_selection);
    }
    if (!Valid(index))
        return LB_ERR;
    EnsureVisible(index);
    return index;
}

// The path for pen and keys. Choosing the selected item again sends nothing, and LBS_NOSEL blocks
// the change entirely.
void ListBox::SelectByUser(int index) {
    if (!Valid(index) || index == m_selection || (Style() & LBS_NOSEL) != 0)
        return;
    // Changed before the notification, so a parent that asks for LB_GETCURSEL in its handler gets
    // the new item.
    SetSelection(index);
    if ((Style() & LBS_NOTIFY) != 0)
        Notify(LBN_SELCHANGE);
}

void ListBox::MoveSelection(int steps) {
    if (Count() == 0)
        return;
    // With no selection the start lies just outside the list: one step down selects item 0, one
    // step up the last item.
    const int from = Valid(m_selection) ? m_selection : (steps > 0 ? -1 : Count());
    const int to = std::clamp(from + steps, 0, Count() - 1);
    if (to == m_selection) {
        // The selection may have been scrolled out of view, so a key at either end still brings it
        // back.
        EnsureVisible(to);
        return;
    }
    SelectByUser(to);
}

int ListBox::ItemsPerPage() const {
    RECT client{};
    GetClientRect(m_window, &client);
    // Only whole rows count. The minimum of 1 lets a list lower than one row still scroll item by
    // item.
    return std::max(1, static_cast<int>(client.bottom - client.top) / std::max(1, m_itemHeight));
}

int ListBox::HighestTop() const {
    // The top at which the last page is full: 10 items with 4 to a page give 6.
    return std::max(0, Count() - ItemsPerPage());
}

void ListBox::EnsureVisible(int index) {
    if (!Valid(index))
        return;
    const int page = ItemsPerPage();
    // Scrolls no further than needed: from top 0 with 4 rows, item 7 moves the top to 4, where it
    // is the last whole row.
    if (index < m_top)
        SetTop(index);
    else if (index >= m_top + page)
        SetTop(index - page + 1);
}

void ListBox::SetTop(int index) {
    // Callers may pass any index, such as the top minus one at the start of the list. An unchanged
    // top returns early and causes no repaint.
    const int top = std::clamp(index, 0, HighestTop());
    if (top == m_top)
        return;
    m_top = top;
    if (m_hasScrollBar)
        SetScrollPos(m_window, SB_VERT, m_top, m_redraw ? TRUE : FALSE);
    Redraw();
}

void ListBox::UpdateScrollBar() {
    // Only a list made with WS_VSCROLL has a bar; it shows while the items do not fit.
    if (m_updatingScrollBar || !m_redraw || !m_hasScrollBar)
        return;
    // Showing or hiding the bar resizes the client area, and the resulting WM_SIZE calls this
    // method again; the flag stops that recursion.
    m_updatingScrollBar = true;
    // The range is in items and the page in whole rows, so the bar's last position matches
    // HighestTop: for 10 items and a page of 4 it is 9 - 4 + 1 = 6.
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(0, Count() - 1),
                    static_cast<UINT>(ItemsPerPage()),
                    m_top,
                    0};
    // With this style the bar is shown disabled, not hidden, when the items fit.
    if ((Style() & LBS_DISABLENOSCROLL) != 0)
        info.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(m_window, SB_VERT, &info, TRUE);
    m_updatingScrollBar = false;
}

void ListBox::Scroll(WORD code, int thumb) {
    const int page = ItemsPerPage();
    switch (code) {
        case SB_LINEUP:
            SetTop(m_top - 1);
            break;
        case SB_LINEDOWN:
            SetTop(m_top + 1);
            break;
        case SB_PAGEUP:
            // One item of the old page stays in view: a page of 4 moves by 3. A page of 1 still
            // moves by 1.
            SetTop(m_top - std::max(1, page - 1));
            break;
        case SB_PAGEDOWN:
            SetTop(m_top + std::max(1, page - 1));
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            SetTop(thumb);
            break;
        case SB_TOP:
            SetTop(0);
            break;
        case SB_BOTTOM:
            SetTop(HighestTop());
            break;
        default:
            break;
    }
}

int ListBox::ItemAt(POINT point) const {
    // Rows above the list count down from -1.
    const int height = std::max(1, m_itemHeight);
    // Negative values must round down, while division rounds towards zero. With height 10, y = -1
    // and y = -10 both give row -1, and y = -11 gives -2.
    const int row = point.y >= 0 ? point.y / height : (point.y - height + 1) / height;
    // May lie outside the items, so callers check or clamp it.
    return m_top + row;
}

void ListBox::PenDown(POINT point) {
    // Taking the focus and changing the selection both notify the parent, which may destroy the
    // list. This copy can still be tested when the members no longer exist.
    const HWND self = m_window;
    if (GetFocus() != self)
        SetFocus(self);
    if (!IsWindow(self))
        return;
    const int item = ItemAt(point);
    if (!Valid(item))
        return;
    const DWORD now = GetTickCount();
    // The unsigned difference of the two times stays right when the tick count wraps round to 0.
    const bool doubleTap = item == m_lastTapItem && now - m_lastTapTime <= kDoubleTapTime &&
                           std::abs(point.x - m_lastTapPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                           std::abs(point.y - m_lastTapPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
    // A double tap uses up both taps. Three quick taps on one item give a first tap, a double tap
    // and a new first tap.
    m_lastTapItem = doubleTap ? -1 : item;
    m_lastTapTime = now;
    m_lastTapPoint = point;
    // Comes before the double-tap notification, so the parent hears of a changed selection first.
    SelectByUser(item);
    if (!IsWindow(self))
        return;
    m_tracking = true;
    // With the capture, moves outside the client area still arrive, which PenMove needs to scroll.
    SetCapture(m_window);
    // The last step, because the parent's handler may destroy the list and no member may be read
    // afterwards.
    if (doubleTap && (Style() & LBS_NOTIFY) != 0)
        Notify(LBN_DBLCLK);
}

void ListBox::PenMove(POINT point) {
    // The selection follows the pen; above or below the list it scrolls a line at a time.
    RECT client{};
    GetClientRect(m_window, &client);
    int item = ItemAt(point);
    if (point.y < client.top)
        item = m_top - 1;
    else if (point.y >= client.bottom)
        item = m_top + ItemsPerPage();
    // Holds the item at the first or last one once the list cannot scroll further.
    item = std::clamp(item, 0, Count() - 1);
    if (Valid(item)) {
        // A drag breaks the series, so the next tap counts as a first one.
        m_lastTapItem = -1;
        SelectByUser(item);
        // Needed even though selecting scrolls as well: SelectByUser returns early under
        // LBS_NOSEL, and the list should still follow the pen.
        EnsureVisible(item);
    }
}

// True means the key was used; WM_KEYDOWN passes other keys on to DefWindowProc.
bool ListBox::KeyDown(UINT key) {
    const int page = ItemsPerPage();
    switch (key) {
        case VK_UP:
        case VK_LEFT:
            MoveSelection(-1);
            return true;
        case VK_DOWN:
        case VK_RIGHT:
            MoveSelection(1);
            return true;
        case VK_PRIOR:
            MoveSelection(-std::max(1, page - 1));
            return true;
        case VK_NEXT:
            MoveSelection(std::max(1, page - 1));
            return true;
        case VK_HOME:
            // A step as long as the whole list reaches the end from any start, since MoveSelection
            // clamps the target.
            MoveSelection(-Count());
            return true;
        case VK_END:
            MoveSelection(Count());
            return true;
        default:
            return false;
    }
}

// Keeps the handle without taking ownership, so the font must live as long as the list uses it.
// The row height follows the font and replaces one set earlier by LB_SETITEMHEIGHT.
void ListBox::SetFont(HFONT font) {
    m_font = font;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, m_font != nullptr ? static_cast<HGDIOBJ>(m_font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    // The old font goes back before the DC is released, so that the new one does not stay selected
    // in it.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    m_itemHeight = std::max<int>(1, metrics.tmHeight);
}

RECT ListBox::ItemRect(int index) const {
    RECT client{};
    GetClientRect(m_window, &client);
    // Negative for items above the top, so the rectangle may lie wholly outside the client area.
    const int top = (index - m_top) * m_itemHeight;
    return RECT{client.left, top, client.right, top + m_itemHeight};
}

void ListBox::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    if (dc == nullptr)
        return;
    // The parent may set the text colour in the DC and return a brush. Without a parent or a brush
    // the window colours are used.
    HBRUSH background = nullptr;
    if (const HWND parent = GetParent(m_window))
        background = reinterpret_cast<HBRUSH>(
            SendMessage(parent, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_window)));
    if (background == nullptr) {
        background = GetSysColorBrush(COLOR_WINDOW);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    RECT client{};
    GetClientRect(m_window, &client);
    // Covers the space below the last item as well, which matters because WM_ERASEBKGND paints
    // nothing.
    FillRect(dc, &client, background);
    HGDIOBJ oldFont = SelectObject(dc, m_font != nullptr ? static_cast<HGDIOBJ>(m_font) : GetStockObject(SYSTEM_FONT));
    // One item beyond the whole rows, for the row cut off at the bottom: a client 45 high with
    // rows of 10 shows 4 whole items and part of a fifth.
    const int last = std::min(Count(), m_top + ItemsPerPage() + 1);
    for (int index = m_top; index < last; ++index)
        DrawItem(dc, index, background);
    if (m_focused && Count() > 0) {
        // The focus frame marks the item the keys move from.
        const RECT focus = ItemRect(Valid(m_selection) ? m_selection : m_top);
        if (focus.bottom > client.top && focus.top < client.bottom)
            DrawFocusRect(dc, &focus);
    }
    SelectObject(dc, oldFont);
    EndPaint(m_window, &paint);
}

void ListBox::DrawItem(HDC dc, int index, HBRUSH background) {
    const RECT rect = ItemRect(index);
    const bool selected = index == m_selection;
    // Whatever colour Paint or the parent put in the DC is the colour of ordinary items.
    const COLORREF normalText = GetTextColor(dc);
    if (selected)
        FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
    else
        FillRect(dc, &rect, background);
    const bool enabled = IsWindowEnabled(m_window) != FALSE;
    // Disabled wins over selected: such an item keeps the highlight behind grey text.
    SetTextColor(dc, !enabled ? GetSysColor(COLOR_GRAYTEXT) : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : normalText);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const std::u16string& text = m_items[index].text;
    ExtTextOut(dc, rect.left + kTextMargin, rect.top, ETO_CLIPPED, &rect, text.c_str(), static_cast<UINT>(text.size()),
               nullptr);
    SetBkMode(dc, oldMode);
    // Put back so that the next item reads the ordinary colour, not this one's.
    SetTextColor(dc, normalText);
}

void ListBox::InvalidateItem(int index) {
    if (!Valid(index) || !m_redraw)
        return;
    const RECT rect = ItemRect(index);
    // No erase is asked for, as Paint fills the background itself.
    InvalidateRect(m_window, &rect, FALSE);
}

void ListBox::Redraw() {
    if (m_redraw)
        InvalidateRect(m_window, nullptr, FALSE);
}

void ListBox::Notify(WORD code) {
    const HWND parent = GetParent(m_window);
    if (parent == nullptr)
        return;
    const int id = GetDlgCtrlID(m_window);
    // SendMessage returns only after the parent's handler has run, and that handler may have
    // destroyed the list. Code that goes on after a notification must first test a saved handle,
    // as PenDown does.
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(m_window));
}

}  // namespace wce
