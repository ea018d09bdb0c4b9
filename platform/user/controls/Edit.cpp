/*
 * Runs a text field, single-line or multi-line, by turning window messages into changes of a text
 * model (m_text) and a view of it (m_view). Procedure ties one Edit object to each window and
 * hands messages to Handle, which passes the EM_* range on to two further handlers. Edits end in
 * Changed, which lays the text out again, scrolls to the caret, repaints and notifies the parent.
 * The parent may destroy the window, and with it the object, during a notification, so methods
 * that continue afterwards first test whether the window still exists. The scroll bar is shown or
 * hidden as the text needs it, with m_settingBar marking the control's own frame changes.
 */
#include "platform/user/controls/Edit.h"

#include <algorithm>

namespace wce {
namespace {

constexpr int kObjectSlot = 0;

bool IsDigit(WCHAR character) {
    return character >= u'0' && character <= u'9';
}

// Only the letters a to z and A to Z are converted; accented and other letters pass unchanged.
WCHAR ChangeCase(WCHAR character, DWORD style) {
    if ((style & ES_UPPERCASE) != 0 && character >= u'a' && character <= u'z')
        return static_cast<WCHAR>(character - u'a' + u'A');
    if ((style & ES_LOWERCASE) != 0 && character >= u'A' && character <= u'Z')
        return static_cast<WCHAR>(character - u'A' + u'a');
    return character;
}

// GetKeyState sets the high bit while a key is down, which makes the short it returns negative.
bool Shifted() {
    return GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
}

}  // namespace

ATOM RegisterEditClass() {
    WNDCLASS info{};
    info.style = CS_DBLCLKS;
    info.lpfnWndProc = &Edit::Procedure;
    info.cbWndExtra = sizeof(LONG_PTR);
    info.lpszClassName = WC_EDIT;
    return RegisterClass(&info);
}

// m_hasBar says that the control manages a vertical bar, while m_barShown says whether the bar is
// in the style right now. m_barShown starts from the creation style, so the first WM_NCCALCSIZE is
// not taken for a change by the owner. A password mask applies to single-line fields only.
Edit::Edit(HWND window, DWORD style)
    : m_window(window),
      m_hasBar((style & WS_VSCROLL) != 0 && (style & ES_MULTILINE) != 0),
      m_barShown((style & WS_VSCROLL) != 0),
      m_passwordChar((style & ES_PASSWORD) != 0 && (style & ES_MULTILINE) == 0 ? u'*' : 0) {}

Edit* Edit::Of(HWND window) {
    return reinterpret_cast<Edit*>(GetWindowLongPtr(window, kObjectSlot));
}

LRESULT Edit::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object is made at WM_NCCREATE, and messages that arrive before it find an empty slot and
    // get the default handling.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        SetWindowLongPtr(window, kObjectSlot,
                         reinterpret_cast<LONG_PTR>(new Edit(window, static_cast<DWORD>(create->style))));
        return DefWindowProc(window, message, wParam, lParam);
    }
    Edit* edit = Of(window);
    if (edit == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    // The slot is cleared before the object is deleted, so a message arriving later finds null and
    // not a dangling pointer.
    if (message == WM_NCDESTROY) {
        KillTimer(window, kCaretTimer);
        SetWindowLongPtr(window, kObjectSlot, 0);
        delete edit;
        return DefWindowProc(window, message, wParam, lParam);
    }
    return edit->Handle(message, wParam, lParam);
}

