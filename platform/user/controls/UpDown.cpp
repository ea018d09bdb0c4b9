// The up-down control. A step first asks the parent (UDN_DELTAPOS, a nonzero answer keeps the
// position), then moves the position (wrapping with UDS_WRAP, else stopping at the ends), shows
// it in the buddy and sends WM_VSCROLL (WM_HSCROLL with UDS_HORZ) SB_THUMBPOSITION with the new
// position; lifting the pen or the key sends SB_ENDSCROLL. A held arrow steps again after
// 500 ms and then every 100 ms, while the pen stays on it.
#include "platform/user/controls/UpDown.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/base/WideString.h"
#include "platform/user/controls/ListBoxControl.h"
#include "platform/user/internal/Window.h"

namespace wce {
namespace {

// Index of the window's extra bytes that holds its UpDown pointer. Procedure fills it at
// WM_NCCREATE and zeroes it at WM_NCDESTROY, so the object lives as long as the window does.
constexpr int kObjectSlot = 0;
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeat = 500;
constexpr UINT kRepeat = 100;

// Null before WM_NCCREATE and after WM_NCDESTROY, so callers must check the answer.
UpDown* ObjectOf(HWND window) {
    return reinterpret_cast<UpDown*>(GetWindowLongPtr(window, kObjectSlot));
}

// Buddies whose keys an up-down takes first: buddy → up-down.
std::map<HWND, HWND>& BuddyLinks() {
    // Allocated once and not freed, so the map stays usable even for windows destroyed while the
    // process is shutting down.
    static auto* links = new std::map<HWND, HWND>();
    return *links;
}

// A separator goes in wherever a multiple of three digits is left: 1234567 gets one before the 2
// (six left) and one before the 5 (three left), giving 1,234,567. The sign is added last, so it
// never counts as a digit.
std::u16string FormatNumber(int value, bool thousands) {
    std::u16string digits;
    // Widened before negating, because the lowest int has no positive counterpart in an int.
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    const std::string plain = std::to_string(magnitude);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (thousands && i > 0 && (plain.size() - i) % 3 == 0)
            digits.push_back(u',');
        digits.push_back(static_cast<WCHAR>(plain[i]));
    }
    return value < 0 ? u"-" + digits : digits;
}

// Reads back what FormatNumber wrote or the user typed. Commas and spaces are dropped wherever
// they stand, so "1,234" gives 1234. Empty text or trailing characters, as in "12a", fail and
// leave value untouched; numbers too large for an int are clamped.
bool ParseNumber(const std::u16string& text, int* value) {
    std::u16string compact;
    for (WCHAR c : text)
        if (c != u',' && c != u' ')
            compact.push_back(c);
    if (compact.empty())
        return false;
    WCHAR* end = nullptr;
    const long parsed = wcstol(compact.c_str(), &end, 10);
    if (end == nullptr || *end != 0 || end == compact.c_str())
        return false;
    *value = static_cast<int>(std::clamp<long>(parsed, -0x7FFFFFFFL, 0x7FFFFFFFL));
    return true;
}

}  // namespace

ATOM RegisterUpDownClass() {
    WNDCLASS info{};
    info.lpfnWndProc = &UpDown::Procedure;
    // Reserves the room that kObjectSlot addresses; without it the object pointer could not be
    // stored.
    info.cbWndExtra = sizeof(LONG_PTR);
    info.lpszClassName = UPDOWN_CLASS;
    return RegisterClass(&info);
}

LRESULT UpDown::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object is made at WM_NCCREATE, so that it already exists when WM_CREATE looks for a
    // buddy.
    if (message == WM_NCCREATE) {
        SetWindowLongPtr(window, kObjectSlot, reinterpret_cast<LONG_PTR>(new UpDown(window)));
        return DefWindowProc(window, message, wParam, lParam);
    }
    UpDown* control = ObjectOf(window);
    if (control == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The buddy gets its own procedure back while m_buddy and the link are still known. The
        // slot is then cleared before the delete, so a later message finds null instead of a freed
        // object.
        control->SetBuddy(nullptr);
        SetWindowLongPtr(window, kObjectSlot, 0);
        delete control;
        return DefWindowProc(window, message, wParam, lParam);
    }
    return control->Handle(message, wParam, lParam);
}

