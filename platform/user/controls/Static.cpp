// The STATIC control: text aligned left, centred or right (wrapped at words), a bitmap
// (SS_BITMAP), or nothing at all when hidden as a placeholder. It fills itself with the brush
// its parent answers to WM_CTLCOLORSTATIC and draws in the colours the parent set on the DC.
#include "platform/user/controls/Static.h"

#include "platform/user/controls/StaticControl.h"

namespace wce {
namespace {

// Extra bytes of a static control.
constexpr int kFontSlot = 0;
constexpr int kImageSlot = 4;
// Nonzero while the control holds a bitmap it loaded itself and must delete; zero for one handed
// in with STM_SETIMAGE.
constexpr int kOwnsImageSlot = 8;
constexpr int kExtraBytes = 12;

DWORD Kind(HWND window) {
    return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & SS_TYPEMASK;
}

HFONT FontOf(HWND window) {
    auto font = reinterpret_cast<HFONT>(GetWindowLongPtr(window, kFontSlot));
    // Until a WM_SETFONT supplies a font the slot is zero, and the system font stands in.
    return font != nullptr ? font : reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

HBITMAP ImageOf(HWND window) {
    return reinterpret_cast<HBITMAP>(GetWindowLongPtr(window, kImageSlot));
}

// Deletes the bitmap only if the control loaded it; a caller's bitmap is just forgotten. Both
// slots are cleared, so a second call finds nothing to delete.
void ReleaseImage(HWND window) {
    if (GetWindowLongPtr(window, kOwnsImageSlot) != 0)
        DeleteObject(static_cast<HGDIOBJ>(ImageOf(window)));
    SetWindowLongPtr(window, kImageSlot, 0);
    SetWindowLongPtr(window, kOwnsImageSlot, 0);
}

// A picture static takes the size of its picture, unless it centres it.
void FitToImage(HWND window) {
    BITMAP info{};
    HBITMAP image = ImageOf(window);
    if (image == nullptr || (GetWindowLong(window, GWL_STYLE) & SS_CENTERIMAGE) != 0 ||
        GetObject(static_cast<HGDIOBJ>(image), sizeof info, &info) == 0)
        return;
    // SWP_NOMOVE makes the zero position ignored; only the size changes.
    SetWindowPos(window, nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window name of a bitmap static can be a resource number instead of text. Only that form is
// loaded here; a real string is left alone and the control starts without a picture.
void Created(HWND window, const CREATESTRUCT* create) {
    if (Kind(window) != SS_BITMAP || create == nullptr || create->lpszName == nullptr ||
        !IS_INTRESOURCE(create->lpszName))
        return;
    HBITMAP image =
        LoadBitmap(create->hInstance != nullptr ? create->hInstance : GetModuleHandle(nullptr), create->lpszName);
    SetWindowLongPtr(window, kImageSlot, reinterpret_cast<LONG_PTR>(image));
    // A failed load leaves nothing to own, so the flag stays zero.
    SetWindowLongPtr(window, kOwnsImageSlot, image != nullptr ? 1 : 0);
    FitToImage(window);
}

// Puts the caller's bitmap in the image slot without taking ownership, so the caller must keep it
// alive while it is shown and delete it afterwards. A null image removes the picture and leaves
// the control's size as it is.
LRESULT SetImage(HWND window, WPARAM type, LPARAM image) {
    if (type != IMAGE_BITMAP)
        return 0;
    // Both values are read first because ReleaseImage clears their slots.
    const LRESULT old = reinterpret_cast<LRESULT>(ImageOf(window));
    const bool owned = GetWindowLongPtr(window, kOwnsImageSlot) != 0;
    if (owned)
        ReleaseImage(window);
    SetWindowLongPtr(window, kImageSlot, image);
    FitToImage(window);
    InvalidateRect(window, nullptr, TRUE);
    return owned ? 0 : old;  // an image of its own is gone; the caller's is handed back
}

void DrawImage(HWND window, HDC dc, const RECT& client) {
    HBITMAP image = ImageOf(window);
    BITMAP info{};
    if (image == nullptr || GetObject(static_cast<HGDIOBJ>(image), sizeof info, &info) == 0)
        return;
    int x = 0, y = 0;
    if ((GetWindowLong(window, GWL_STYLE) & SS_CENTERIMAGE) != 0) {
        // A bitmap 40 wide in a client 100 wide starts at 30; one 120 wide starts at -10 and loses
        // 10 pixels on each side.
        x = (client.right - info.bmWidth) / 2;
        y = (client.bottom - info.bmHeight) / 2;
    }
    UniqueDC memory(CreateCompatibleDC(dc));
    if (memory == nullptr)
        return;
    // The previous bitmap goes back in before the memory DC is released, so that the image is no
    // longer selected when someone deletes it or draws with it elsewhere.
    HBITMAP old = SelectObject(memory.get(), image);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory.get(), 0, 0, SRCCOPY);
    SelectObject(memory.get(), old);
}

void DrawLabel(HWND window, HDC dc, const RECT& client) {
    // Room for 1023 characters and the terminator; longer text is drawn cut off.
    WCHAR text[1024] = {};
    const int length = GetWindowText(window, text, 1024);
    const DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            format |= DT_CENTER | DT_WORDBREAK;
            break;
        case SS_RIGHT:
            format |= DT_RIGHT | DT_WORDBREAK;
            break;
        // The one text type that does not wrap: line breaks do not start a new line either.
        case SS_LEFTNOWORDWRAP:
            format |= DT_LEFT | DT_SINGLELINE;
            break;
        // Takes SS_LEFT and every other type without a case of its own.
        default:
            format |= DT_LEFT | DT_WORDBREAK;
            break;
    }
    // Without SS_NOPREFIX an ampersand underlines the next character instead of being shown.
    if ((style & SS_NOPREFIX) != 0)
        format |= DT_NOPREFIX;
    // Runs after the parent has answered WM_CTLCOLORSTATIC, so grey replaces the parent's text
    // colour on a disabled control.
    if ((style & WS_DISABLED) != 0)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    HFONT old = SelectObject(dc, FontOf(window));
    RECT box = client;
    DrawText(dc, text, length, &box, format);
    SelectObject(dc, old);
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(window, &client);
    // Asked before anything is drawn, since the parent may set the DC's text colour and background
    // mode while answering. With a null brush the old background stays.
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(GetParent(window), WM_CTLCOLORSTATIC,
                                                      reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    if (brush != nullptr)
        FillRect(dc, &client, brush);
    // An SS_ICON static gets its background only.
    if (Kind(window) == SS_BITMAP)
        DrawImage(window, dc, client);
    else if (Kind(window) != SS_ICON)
        DrawLabel(window, dc, client);
    EndPaint(window, &paint);
}

// Tells the parent through WM_COMMAND, with the control's id in the low word of wParam and the
// code in the high word. Statics without SS_NOTIFY stay silent.
void Notify(HWND window, WORD code) {
    if ((GetWindowLong(window, GWL_STYLE) & SS_NOTIFY) == 0)
        return;
    SendMessage(GetParent(window), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), code),
                reinterpret_cast<LPARAM>(window));
}

}  // namespace

// Handles the messages that touch the control's three slots or its look and leaves the rest to
// DefWindowProc, which also stores the window text that DrawLabel reads back. State changes only
// invalidate; the drawing itself happens in WM_PAINT.
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            Created(window, reinterpret_cast<const CREATESTRUCT*>(lParam));
            return 0;
        case WM_DESTROY:
            ReleaseImage(window);
            return 0;
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint fills with the parent's brush
        case WM_SETTEXT: {
            // The new text has to be stored before the repaint is requested.
            const LRESULT done = DefWindowProc(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return done;
        }
        case WM_SETFONT:
            // Only the handle is stored, and nothing here deletes it, so the font must outlive its
            // use by the control.
            SetWindowLongPtr(window, kFontSlot, static_cast<LONG_PTR>(wParam));
            if (LOWORD(lParam) != 0)
                InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            // Gives zero when no font was set, not the system font that drawing falls back on.
            return GetWindowLongPtr(window, kFontSlot);
        case WM_ENABLE:
            // The text colour depends on the disabled state, so the label must be redrawn.
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case STM_SETIMAGE:
            return SetImage(window, wParam, lParam);
        case STM_GETIMAGE:
            return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(ImageOf(window)) : 0;
        case WM_LBUTTONUP:
            Notify(window, STN_CLICKED);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

ATOM RegisterStaticClass() {
    WNDCLASS info{};
    info.lpfnWndProc = &StaticProc;
    // Extra bytes start out as zero, which the slots read as no font, no image and nothing owned.
    info.cbWndExtra = kExtraBytes;
    info.lpszClassName = WC_STATIC;
    return RegisterClass(&info);
}

}  // namespace wce