LRESULT Edit::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(reinterpret_cast<const CREATESTRUCT*>(lParam));
            return 0;
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills the whole client with the control's colours
        // Text set by the program counts as unmodified and shows from the top. Changed comes last
        // because its notifications may delete this object. It passes the text straight to
        // DefWindowProc, so this case is not entered again.
        case WM_SETTEXT: {
            const auto* text = reinterpret_cast<LPCWSTR>(lParam);
            m_text.SetText(text != nullptr ? std::u16string_view(text) : std::u16string_view());
            m_modified = false;
            m_view.SetFirstLine(0);
            Changed();
            return TRUE;
        }
        // wParam counts the terminator. With a buffer of 5 and ten characters of text, 4 are
        // copied, out[4] becomes 0 and 4 is returned.
        case WM_GETTEXT: {
            auto* out = reinterpret_cast<WCHAR*>(lParam);
            if (out == nullptr || wParam == 0)
                return 0;
            const std::size_t count = std::min<std::size_t>(wParam - 1, m_text.Text().size());
            std::copy_n(m_text.Text().begin(), count, out);
            out[count] = 0;
            return static_cast<LRESULT>(count);
        }
        case WM_GETTEXTLENGTH:
            return m_text.Length();
        case WM_SETFONT:
            m_view.SetFont(reinterpret_cast<HFONT>(wParam));
            Layout();
            if (LOWORD(static_cast<std::uintptr_t>(lParam)) != 0)
                Invalidate();
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(m_view.Font());
        case WM_GETDLGCODE: {
            LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
            // Only a multi-line field that takes Enter itself keeps it from the dialog.
            if (Multiline() && !ReadOnly() && (Style() & ES_WANTRETURN) != 0)
                code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_CHAR:
            OnChar(static_cast<WCHAR>(wParam));
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnPenDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSEMOVE:
            if (m_penSelecting)
                OnPenMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP:
            if (m_penSelecting) {
                // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this
                // object at once.
                m_penSelecting = false;
                ReleaseCapture();
            }
            return 0;
        case WM_CAPTURECHANGED:
            m_penSelecting = false;
            return 0;
        case WM_SETFOCUS:
            OnSetFocus();
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus();
            return 0;
        case WM_TIMER:
            if (wParam == kCaretTimer)
                OnCaretTimer();
            return 0;
        case WM_ENABLE:
            Invalidate();
            return 0;
        // Arrives whenever the frame is recalculated, which is how the control notices that its
        // owner has changed WS_VSCROLL.
        case WM_NCCALCSIZE:
            OnFrameChanged();
            return DefWindowProc(m_window, message, wParam, lParam);
        case WM_SIZE:
            // Showing or hiding the bar resizes the client area. Layout caused that itself while
            // m_settingBar is set, and answering would start another layout inside it.
            if (!m_settingBar) {
                Layout();
                Invalidate();
            }
            return 0;
        case WM_VSCROLL:
            OnScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
            return 0;
        default:
            break;
    }
    if (message >= EM_GETSEL && message <= EM_CHARFROMPOS)
        return HandleEditMessage(message, wParam, lParam);
    return DefWindowProc(m_window, message, wParam, lParam);
}

LRESULT Edit::HandleEditMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The return value packs both ends into 16 bits each, so a position such as 70000 comes
        // back as 4464 there. The two optional pointers receive the full values.
        case EM_GETSEL: {
            const auto start = static_cast<DWORD>(m_text.SelectionStart()),
                       end = static_cast<DWORD>(m_text.SelectionEnd());
            if (auto* out = reinterpret_cast<DWORD*>(wParam))
                *out = start;
            if (auto* out = reinterpret_cast<DWORD*>(lParam))
                *out = end;
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
        }
        case EM_SETSEL: {
            const int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
            const int end = static_cast<int>(lParam);
            if (start < 0)
                m_text.Select(m_text.Caret(), m_text.Caret());  // -1 only drops the selection
            else
                m_text.Select(start, end < 0 ? m_text.Length() : end);
            m_view.ShowIndex(m_text.Caret());
            UpdateScrollBar();
            RestartCaret();
            Invalidate();
            return 0;
        }
        // Goes straight to Insert, so the ES_NUMBER, case and read-only tests of OnChar do not
        // apply to text placed by the program.
        case EM_REPLACESEL: {
            const auto* text = reinterpret_cast<LPCWSTR>(lParam);
            Insert(text != nullptr ? std::u16string_view(text) : std::u16string_view(), false);
            return 0;
        }
        case EM_LIMITTEXT:
            // The minimum is taken while the value is still unsigned; a huge wParam converted to
            // int first could turn negative.
            m_text.SetLimit(static_cast<int>(std::min<WPARAM>(wParam, EditText::kMaximumLimit)));
            return 0;
        case EM_GETLIMITTEXT:
            return m_text.Limit();
        case EM_GETLINECOUNT:
            return m_view.Layout().LineCount();
        case EM_GETFIRSTVISIBLELINE:
            // A single-line field answers with its first character in view.
            return Multiline() ? m_view.FirstLine() : m_view.Layout().IndexAt(0, m_view.ScrollX());
        case EM_SETREADONLY: {
            const DWORD style = Style();
            SetWindowLong(m_window, GWL_STYLE,
                          static_cast<LONG>(wParam != 0 ? style | ES_READONLY : style & ~ES_READONLY));
            Invalidate();
            return TRUE;
        }
        case EM_GETMODIFY:
            return m_modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            m_modified = wParam != 0;
            return 0;
        case EM_SCROLLCARET:
            if (m_view.ShowIndex(m_text.Caret())) {
                UpdateScrollBar();
                Invalidate();
            }
            return TRUE;
        // A mask of 0 shows the real text again. The layout is rebuilt because the mask character
        // can differ in width from the letters it hides.
        case EM_SETPASSWORDCHAR:
            if (Multiline())
                return 0;
            m_passwordChar = static_cast<WCHAR>(wParam);
            Layout();
            Invalidate();
            return 0;
        case EM_GETPASSWORDCHAR:
            return m_passwordChar;
        case EM_GETRECT:
            if (auto* rect = reinterpret_cast<RECT*>(lParam))
                *rect = m_view.FormatRect();
            return 0;
        default:
            return HandleScrollMessage(message, wParam, lParam);
    }
}