UpDown::UpDown(HWND window) : m_window(window) {}

DWORD UpDown::Style() const {
    return static_cast<DWORD>(GetWindowLong(m_window, GWL_STYLE));
}

LRESULT UpDown::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // A buddy named later with UDM_SETBUDDY replaces the one found here.
            if ((Style() & UDS_AUTOBUDDY) != 0)
                SetBuddy(SiblingMadeBefore());
            return 0;
        case UDM_SETBUDDY:
            return reinterpret_cast<LRESULT>(SetBuddy(reinterpret_cast<HWND>(wParam)));
        case UDM_GETBUDDY:
            return reinterpret_cast<LRESULT>(m_buddy);
        case UDM_SETRANGE:
            // The halves are signed 16-bit values: a low word of 0xFFFF is an upper limit of -1.
            // Upper may be less than lower, which reverses the arrows (StepTowardsUpper). The
            // stored position is not clamped here but at the next set or step.
            m_upper = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
            m_lower = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case UDM_GETRANGE:
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(m_upper), static_cast<WORD>(m_lower)));
        case UDM_SETRANGE32:
            m_lower = static_cast<int>(static_cast<LONG_PTR>(wParam));
            m_upper = static_cast<int>(lParam);
            return 0;
        case UDM_GETRANGE32:
            // Either pointer may be null when the caller wants only one limit.
            if (auto* low = reinterpret_cast<int*>(wParam))
                *low = m_lower;
            if (auto* high = reinterpret_cast<int*>(lParam))
                *high = m_upper;
            return 0;
        case UDM_SETPOS:
            // Only the low word counts and it is sign-extended, so 0xFFFF sets -1. UDM_SETPOS32
            // takes the full int.
            return SetPosition(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))));
        case UDM_SETPOS32:
            return SetPosition(static_cast<int>(lParam));
        case UDM_GETPOS: {
            bool error = false;
            const int position = Position(&error);
            // The position is cut to 16 bits, so 70000 reads as 4464 here; UDM_GETPOS32 answers it
            // whole.
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(position), error ? 1 : 0));
        }
        case UDM_GETPOS32: {
            bool error = false;
            const int position = Position(&error);
            if (auto* out = reinterpret_cast<BOOL*>(lParam))
                *out = error ? TRUE : FALSE;
            return position;
        }
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills every pixel
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ENABLE:
            // DrawButton picks the arrow's colour from the enabled state, so a change needs a
            // repaint.
            InvalidateRect(m_window, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
            PenDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSEMOVE:
            PenMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP:
            EndPress(true);
            return 0;
        case WM_CAPTURECHANGED:
            // lParam is the window gaining the capture. Losing it to another window ends the press
            // without SB_ENDSCROLL, since the pen was not lifted here.
            if (reinterpret_cast<HWND>(lParam) != m_window)
                EndPress(false);
            return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer)
                Repeat();
            return 0;
        default:
            return DefWindowProc(m_window, message, wParam, lParam);
    }
}

// Releases the old buddy completely before taking the new one, because both share
// m_buddyProcedure. Null, a handle that is no window, or the control itself leaves it without a
// buddy. Answers the previous buddy in every case.
HWND UpDown::SetBuddy(HWND buddy) {
    const HWND previous = m_buddy;
    if (m_buddy != nullptr) {
        // Give the old buddy its keys back, unless someone subclassed it after us.
        auto& links = BuddyLinks();
        if (m_buddyProcedure != nullptr && IsWindow(m_buddy) &&
            GetWindowLongPtr(m_buddy, GWL_WNDPROC) == reinterpret_cast<LONG_PTR>(&UpDown::BuddyProcedure))
            SetWindowLongPtr(m_buddy, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_buddyProcedure));
        if (m_buddyProcedure != nullptr)
            links.erase(m_buddy);
        m_buddyProcedure = nullptr;
    }
    m_buddy = IsWindow(buddy) && buddy != m_window ? buddy : nullptr;
    if (m_buddy == nullptr)
        return previous;
    // One buddy can pass its keys to only one up-down. If another already holds the link, this
    // control still aligns and shows its position, but m_buddyProcedure stays null and it gets no
    // keys.
    if ((Style() & UDS_ARROWKEYS) != 0 && BuddyLinks().count(m_buddy) == 0) {
        m_buddyProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(m_buddy, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&UpDown::BuddyProcedure)));
        BuddyLinks()[m_buddy] = m_window;
    }
    AlignToBuddy();
    // A list decides the position, so its current selection is taken over. Any other buddy is told
    // the position, which replaces the text it had.
    if (BuddyIsList())
        m_position = static_cast<int>(SendMessage(m_buddy, LB_GETCURSEL, 0, 0));
    else if ((Style() & UDS_SETBUDDYINT) != 0)
        ShowPosition();
    return previous;
}

