/*
 * Drives one edit control through its parent window and reports what the control did. SetUp
 * creates the parent and has to come first; MakeEdit then stores the control in m_edit, which the
 * other helpers act on. The parent's handler compares senders with m_edit, so messages sent before
 * CreateWindowEx returns are not recorded. Queries do their window calls inside Run and bring the
 * results back through captured locals. Ink instead reads the screen's pixels.
 */
#include "tests/user/EditFixture.h"

namespace user_test {

using namespace wce;

namespace {

std::string NotificationName(WORD code) {
    switch (code) {
        case EN_CHANGE:
            return "EN_CHANGE";
        case EN_UPDATE:
            return "EN_UPDATE";
        case EN_SETFOCUS:
            return "EN_SETFOCUS";
        case EN_KILLFOCUS:
            return "EN_KILLFOCUS";
        case EN_MAXTEXT:
            return "EN_MAXTEXT";
        default:
            // Codes without a case keep their number, so 1537 becomes "EN_1537" and still shows up
            // in a comparison.
            return "EN_" + std::to_string(code);
    }
}

std::string Narrow(const std::u16string& text) {
    // Each unit is cut to one byte, which keeps ASCII text intact but not other characters.
    return std::string(text.begin(), text.end());
}

}  // namespace

void EditTest::SetUp() {
    UserTest::SetUp();
    Handle("parent", [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        // With no work set, the message falls through as unhandled. m_later is not cleared, so a
        // second kLater runs it again.
        if (message == kLater && m_later) {
            m_later();
            return 0;
        }
        if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == m_edit && LOWORD(wParam) == kId) {
            // Holds 255 characters and the terminator; longer text is recorded cut. It is read
            // during the notification, so the note shows the text as it stood at that moment.
            WCHAR text[256] = {};
            GetWindowText(m_edit, text, 256);
            const WORD code = HIWORD(wParam);
            m_notes.push_back(NotificationName(code) + (code == EN_CHANGE ? " " + Narrow(text) : ""));
            return 0;
        }
        if ((message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) && reinterpret_cast<HWND>(lParam) == m_edit) {
            m_colours.push_back(message == WM_CTLCOLOREDIT ? "WM_CTLCOLOREDIT" : "WM_CTLCOLORSTATIC");
            // Without a brush the query is still recorded but then left to the default handling.
            if (m_answerBrush != nullptr)
                return reinterpret_cast<LRESULT>(m_answerBrush);
        }
        return std::nullopt;
    });
    m_parent = Make("parent", WS_VISIBLE, 0, 0, 240, 320);
}

HWND EditTest::MakeEdit(DWORD style, int x, int y, int width, int height, const WCHAR* text) {
    Run([&] {
        // For a child window the menu argument carries the control id, the one the parent checks
        // in WM_COMMAND. A second call makes m_edit refer to the new control.
        m_edit = CreateWindowEx(0, WC_EDIT, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, m_parent,
                                reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kId)), nullptr, nullptr);
    });
    EXPECT_NE(m_edit, nullptr);
    return m_edit;
}

void EditTest::Focus() {
    Run([&] { SetFocus(m_edit); });
}

void EditTest::Type(const std::string& text) {
    for (char character : text) {
        // Key takes virtual key codes, which equal the ASCII codes of capitals and digits, so 'a'
        // is pressed as 'A'. Other characters do not map this way: a full stop is 46, which is
        // VK_DELETE.
        if (character >= 'a' && character <= 'z')
            Key(static_cast<UINT>(character - 'a' + 'A'));
        else if (character == ' ')
            Key(VK_SPACE);
        else
            Key(static_cast<UINT>(character));
    }
}

std::u16string EditTest::Text() {
    std::u16string text;
    Run([&] {
        // Makes room for the terminator, then shrinks to the count actually copied: "abc" goes to
        // 4 units and back to 3.
        text.resize(static_cast<std::size_t>(GetWindowTextLength(m_edit)) + 1);
        text.resize(static_cast<std::size_t>(GetWindowText(m_edit, text.data(), static_cast<int>(text.size()))));
    });
    return text;
}

std::pair<int, int> EditTest::Selection() {
    // Starting at 99 makes a control that writes nothing visible in the result.
    DWORD start = 99, end = 99;
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

LRESULT EditTest::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    Run([&] { result = SendMessage(m_edit, message, wParam, lParam); });
    return result;
}

RECT EditTest::ClientOnScreen() {
    RECT client{};
    Run([&] {
        GetClientRect(m_edit, &client);
        MapWindowPoints(m_edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
    });
    return client;
}

RECT EditTest::FormatOnScreen() {
    RECT format{};
    Run([&] {
        SendMessage(m_edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        MapWindowPoints(m_edit, nullptr, reinterpret_cast<POINT*>(&format), 2);
    });
    return format;
}

DWORD EditTest::Style() {
    DWORD style = 0;
    Run([&] { style = static_cast<DWORD>(GetWindowLong(m_edit, GWL_STYLE)); });
    return style;
}

int EditTest::Ink(const RECT& rect) const {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (Pixel(x, y) == GetSysColor(COLOR_WINDOWTEXT))
                ++count;
    return count;
}

}  // namespace user_test