// Lines and positions, and scrolling by message.
LRESULT Edit::HandleScrollMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const EditLayout& layout = m_view.Layout();
    // Going through intptr_t keeps the sign, so a wParam of -1 arrives as a negative number, which
    // the line messages take to mean the caret's line.
    const int asked = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
        case EM_LINEINDEX: {
            const int line = asked < 0 ? layout.LineOf(m_text.Caret()) : asked;
            return line < layout.LineCount() ? layout.Line(line).start : -1;
        }
        case EM_LINEFROMCHAR:
            return layout.LineOf(asked < 0 ? m_text.Caret() : asked);
        case EM_LINELENGTH: {
            const EditLine& line = layout.Line(layout.LineOf(asked < 0 ? m_text.Caret() : asked));
            return line.end - line.start;
        }
        case EM_POSFROMCHAR: {
            // The position just after the last character is refused too, so an empty text answers
            // -1 for every index.
            if (asked < 0 || asked >= m_text.Length())
                return -1;
            const POINT at = m_view.PositionOf(asked);
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
        }
        case EM_CHARFROMPOS: {
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const int index = m_view.IndexAt(point);
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(index), static_cast<WORD>(layout.LineOf(index))));
        }
        // Only the line count in lParam is used; the horizontal amount in wParam has no effect.
        case EM_LINESCROLL:
            if (!Multiline())
                return FALSE;
            ScrollToLine(m_view.FirstLine() + static_cast<int>(lParam));
            return TRUE;
        case EM_SCROLL: {
            if (!Multiline())
                return FALSE;
            // The answer is the distance really moved, found by comparing the first line before
            // and after, so a scroll that is already at its limit reports 0.
            const int before = m_view.FirstLine();
            OnScroll(static_cast<WORD>(wParam), 0);
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(m_view.FirstLine() - before), TRUE));
        }
        default:
            return DefWindowProc(m_window, message, wParam, lParam);
    }
}

// The window name can be a resource ordinal in place of a pointer, and reading that as a string
// would fault. No notification is sent here, unlike WM_SETTEXT.
void Edit::OnCreate(const CREATESTRUCT* create) {
    if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName))
        m_text.SetText(create->lpszName);
    Layout();
}

DWORD Edit::Style() const {
    return static_cast<DWORD>(GetWindowLong(m_window, GWL_STYLE));
}

bool Edit::ShowsCaret() const {
    return m_focused && !ReadOnly() && IsWindowEnabled(m_window);
}

// The mask repeats once per character, so the result has the same length as the text and caret and
// selection indices fit both.
std::u16string Edit::Shown() const {
    if (m_passwordChar != 0)
        return std::u16string(m_text.Text().size(), m_passwordChar);
    return m_text.Text();
}