// Goes by creation order, not by the order of the child list: of the siblings with a lower
// sequence number than this window, the highest wins. With siblings 3, 7 and 9 and this window 8,
// it picks 7. Null when nothing was made earlier.
HWND UpDown::SiblingMadeBefore() const {
    const Window* self = FindWindowObject(m_window);
    const HWND parent = GetParent(m_window);
    const Window* parentWindow = FindWindowObject(parent);
    if (self == nullptr || parentWindow == nullptr)
        return nullptr;
    HWND best = nullptr;
    std::uint64_t bestSequence = 0;
    for (HWND sibling : parentWindow->m_children) {
        const Window* candidate = FindWindowObject(sibling);
        if (candidate != nullptr && candidate->m_sequence < self->m_sequence && candidate->m_sequence > bestSequence) {
            best = sibling;
            bestSequence = candidate->m_sequence;
        }
    }
    return best;
}

void UpDown::AlignToBuddy() {
    const DWORD style = Style();
    if ((style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) == 0)
        return;
    const HWND parent = GetParent(m_window);
    RECT buddy{}, own{};
    GetWindowRect(m_buddy, &buddy);
    GetWindowRect(m_window, &own);
    // GetWindowRect answers screen coordinates while MoveWindow takes the parent's. The RECT is
    // mapped as two points, its corners.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&buddy), 2);
    int width = own.right - own.left;
    // A control created without a width gets that of a vertical scroll bar.
    if (width <= 0)
        width = GetSystemMetrics(SM_CXVSCROLL);
    // Never negative, even when the buddy is narrower than the arrows. A buddy 100 wide with
    // arrows 20 wide shrinks to 80, and with UDS_ALIGNRIGHT the arrows start 80 from its left
    // edge. UDS_ALIGNRIGHT wins if both styles are set.
    const int buddyWidth = std::max(0, static_cast<int>(buddy.right - buddy.left) - width);
    const int height = buddy.bottom - buddy.top;
    // The pair keeps the buddy's old width: the buddy gives up the room the arrows take.
    if ((style & UDS_ALIGNRIGHT) != 0) {
        MoveWindow(m_buddy, buddy.left, buddy.top, buddyWidth, height, TRUE);
        MoveWindow(m_window, buddy.left + buddyWidth, buddy.top, width, height, TRUE);
    } else {
        MoveWindow(m_window, buddy.left, buddy.top, width, height, TRUE);
        MoveWindow(m_buddy, buddy.left + width, buddy.top, buddyWidth, height, TRUE);
    }
}

// Asks the buddy's class each time, ignoring case. The answer switches the source of range,
// position and direction from the members to the list.
bool UpDown::BuddyIsList() const {
    WCHAR name[16] = {};
    return m_buddy != nullptr && GetClassName(m_buddy, name, 16) > 0 && _wcsicmp(name, WC_LISTBOX) == 0;
}

