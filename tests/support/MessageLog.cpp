/*
 * Records window messages as short lines of text that tests can compare. Record drops messages
 * outside the watched set, formats the others at once and stores each line with its message
 * number; Lines and LinesOf hand out copies. One mutex guards the names, the watched set and the
 * lines, so one thread can record while another reads. Windows should be named before their
 * messages arrive, since a stored line does not change afterwards.
 */
#include "tests/support/MessageLog.h"

#include <cstdio>

namespace test_support {

using namespace wce;

namespace {

struct NamedMessage {
    UINT message;
    const char* name;
};

// Messages absent from this table are still recorded, but with their number in place of a name.
constexpr NamedMessage kMessageNames[] = {
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_GETTEXT, "WM_GETTEXT"},
    {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
    {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_SETTINGCHANGE, "WM_SETTINGCHANGE"},
    {WM_SETCURSOR, "WM_SETCURSOR"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
    {WM_NCPAINT, "WM_NCPAINT"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_INITDIALOG, "WM_INITDIALOG"},
    {WM_GETDLGCODE, "WM_GETDLGCODE"},
    {WM_CTLCOLORDLG, "WM_CTLCOLORDLG"},
    {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
    {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"},
    {WM_TIMER, "WM_TIMER"},
    {WM_HSCROLL, "WM_HSCROLL"},
    {WM_VSCROLL, "WM_VSCROLL"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
    {WM_HOTKEY, "WM_HOTKEY"},
};

// Indexed by the scroll code itself, so the order must follow the SB_ values from SB_LINEUP, 0, to
// SB_ENDSCROLL, 8.
constexpr const char* kScrollCodes[] = {"SB_LINEUP",     "SB_LINEDOWN", "SB_PAGEUP", "SB_PAGEDOWN", "SB_THUMBPOSITION",
                                        "SB_THUMBTRACK", "SB_TOP",      "SB_BOTTOM", "SB_ENDSCROLL"};

// The longest result is "0x", 16 digits and the terminator, 19 characters, which fits the buffer.
std::string Hex(unsigned long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", value);
    return text;
}

std::string Pair(int a, int b, char separator) {
    return std::to_string(a) + separator + std::to_string(b);
}

}  // namespace

void MessageLog::Name(HWND window, const std::string& name) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_names[window] = name;
}

// Takes no lock, because Record already holds m_lock when it gets here through Format, and locking
// a std::mutex twice on one thread would hang. A null window reads "none", one without a name "?".
std::string MessageLog::NameOf(HWND window) const {
    if (window == nullptr)
        return "none";
    auto it = m_names.find(window);
    return it != m_names.end() ? it->second : "?";
}

// Replaces the earlier set and affects only messages still to come; lines already stored stay. An
// empty set records everything.
void MessageLog::Watch(std::set<UINT> messages) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_watched = std::move(messages);
}

void MessageLog::Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_watched.empty() && m_watched.count(message) == 0)
        return;
    // The number is kept beside the text so that LinesOf can select by message without parsing the
    // line.
    m_lines.emplace_back(message, Format(window, message, wParam, lParam));
}

// Only the lines go; the names and the watched set remain for the next step of a test.
void MessageLog::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_lines.clear();
}

std::vector<std::string> MessageLog::Lines() const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> lines;
    for (const auto& line : m_lines)
        lines.push_back(line.second);
    return lines;
}

std::vector<std::string> MessageLog::LinesOf(UINT message) const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> lines;
    for (const auto& line : m_lines)
        if (line.first == message)
            lines.push_back(line.second);
    return lines;
}

// Searches the table in order. An unlisted message comes out in hex, so 1024 reads "0x400".
std::string MessageLog::MessageName(UINT message) {
    for (const NamedMessage& named : kMessageNames)
        if (named.message == message)
            return named.name;
    return Hex(message);
}

// Each line is the window's name, the message's name and then the parameters that matter for that
// message. A message without a case below gets the two names alone. Tests compare this text, so a
// change of wording or spacing here breaks their expectations.
std::string MessageLog::Format(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    std::string line = NameOf(window) + " " + MessageName(message);
    // The other window of the change: WM_ACTIVATE carries it in lParam, the focus messages in
    // wParam. For the remaining messages the value means nothing and is not used.
    const auto other = reinterpret_cast<HWND>(message == WM_ACTIVATE ? lParam : static_cast<LPARAM>(wParam));
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            // Cut to 32 bits because a key-up sets bit 31. With a 64-bit LPARAM, a sign-extended
            // 0xC0000001 would otherwise print as 0xFFFFFFFFC0000001.
            return line + " " + Hex(wParam) + " " + Hex(static_cast<std::uint32_t>(lParam));
        case WM_ACTIVATE: {
            // Only the low word holds the state; the high word tells whether the window is
            // minimised and is left out of the line.
            const WORD state = LOWORD(wParam);
            const char* name = state == WA_ACTIVE        ? "WA_ACTIVE"
                               : state == WA_CLICKACTIVE ? "WA_CLICKACTIVE"
                                                         : "WA_INACTIVE";
            return line + " " + name + " other=" + NameOf(other);
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return line + " other=" + NameOf(other);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
            // The coordinates are read as signed, since a captured pen can move left of or above
            // the window: a low word of 0xFFFF prints as -1.
            return line + " " + Pair(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), ',') +
                   (wParam & MK_LBUTTON ? " MK_LBUTTON" : "");
        case WM_VSCROLL:
        case WM_HSCROLL: {
            const WORD code = LOWORD(wParam);
            line += " ";
            // A code past the end of the table is printed in hex instead of being used as an
            // index.
            line += code < std::size(kScrollCodes) ? kScrollCodes[code] : Hex(code);
            // Only the two thumb codes carry a position in the high word, so other codes print
            // none.
            if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)
                line += " " + std::to_string(HIWORD(wParam));
            return line;
        }
        case WM_TIMER:
            return line + " id=" + std::to_string(wParam);
        case WM_COMMAND:
            // The low word is the command or control id and the high word the notification code,
            // so a menu command 40008 reads "40008 code=0".
            return line + " " + std::to_string(LOWORD(wParam)) + " code=" + std::to_string(HIWORD(wParam));
        case WM_SIZE:
            // Width and height are unsigned words, unlike the position in WM_MOVE, which can be
            // negative.
            return line + " " + Pair(LOWORD(lParam), HIWORD(lParam), 'x');
        case WM_MOVE:
            return line + " " + Pair(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), ',');
        case WM_SHOWWINDOW:
        case WM_ENABLE:
            return line + " " + std::to_string(wParam);
        case WM_SETTINGCHANGE:
            return line + " " + Hex(wParam);
        default:
            return line;
    }
}

}  // namespace test_support