// The parent chooses the colours; a read-only or disabled field asks as a static text does.
HBRUSH Edit::ControlColor(HDC dc) {
    const UINT message = ReadOnly() || !IsWindowEnabled(m_window) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    // Defaults are set before asking, so a parent that returns a brush without choosing colours
    // still gets readable text.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(m_window);
    const LRESULT answer =
        parent != nullptr
            ? SendMessage(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_window))
            : DefWindowProc(m_window, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_window));
    auto brush = reinterpret_cast<HBRUSH>(answer);
    return brush != nullptr ? brush : GetSysColorBrush(COLOR_WINDOW);
}

void Edit::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    if (dc == nullptr)
        return;
    // The handle is copied because the parent's colour handler may destroy the window. This object
    // would then be gone, and m_window could no longer be read.
    const HWND self = m_window;
    HBRUSH brush = ControlColor(dc);
    if (!IsWindow(self))
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    FillRect(dc, &client, brush);
    if (!IsWindowEnabled(m_window))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    EditLook look;
    look.selectionStart = m_text.SelectionStart();
    look.selectionEnd = m_text.SelectionEnd();
    // The selection is hidden without focus unless ES_NOHIDESEL asks for it to stay.
    look.showSelection = m_focused || (Style() & ES_NOHIDESEL) != 0;
    look.showCaret = ShowsCaret() && m_caretOn;
    look.caret = m_text.Caret();
    m_view.Paint(dc, Shown(), look);
    EndPaint(m_window, &paint);
}

void Edit::OnChar(WCHAR character) {
    // WM_CHAR delivers Backspace as 8 and Enter as 13, the same values as these key codes, so both
    // are dealt with before the control characters are dropped.
    if (character == VK_BACK) {
        if (ReadOnly()) {
            MessageBeep(0);
            return;
        }
        if (m_text.DeleteBackward())
            Changed();
        return;
    }
    if (character == VK_RETURN) {
        if (Multiline() && (Style() & ES_WANTRETURN) != 0 && !ReadOnly())
            Insert(u"\r\n", true);
        return;
    }
    if (character < 0x20 || character == 0x7F)
        return;
    character = ChangeCase(character, Style());
    if (ReadOnly() || ((Style() & ES_NUMBER) != 0 && !IsDigit(character))) {
        MessageBeep(0);
        return;
    }
    Insert(std::u16string_view(&character, 1), true);
}

// Typing and EM_REPLACESEL: as much as the limit allows; EN_MAXTEXT when some did not fit.
bool Edit::Insert(std::u16string_view text, bool byUser) {
    const EditText::Change change = m_text.ReplaceSelection(text);
    if (change.changed) {
        if (byUser)
            m_modified = true;
        if (!Changed())
            return false;
    }
    if (change.truncated) {
        if (byUser)
            MessageBeep(0);
        return Notify(EN_MAXTEXT);
    }
    return true;
}

void Edit::OnKeyDown(UINT key) {
    const bool extend = Shifted();
    const EditLayout& layout = m_view.Layout();
    const int caret = m_text.Caret();
    if (Multiline() && ReadOnly()) {
        // Page text: the keys move the view.
        switch (key) {
            case VK_UP:
            case VK_LEFT:
                OnScroll(SB_LINEUP, 0);
                return;
            case VK_DOWN:
            case VK_RIGHT:
                OnScroll(SB_LINEDOWN, 0);
                return;
            case VK_PRIOR:
                OnScroll(SB_PAGEUP, 0);
                return;
            case VK_NEXT:
                OnScroll(SB_PAGEDOWN, 0);
                return;
            case VK_HOME:
                OnScroll(SB_TOP, 0);
                return;
            case VK_END:
                OnScroll(SB_BOTTOM, 0);
                return;
            default:
                return;
        }
    }
    const int line = layout.LineOf(caret);
    auto onLine = [&](int target) {
        const POINT at = m_view.PositionOf(caret);
        return m_view.IndexAt(POINT{at.x, at.y + (target - line) * m_view.LineHeight()});
    };
    switch (key) {
        case VK_LEFT:
            // Without Shift, an arrow first collapses a selection to its near edge; only when
            // nothing is selected does it step by a character.
            MoveCaret(!extend && m_text.HasSelection() ? m_text.SelectionStart() : m_text.Previous(caret), extend);
            return;
        case VK_RIGHT:
            MoveCaret(!extend && m_text.HasSelection() ? m_text.SelectionEnd() : m_text.Next(caret), extend);
            return;
        case VK_UP:
            MoveCaret(Multiline() ? (line > 0 ? onLine(line - 1) : caret) : m_text.Previous(caret), extend);
            return;
        case VK_DOWN:
            MoveCaret(Multiline() ? (line + 1 < layout.LineCount() ? onLine(line + 1) : caret) : m_text.Next(caret),
                      extend);
            return;
        case VK_PRIOR:
        case VK_NEXT:
            if (Multiline()) {
                const int page = key == VK_PRIOR ? -m_view.VisibleLines() : m_view.VisibleLines();
                MoveCaret(onLine(std::clamp(line + page, 0, layout.LineCount() - 1)), extend);
            }
            return;
        case VK_HOME:
            MoveCaret(layout.Line(line).start, extend);
            return;
        case VK_END:
            MoveCaret(layout.Line(line).end, extend);
            return;
        case VK_DELETE:
            if (ReadOnly())
                MessageBeep(0);
            else if (m_text.DeleteForward())
                Changed();
            return;
        default:
            return;
    }
}

