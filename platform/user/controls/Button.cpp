// The BUTTON control: push buttons and check boxes (and radio buttons and group boxes, drawn
// plainly). A tap (pen down and up inside) or Space presses it; an auto check box toggles;
// the parent hears WM_COMMAND BN_CLICKED. Drawn as the device draws them: a push button is a
// 1-pixel black frame with its text centred, shown inverted while pressed; a check box is a
// 13-pixel framed square, white inside, with a tick when checked, and its text beside it.
#include "platform/user/controls/Button.h"

#include <string_view>

#include "platform/user/controls/ButtonControl.h"

namespace wce {
namespace {

// Extra bytes of a button.
constexpr int kFontSlot = 0;
constexpr int kStateSlot = 4;  // BST_* bits
constexpr int kExtraBytes = 8;

constexpr int kBoxSize = 13;
constexpr int kTextGap = 4;

// The kind is read from the live style on each call rather than cached, so a BM_SETSTYLE changes
// drawing, clicking and dialog codes from the next message on.
DWORD Kind(HWND window) {
    return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & BS_TYPEMASK;
}

// BS_OWNERDRAW counts as a push button here, so it is drawn by DrawPush and takes no check state.
bool IsPush(DWORD kind) {
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW;
}

bool IsRadio(DWORD kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

UINT StateOf(HWND window) {
    return static_cast<UINT>(GetWindowLongPtr(window, kStateSlot));
}

// Every change of the state bits goes through here. An unchanged value returns early, so a stream
// of pen moves inside a button that is already pushed causes no repaints.
void SetState(HWND window, UINT state) {
    if (state == StateOf(window))
        return;
    SetWindowLongPtr(window, kStateSlot, static_cast<LONG_PTR>(state));
    InvalidateRect(window, nullptr, TRUE);
}

void SetBits(HWND window, UINT mask, bool on) {
    const UINT state = StateOf(window);
    SetState(window, on ? (state | mask) : (state & ~mask));
}

// Push buttons and group boxes ignore a check. A kind with only two states turns BST_INDETERMINATE
// into BST_CHECKED. Just the two check bits are replaced: a focused, checked three-state box holds
// 0x9, and setting BST_INDETERMINATE gives (0x9 & ~0x3) | 0x2 = 0xA, so the focus bit survives.
void SetCheck(HWND window, UINT check) {
    const DWORD kind = Kind(window);
    if (IsPush(kind) || kind == BS_GROUPBOX)
        return;
    if (check == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE)
        check = BST_CHECKED;
    SetState(window,
             (StateOf(window) & ~(BST_CHECKED | BST_INDETERMINATE)) | (check & (BST_CHECKED | BST_INDETERMINATE)));
}

UINT CheckOf(HWND window) {
    return StateOf(window) & (BST_CHECKED | BST_INDETERMINATE);
}

// The radio buttons of the same parent that are auto radio buttons lose their check.
void UncheckOtherRadios(HWND window) {
    for (HWND sibling = GetWindow(GetParent(window), GW_CHILD); sibling != nullptr;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        WCHAR name[16] = {};
        GetClassName(sibling, name, 16);
        // The class name is tested before the kind, because the low style bits of another class
        // mean something else and could equal BS_AUTORADIOBUTTON by chance.
        if (sibling != window && std::u16string_view(name) == WC_BUTTON && Kind(sibling) == BS_AUTORADIOBUTTON)
            SetCheck(sibling, BST_UNCHECKED);
    }
}

// The shared end of a tap, a Space press and BM_CLICK. The check changes before the parent is
// told, so a handler that sends BM_GETCHECK reads the new value. Kinds that are not automatic only
// report the click and leave the check to the parent.
void Click(HWND window) {
    switch (Kind(window)) {
        case BS_AUTOCHECKBOX:
            SetCheck(window, CheckOf(window) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
            break;
        // The cycle is unchecked, checked, indeterminate, then unchecked again.
        case BS_AUTO3STATE:
            SetCheck(window, CheckOf(window) == BST_UNCHECKED ? BST_CHECKED
                             : CheckOf(window) == BST_CHECKED ? BST_INDETERMINATE
                                                              : BST_UNCHECKED);
            break;
        // Clicking a radio button that is already checked leaves it checked, and the parent still
        // gets BN_CLICKED.
        case BS_AUTORADIOBUTTON:
            UncheckOtherRadios(window);
            SetCheck(window, BST_CHECKED);
            break;
        default:
            break;
    }
    // The parent may destroy the button while it handles this message, so it stays the last step
    // here, and the callers do nothing with the window afterwards.
    SendMessage(GetParent(window), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), BN_CLICKED),
                reinterpret_cast<LPARAM>(window));
}

// While the pen is captured, coordinates can lie left of or above the client area. GET_X_LPARAM
// keeps the sign, so a low word of 0xFFFB is -5 and falls outside, where an unsigned read would
// give 65531. PtInRect leaves out the right and bottom edges.
bool Inside(HWND window, LPARAM at) {
    RECT client{};
    GetClientRect(window, &client);
    const POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    return PtInRect(&client, point) != FALSE;
}

// Capture makes the moves and the pen-up arrive here even when the pen leaves the button. PenUp
// and WM_MOUSEMOVE both use it as the sign that a press is under way.
void PenDown(HWND window) {
    SetCapture(window);
    if (GetFocus() != window)
        SetFocus(window);
    SetBits(window, BST_PUSHED, true);
}

void PenUp(HWND window, LPARAM at) {
    if (GetCapture() != window)
        return;
    // This must be read before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler
    // clears BST_PUSHED, and the tap would be lost.
    const bool pressed = (StateOf(window) & BST_PUSHED) != 0;
    ReleaseCapture();  // WM_CAPTURECHANGED draws it released
    SetBits(window, BST_PUSHED, false);
    // The pushed bit follows the last pen move, and the release point is tested as well, since the
    // pen may come up somewhere no move reported.
    if (pressed && Inside(window, at))
        Click(window);
}

// Draws the caption on one line, centred vertically in the box, and a focus rectangle round it
// when the button has the focus. The buffer holds 511 characters and a terminator, so longer
// captions are cut. Without a WM_SETFONT font it uses the system font.
void DrawText(HWND window, HDC dc, RECT box, UINT format) {
    WCHAR text[512] = {};
    const int length = GetWindowText(window, text, 512);
    auto font = reinterpret_cast<HFONT>(GetWindowLongPtr(window, kFontSlot));
    HFONT old = SelectObject(dc, font != nullptr ? font : reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    ::wce::DrawText(dc, text, length, &box, format | DT_SINGLELINE | DT_VCENTER);
    if ((StateOf(window) & BST_FOCUS) != 0 && length > 0) {
        // DT_CALCRECT returns the size of the text anchored at the box's top left, so the centring
        // has to be repeated by hand. For a 100 by 30 box at the origin and 40 by 16 text, top
        // becomes (30 - 16) / 2 = 7 and bottom 23. With DT_CENTER the rectangle shifts right by 30
        // to span 30 to 70, then widens to 29 to 71.
        RECT measured = box;
        ::wce::DrawText(dc, text, length, &measured, format | DT_SINGLELINE | DT_CALCRECT);
        const int height = measured.bottom - measured.top;
        measured.top = box.top + (box.bottom - box.top - height) / 2;
        measured.bottom = measured.top + height;
        if ((format & DT_CENTER) != 0)
            OffsetRect(&measured, (box.right - box.left - (measured.right - measured.left)) / 2, 0);
        InflateRect(&measured, 1, 0);
        DrawFocusRect(dc, &measured);
    }
    SelectObject(dc, old);
}

void DrawPush(HWND window, HDC dc, const RECT& client, HBRUSH brush) {
    const bool pushed = (StateOf(window) & BST_PUSHED) != 0;
    const bool enabled = IsWindowEnabled(window) != FALSE;
    // A pressed button swaps its colours: it is filled with the text colour, and the text below is
    // drawn in the window colour.
    FillRect(dc, &client, pushed ? GetSysColorBrush(COLOR_WINDOWTEXT) : brush);
    HBRUSH frame = GetSysColorBrush(enabled ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT);
    RECT border = client;
    FrameRect(dc, &border, frame);
    // The default button gets a second frame one pixel inside the first, which makes its border
    // two pixels thick.
    if (Kind(window) == BS_DEFPUSHBUTTON) {
        InflateRect(&border, -1, -1);
        FrameRect(dc, &border, frame);
    }
    SetBkMode(dc, TRANSPARENT);
    // Disabled wins over pressed. In the ordinary case the DC's own colour is kept, because the
    // parent may have set it while answering WM_CTLCOLORBTN.
    SetTextColor(dc, !enabled ? GetSysColor(COLOR_GRAYTEXT) : pushed ? GetSysColor(COLOR_WINDOW) : GetTextColor(dc));
    DrawText(window, dc, client, DT_CENTER);
}

// The points are offsets into the 13-pixel box. For a box at the origin the first stroke runs
// (3,5), (5,7), (10,2), and the second is the same one pixel lower.
void DrawTick(HDC dc, const RECT& box, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HPEN old = SelectObject(dc, pen);
    // Two one-pixel strokes give the device's thick tick.
    for (int row = 0; row < 2; ++row) {
        const POINT points[] = {
            {box.left + 3, box.top + 5 + row}, {box.left + 5, box.top + 7 + row}, {box.left + 10, box.top + 2 + row}};
        Polyline(dc, points, 3);
    }
    // The pen has to leave the DC before it is deleted, as GDI objects must not be deleted while
    // selected.
    SelectObject(dc, old);
    DeleteObject(static_cast<HGDIOBJ>(pen));
}

void DrawCheck(HWND window, HDC dc, const RECT& client, HBRUSH brush) {
    const DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    const bool enabled = IsWindowEnabled(window) != FALSE;
    const bool pushed = (StateOf(window) & BST_PUSHED) != 0;
    FillRect(dc, &client, brush);
    const bool boxRight = (style & BS_LEFTTEXT) != 0;
    // Centres the box vertically, rounding down: a client 20 pixels high gives (20 - 13) / 2 = 3
    // pixels above it.
    const int top = client.top + (client.bottom - client.top - kBoxSize) / 2;
    const int left = boxRight ? client.right - kBoxSize : client.left;
    RECT box{left, top, left + kBoxSize, top + kBoxSize};
    const COLORREF mark = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (IsRadio(Kind(window))) {
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(enabled ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT));
        HPEN oldPen = SelectObject(dc, pen);
        HBRUSH oldBrush = SelectObject(dc, GetSysColorBrush(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        if (CheckOf(window) != BST_UNCHECKED) {
            // The result is dropped on purpose: oldBrush already holds the DC's original brush,
            // and that is the one to restore.
            SelectObject(dc, GetSysColorBrush(COLOR_WINDOWTEXT));
            Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
        }
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(static_cast<HGDIOBJ>(pen));
    } else {
        RECT inside = box;
        InflateRect(&inside, -1, -1);
        FillRect(dc, &inside, GetSysColorBrush(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
        FrameRect(dc, &box, GetSysColorBrush(enabled ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT));
        if (CheckOf(window) == BST_CHECKED)
            DrawTick(dc, box, mark);
        else if (CheckOf(window) == BST_INDETERMINATE)
            DrawTick(dc, box, GetSysColor(COLOR_GRAYTEXT));
    }
    // The text takes what the box leaves, less a gap. With a client 100 wide, a box on the left
    // ends at 13 and the text starts at 17; with BS_LEFTTEXT the box starts at 87 and the text
    // ends at 83.
    RECT text = client;
    if (boxRight)
        text.right = box.left - kTextGap;
    else
        text.left = box.right + kTextGap;
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(window, dc, text, boxRight ? DT_RIGHT : DT_LEFT);
}

void DrawGroup(HWND window, HDC dc, const RECT& client, HBRUSH brush) {
    FillRect(dc, &client, brush);
    RECT frame = client;
    // The frame starts 6 pixels down, so its top line passes behind the middle of the 13-pixel
    // caption strip.
    frame.top += 6;
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT caption{client.left + 6, client.top, client.right - 6, client.top + 13};
    DrawText(window, dc, caption, DT_LEFT);
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(window, &client);
    // The parent is asked before anything is drawn, since it may also set the DC's colours for the
    // text. The brush is only borrowed and is not deleted here.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessage(GetParent(window), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    if (brush == nullptr)
        brush = GetSysColorBrush(COLOR_WINDOW);
    const DWORD kind = Kind(window);
    if (IsPush(kind))
        DrawPush(window, dc, client, brush);
    else if (kind == BS_GROUPBOX)
        DrawGroup(window, dc, client, brush);
    else
        DrawCheck(window, dc, client, brush);
    EndPaint(window, &paint);
}

LRESULT DialogCode(HWND window) {
    const DWORD kind = Kind(window);
    // This test comes before IsPush, which is also true for the default button and would report it
    // as an ordinary one.
    if (kind == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (IsPush(kind))
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (IsRadio(kind))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (kind == BS_GROUPBOX)
        return DLGC_STATIC;
    return DLGC_BUTTON;
}

}  // namespace

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint fills with the parent's brush
        case WM_LBUTTONDOWN:
            if (Kind(window) != BS_GROUPBOX)
                PenDown(window);
            return 0;
        case WM_MOUSEMOVE:
            if (GetCapture() == window)
                SetBits(window, BST_PUSHED, Inside(window, lParam));
            return 0;
        case WM_LBUTTONUP:
            PenUp(window, lParam);
            return 0;
        // Losing the capture by any route cancels the press, so a pen-up that comes later does not
        // click.
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != window)
                SetBits(window, BST_PUSHED, false);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && (lParam & KF_PREVIOUS_STATE) == 0)
                SetBits(window, BST_PUSHED, true);
            return 0;
        // Space clicks on release, and only if the button still shows pushed. While the pen holds
        // the capture the key is ignored, so the pen alone ends that press.
        case WM_KEYUP:
            if (wParam == VK_SPACE && (StateOf(window) & BST_PUSHED) != 0 && GetCapture() != window) {
                SetBits(window, BST_PUSHED, false);
                Click(window);
            }
            return 0;
        case WM_SETFOCUS:
            SetBits(window, BST_FOCUS, true);
            return 0;
        // A press begun with Space is dropped when the focus goes, since its key-up will go
        // elsewhere. A pen press keeps its capture and so stays pushed.
        case WM_KILLFOCUS:
            SetBits(window, BST_FOCUS, false);
            if (GetCapture() != window)
                SetBits(window, BST_PUSHED, false);
            return 0;
        // The default handling stores the text that DrawText later reads with GetWindowText, so it
        // runs before the repaint is asked for.
        case WM_SETTEXT: {
            const LRESULT done = DefWindowProc(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return done;
        }
        // Only the handle is kept. The sender still owns the font and must keep it alive while the
        // button uses it.
        case WM_SETFONT:
            SetWindowLongPtr(window, kFontSlot, static_cast<LONG_PTR>(wParam));
            if (LOWORD(lParam) != 0)
                InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return GetWindowLongPtr(window, kFontSlot);
        case WM_ENABLE:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case BM_GETCHECK:
            return static_cast<LRESULT>(CheckOf(window));
        case BM_SETCHECK:
            SetCheck(window, static_cast<UINT>(wParam));
            return 0;
        case BM_GETSTATE:
            return static_cast<LRESULT>(StateOf(window));
        case BM_SETSTATE:
            SetBits(window, BST_PUSHED, wParam != 0);
            return 0;
        // Replaces the low 16 bits, which hold the button styles, and keeps the WS_* bits above
        // them: 0x50010000 with wParam 1 becomes 0x50010001.
        case BM_SETSTYLE:
            SetWindowLong(window, GWL_STYLE,
                          static_cast<LONG>((static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & ~0xFFFFu) |
                                            (static_cast<DWORD>(wParam) & 0xFFFFu)));
            if (LOWORD(lParam) != 0)
                InvalidateRect(window, nullptr, TRUE);
            return 0;
        case BM_CLICK:
            Click(window);
            return 0;
        case WM_GETDLGCODE:
            return DialogCode(window);
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

// The system zeroes a window's extra bytes, so a new button starts unchecked, unpushed and without
// a font of its own.
ATOM RegisterButtonClass() {
    WNDCLASS info{};
    info.lpfnWndProc = &ButtonProc;
    info.cbWndExtra = kExtraBytes;
    info.lpszClassName = WC_BUTTON;
    return RegisterClass(&info);
}

}  // namespace wce