// Stands in for the buddy's procedure while UDS_ARROWKEYS is in force, and finds its up-down
// through BuddyLinks. Whatever it does not handle goes on to the buddy's own procedure.
LRESULT UpDown::BuddyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto link = BuddyLinks().find(window);
    UpDown* control = link != BuddyLinks().end() ? ObjectOf(link->second) : nullptr;
    if (control == nullptr || control->m_buddyProcedure == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    // Copied first, because BuddyGone clears the member before the buddy's procedure sees
    // WM_NCDESTROY.
    const WNDPROC own = control->m_buddyProcedure;
    switch (message) {
        case WM_KEYDOWN:
            // The key is swallowed, so a list buddy does not also move its selection itself. Key
            // repeats arrive as further WM_KEYDOWNs, each making one step.
            if (wParam == VK_UP || wParam == VK_DOWN) {
                control->Step(wParam == VK_UP ? Part::Up : Part::Down);
                return 0;
            }
            break;
        case WM_KEYUP:
            if (wParam == VK_UP || wParam == VK_DOWN) {
                control->SendScroll(SB_ENDSCROLL, 0);
                return 0;
            }
            break;
        case WM_GETDLGCODE:
            // Added to the buddy's own answer, so that in a dialog the arrow keys reach it instead
            // of moving the focus.
            return CallWindowProc(own, window, message, wParam, lParam) | DLGC_WANTARROWS;
        case WM_NCDESTROY:
            control->BuddyGone();
            return CallWindowProc(own, window, message, wParam, lParam);
        default:
            break;
    }
    return CallWindowProc(own, window, message, wParam, lParam);
}

void UpDown::BuddyGone() {
    if (m_buddy != nullptr && m_buddyProcedure != nullptr)
        SetWindowLongPtr(m_buddy, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_buddyProcedure));
    // The link is erased while m_buddy still holds its key.
    BuddyLinks().erase(m_buddy);
    m_buddy = nullptr;
    m_buddyProcedure = nullptr;
}

// Orders the limits, so low <= high holds for std::clamp even with the default range of 100 down
// to 0. A list of five items gives 0 to 4; an empty one gives 0 to 0.
void UpDown::Limits(int* low, int* high) const {
    if (BuddyIsList()) {
        *low = 0;
        *high = std::max(0, static_cast<int>(SendMessage(m_buddy, LB_GETCOUNT, 0, 0)) - 1);
        return;
    }
    *low = std::min(m_lower, m_upper);
    *high = std::max(m_lower, m_upper);
}

int UpDown::StepTowardsUpper() const {
    // The list's up arrow goes to the item above, as its Up key does.
    if (BuddyIsList())
        return -1;
    // With the default lower 100 and upper 0 this is -1, so the up arrow takes 50 to 49.
    return m_upper >= m_lower ? 1 : -1;
}

// What the buddy shows outranks m_position, so a number the user typed is where the next step
// starts. Text that is no number sets error and falls back to m_position. A list without a
// selection gives -1.
int UpDown::Position(bool* error) const {
    *error = false;
    if (BuddyIsList())
        return static_cast<int>(SendMessage(m_buddy, LB_GETCURSEL, 0, 0));
    if (m_buddy != nullptr && (Style() & UDS_SETBUDDYINT) != 0) {
        const int length = GetWindowTextLength(m_buddy);
        // One more than the length for the terminator; the resize then trims to the characters
        // really copied.
        std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
        text.resize(static_cast<std::size_t>(GetWindowText(m_buddy, text.data(), length + 1)));
        int value = 0;
        if (ParseNumber(text, &value))
            return value;
        *error = true;
    }
    return m_position;
}

int UpDown::SetPosition(int position) {
    bool error = false;
    // Read before ShowPosition overwrites the buddy's text. Unlike Step, this sends the parent
    // neither UDN_DELTAPOS nor a scroll message.
    const int previous = Position(&error);
    int low = 0, high = 0;
    Limits(&low, &high);
    m_position = std::clamp(position, low, high);
    ShowPosition();
    return previous;
}

void UpDown::ShowPosition() {
    if (m_buddy == nullptr)
        return;
    if (BuddyIsList()) {
        // LB_SETCURSEL does not make the list send LBN_SELCHANGE, so Step sends that itself.
        SendMessage(m_buddy, LB_SETCURSEL, static_cast<WPARAM>(m_position), 0);
        return;
    }
    if ((Style() & UDS_SETBUDDYINT) != 0)
        SetWindowText(m_buddy, FormatNumber(m_position, (Style() & UDS_NOTHOUSANDS) == 0).c_str());
}