void Edit::OnPenDown(POINT point) {
    if (GetFocus() != m_window) {
        // SetFocus sends messages to both windows and notifies the parent, any of which may
        // destroy this one. The local handle can still be tested after the object has been
        // deleted.
        const HWND self = m_window;
        SetFocus(m_window);
        if (!IsWindow(self))
            return;
    }
    const int index = m_view.IndexAt(point);
    MoveCaret(index, Shifted());
    m_penSelecting = true;
    SetCapture(m_window);
}

void Edit::OnPenMove(POINT point) {
    MoveCaret(m_view.IndexAt(point), true);
}

// Moves the caret, or with extend the selection's moving end, then scrolls it into view. The whole
// client is repainted because the selection may have changed on any visible line.
void Edit::MoveCaret(int index, bool extend) {
    m_text.MoveCaret(index, extend);
    if (m_view.ShowIndex(m_text.Caret()))
        UpdateScrollBar();
    RestartCaret();
    Invalidate();
}

void Edit::OnSetFocus() {
    // Must be set before RestartCaret, which starts no timer unless ShowsCaret sees the focus.
    m_focused = true;
    RestartCaret();
    Invalidate();
    Notify(EN_SETFOCUS);
}

void Edit::OnKillFocus() {
    m_focused = false;
    m_caretOn = false;
    KillTimer(m_window, kCaretTimer);
    Invalidate();
    Notify(EN_KILLFOCUS);
}

// The caret shows at once where it lands and blinks from there.
void Edit::RestartCaret() {
    if (!ShowsCaret())
        return;
    m_caretOn = true;
    // Setting a timer with the same id replaces the running one, so each caret move starts a full
    // blink period.
    SetTimer(m_window, kCaretTimer, kCaretBlink, nullptr);
}

void Edit::OnCaretTimer() {
    // The field may have become read-only or disabled since the timer was started, so the timer
    // stops itself here.
    if (!ShowsCaret()) {
        KillTimer(m_window, kCaretTimer);
        return;
    }
    m_caretOn = !m_caretOn;
    InvalidateCaret();
}

void Edit::InvalidateCaret() {
    const RECT caret = m_view.CaretRect(m_text.Caret());
    InvalidateRect(m_window, &caret, FALSE);
}

void Edit::Invalidate() {
    InvalidateRect(m_window, nullptr, FALSE);
}

// The common end of a text change. The layout comes first, since the caret's position and the
// scroll range are both taken from it. The result is false when a notification destroyed the
// window.
bool Edit::Changed() {
    Layout();
    m_view.ShowIndex(m_text.Caret());
    UpdateScrollBar();
    RestartCaret();
    Invalidate();
    // The window's own copy of the text, for those who read it without a message.
    DefWindowProc(m_window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_text.Text().c_str()));
    // The second notification must not run if the first destroyed the window, because Notify reads
    // m_window from this object; the && ensures that.
    return Notify(EN_UPDATE) && Notify(EN_CHANGE);
}

// Works from a local copy of the handle, as the object may be deleted during SendMessage. Callers
// that go on using members have to check the result.
bool Edit::Notify(WORD code) {
    const HWND self = m_window;
    HWND parent = GetParent(self);
    if (parent != nullptr)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(self)), code),
                    reinterpret_cast<LPARAM>(self));
    return IsWindow(self) != FALSE;
}

void Edit::Layout() {
    RECT client{};
    GetClientRect(m_window, &client);
    const std::u16string shown = Shown();
    if (!Multiline() || !m_hasBar) {
        m_view.Build(shown, Multiline(), client);
        return;
    }
    // Wrap at the full width first; only text that then does not fit needs the bar.
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    RECT full = client;
    // The client area already leaves out a visible bar, so its width is added back. Both states of
    // the bar then start from the same width, and the choice does not flip between them.
    if ((Style() & WS_VSCROLL) != 0)
        full.right += bar;
    m_view.Build(shown, true, full);
    // The bar takes width, so the text is wrapped a second time in the narrower space. For
    // example, a 200-pixel width with a 13-pixel bar wraps at 200 first, and at 187 only when the
    // lines overflow.
    if (m_view.Layout().LineCount() > m_view.VisibleLines()) {
        RECT narrow = full;
        narrow.right = std::max(narrow.left, narrow.right - bar);
        m_view.Build(shown, true, narrow);
    }
    UpdateScrollBar();
}

void Edit::UpdateScrollBar() {
    if (!Multiline() || !m_hasBar)
        return;
    // With 30 lines and 10 visible, the range is 0 to 29 with a page of 10, so the thumb stops at
    // 29 - 10 + 1 = 20, where the last line is at the bottom. When all lines fit in the page,
    // SetScrollInfo removes the bar.
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    m_view.Layout().LineCount() - 1,
                    static_cast<UINT>(m_view.VisibleLines()),
                    m_view.FirstLine(),
                    0};
    // Set round the call because changing the bar sends WM_NCCALCSIZE and WM_SIZE back here, and
    // both handlers must know that the control caused them.
    m_settingBar = true;
    const HWND self = m_window;
    SetScrollInfo(m_window, SB_VERT, &info, TRUE);
    if (!IsWindow(self))
        return;
    m_settingBar = false;
    m_barShown = (Style() & WS_VSCROLL) != 0;
}

// A frame change not made by the control itself: the owner dropped or gave back WS_VSCROLL.
void Edit::OnFrameChanged() {
    if (m_settingBar || !Multiline())
        return;
    const bool styled = (Style() & WS_VSCROLL) != 0;
    // A bar that was showing and has lost its style was taken away by the owner, so the control
    // stops managing it. If m_barShown is already false, the control hid the bar itself because
    // the text fits, and m_hasBar stays set for when it grows.
    if (m_hasBar && !styled && m_barShown)
        m_hasBar = false;
    else if (!m_hasBar && styled)
        m_hasBar = true;
    m_barShown = styled;
}

// SetFirstLine reports whether the view moved, so a request that changes nothing causes no
// repaint. Callers pass lines outside the text, such as first - 1 at the top, and leave the limits
// to the view.
void Edit::ScrollToLine(int line) {
    if (!m_view.SetFirstLine(line))
        return;
    UpdateScrollBar();
    Invalidate();
}

// Shared by WM_VSCROLL, EM_SCROLL and the keys of a read-only multi-line field. The position
// matters only for the two thumb codes, where it is the line to put at the top.
void Edit::OnScroll(WORD code, int position) {
    if (!Multiline())
        return;
    const int first = m_view.FirstLine(), page = m_view.VisibleLines();
    switch (code) {
        case SB_LINEUP:
            ScrollToLine(first - 1);
            return;
        case SB_LINEDOWN:
            ScrollToLine(first + 1);
            return;
        case SB_PAGEUP:
            ScrollToLine(first - page);
            return;
        case SB_PAGEDOWN:
            ScrollToLine(first + page);
            return;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ScrollToLine(position);
            return;
        case SB_TOP:
            ScrollToLine(0);
            return;
        case SB_BOTTOM:
            ScrollToLine(m_view.LastFirstLine());
            return;
        default:
            return;
    }
}

}  // namespace wce