void UpDown::Step(Part part) {
    if (part == Part::None)
        return;
    bool error = false;
    const int current = Position(&error);
    const int delta = part == Part::Up ? StepTowardsUpper() : -StepTowardsUpper();
    // The parent learns the position and the proposed step before anything moves. The code below
    // uses the local delta, so changing iDelta in the handler has no effect.
    NMUPDOWN change{{m_window, static_cast<UINT_PTR>(GetDlgCtrlID(m_window)), UDN_DELTAPOS}, current, delta};
    // The parent may destroy the control while it is told: then this object is gone.
    const HWND self = m_window;
    const HWND parent = GetParent(self);
    if (parent != nullptr && SendMessage(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change)) != 0)
        return;
    // IsWindow comes first, since the members may be read only while the control exists. An empty
    // list has nothing to select.
    if (!IsWindow(self) || (BuddyIsList() && SendMessage(m_buddy, LB_GETCOUNT, 0, 0) == 0))
        return;
    int low = 0, high = 0;
    Limits(&low, &high);
    int next = current + delta;
    // In a range of 0 to 100, a step from 100 to 101 wraps to 0 with UDS_WRAP and otherwise stays
    // at 100. Wrapping needs a start inside the range: a typed 250 steps to 251 and is clamped to
    // 100, and a list without a selection (-1) goes to item 0 with either arrow.
    if (next < low || next > high) {
        if ((Style() & UDS_WRAP) != 0 && current >= low && current <= high)
            next = next < low ? high : low;
        else
            next = std::clamp(next, low, high);
    }
    // At an end without wrapping nothing changed, so neither the buddy nor the parent hears of it.
    if (next == current)
        return;
    m_position = next;
    ShowPosition();
    // The spinner's list tells its parent as if the user had picked the item.
    if (BuddyIsList() && (GetWindowLong(m_buddy, GWL_STYLE) & LBS_NOTIFY) != 0)
        if (const HWND owner = GetParent(m_buddy))
            SendMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(m_buddy)), LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(m_buddy));
    // Handlers of the messages above may have destroyed the control.
    if (IsWindow(self))
        SendScroll(SB_THUMBPOSITION, next);
}

void UpDown::SendScroll(WORD code, int position) {
    const HWND parent = GetParent(m_window);
    if (parent == nullptr)
        return;
    // The position travels in 16 bits; a parent with a larger range can ask for it with
    // UDM_GETPOS32.
    SendMessage(parent, Horizontal() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
                reinterpret_cast<LPARAM>(m_window));
}

RECT UpDown::PartRect(Part part) const {
    RECT client{};
    GetClientRect(m_window, &client);
    RECT rect = client;
    if (Horizontal()) {
        // Left arrow steps down, right arrow up.
        const int middle = (client.left + client.right) / 2;
        if (part == Part::Down)
            rect.right = middle;
        else
            rect.left = middle;
    } else {
        // Both halves use the same middle, so they leave no gap: a height of 21 splits into 0 to
        // 10 and 10 to 21. PtInRect leaves out the bottom and right edges, so row 10 belongs only
        // to the lower arrow.
        const int middle = (client.top + client.bottom) / 2;
        if (part == Part::Up)
            rect.bottom = middle;
        else
            rect.top = middle;
    }
    return rect;
}

// None is a normal answer while the pen is captured and has slid off the control.
UpDown::Part UpDown::PartAt(POINT point) const {
    for (Part part : {Part::Up, Part::Down}) {
        const RECT rect = PartRect(part);
        if (PtInRect(&rect, point))
            return part;
    }
    return Part::None;
}

void UpDown::PenDown(POINT point) {
    const Part part = PartAt(point);
    if (part == Part::None)
        return;
    // The buddy keeps the focus, so the keys keep working on it.
    const HWND self = m_window;
    if (m_buddy != nullptr && GetFocus() != m_buddy)
        SetFocus(m_buddy);
    // The focus change runs other windows' handlers, which may destroy this control.
    if (!IsWindow(self))
        return;
    // Set before Step, so that a capture lost during the step can end the press through EndPress.
    m_pressed = part;
    m_penOver = true;
    SetCapture(m_window);
    InvalidateRect(m_window, nullptr, FALSE);
    Step(part);
    // The timer starts only if the press outlived the step. The window is checked first, because
    // m_pressed cannot be read once the object is gone.
    if (IsWindow(self) && m_pressed != Part::None)
        SetTimer(m_window, kRepeatTimer, kFirstRepeat, nullptr);
}

void UpDown::PenMove(POINT point) {
    if (m_pressed == Part::None)
        return;
    // Only the arrow first pressed counts: sliding onto the other one pauses the repeat and does
    // not switch direction. It repaints only when the pen crosses the edge.
    const bool over = PartAt(point) == m_pressed;
    if (over == m_penOver)
        return;
    m_penOver = over;
    InvalidateRect(m_window, nullptr, FALSE);
}

void UpDown::EndPress(bool notify) {
    if (m_pressed == Part::None)
        return;
    // Cleared first, so the WM_CAPTURECHANGED caused by ReleaseCapture finds no press and returns
    // at once. The parent is told last, when the state is already settled.
    m_pressed = Part::None;
    m_penOver = false;
    KillTimer(m_window, kRepeatTimer);
    if (GetCapture() == m_window)
        ReleaseCapture();
    InvalidateRect(m_window, nullptr, FALSE);
    if (notify)
        SendScroll(SB_ENDSCROLL, 0);
}

void UpDown::Repeat() {
    if (m_pressed == Part::None) {
        KillTimer(m_window, kRepeatTimer);
        return;
    }
    // The same timer id replaces the first 500 ms wait with 100 ms. It is set before Step, which
    // may destroy the control, and keeps running while the pen is off the arrow so that stepping
    // resumes when it returns.
    SetTimer(m_window, kRepeatTimer, kRepeat, nullptr);
    if (m_penOver)
        Step(m_pressed);
}

void UpDown::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    if (dc == nullptr)
        return;
    // The two halves cover the whole client area, which is why WM_ERASEBKGND can skip the
    // background.
    DrawButton(dc, Part::Up);
    DrawButton(dc, Part::Down);
    EndPaint(m_window, &paint);
}

void UpDown::DrawButton(HDC dc, Part part) {
    const RECT box = PartRect(part);
    const bool pressed = m_pressed == part && m_penOver;
    const bool enabled = IsWindowEnabled(m_window) != FALSE;
    // A pressed arrow is drawn inverted, as the device's buttons are.
    FillRect(dc, &box, GetSysColorBrush(pressed ? COLOR_BTNTEXT : COLOR_BTNFACE));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    // A quarter of the shorter side, but at least 2 pixels so that a tiny button still shows an
    // arrow.
    const int size = std::max<int>(2, std::min(box.right - box.left, box.bottom - box.top) / 4);
    const bool towardsStart = Horizontal() ? part == Part::Down : part == Part::Up;
    POINT points[3];
    if (!Horizontal()) {
        // In a box 20 by 20 with its centre at 10, size is 5: the up arrow's tip is at 10 - 2 - 1
        // = 7 and its base at 12, running from x 5 to 15.
        const int tip = towardsStart ? cy - size / 2 - 1 : cy + size / 2 + 1;
        const int base = towardsStart ? tip + size : tip - size;
        points[0] = POINT{cx, tip};
        points[1] = POINT{cx - size, base};
        points[2] = POINT{cx + size, base};
    } else {
        const int tip = towardsStart ? cx - size / 2 - 1 : cx + size / 2 + 1;
        const int base = towardsStart ? tip + size : tip - size;
        points[0] = POINT{tip, cy};
        points[1] = POINT{base, cy - size};
        points[2] = POINT{base, cy + size};
    }
    // Disabled outranks pressed. A pressed arrow takes the face colour, because its box was filled
    // with the text colour.
    const int color = !enabled ? COLOR_GRAYTEXT : pressed ? COLOR_BTNFACE : COLOR_BTNTEXT;
    HGDIOBJ oldBrush = SelectObject(dc, static_cast<HGDIOBJ>(GetSysColorBrush(color)));
    // Without a pen the triangle has no outline in another colour.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, points, 3);
    // The dc gets its own pen and brush back before the next button is drawn or EndPaint takes it.
    // The system brushes are shared and must not be deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

}  // namespace wce
