// Reaching a dialog's controls by id: their text, numbers and check states.
#include <string>

#include "platform/user/controls/ButtonControl.h"
#include "platform/user/internal/Window.h"

namespace wce {
namespace {

// Includes the terminator. The longest number accepted, -2147483648, has 11 characters, which
// leaves room for leading spaces.
constexpr int kNumberCapacity = 32;

}  // namespace

// Searches direct children only and returns the first match. Ids are compared as 16 bits, so -1
// finds a control whose id is 0xFFFF.
HWND GetDlgItem(HWND dialog, int id) {
    const Window* window = WindowOrError(dialog);
    if (window == nullptr)
        return nullptr;
    for (HWND child : window->m_children) {
        const Window* control = FindWindowObject(child);
        if (control != nullptr && static_cast<int>(static_cast<WORD>(control->m_id)) == static_cast<WORD>(id))
            return child;
    }
    return nullptr;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCWSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPWSTR buffer, int capacity) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        // Leaves an empty string, so a caller that ignores the returned 0 does not read old
        // contents.
        if (buffer != nullptr && capacity > 0)
            buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowText(control, buffer, capacity));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SendMessage(control, message, wParam, lParam) : 0;
}

// The flag decides how the same bits are written: 0xFFFFFFFF becomes "-1" when signed and
// "4294967295" otherwise.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    const std::string digits =
        isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(static_cast<unsigned>(value));
    const std::u16string text(digits.begin(), digits.end());
    return SetDlgItemText(dialog, id, text.c_str());
}

// Spaces first, a sign when signed, then only digits; a number out of range is no number.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    // Set first, so each early return below reports failure.
    if (translated != nullptr)
        *translated = FALSE;
    WCHAR text[kNumberCapacity] = {};
    if (GetDlgItemText(dialog, id, text, kNumberCapacity) == 0)
        return 0;
    const WCHAR* at = text;
    while (*at == u' ')
        ++at;
    bool negative = false;
    if (isSigned && (*at == u'-' || *at == u'+'))
        negative = *at++ == u'-';
    if (*at < u'0' || *at > u'9')
        return 0;
    unsigned long long value = 0;
    // The negative limit is one higher, which admits -2147483648.
    const unsigned long long limit = isSigned ? (negative ? 0x80000000ull : 0x7FFFFFFFull) : 0xFFFFFFFFull;
    for (; *at >= u'0' && *at <= u'9'; ++at) {
        value = value * 10 + static_cast<unsigned>(*at - u'0');
        // Tested after each digit, so the value is at most 32 bits wide before the next
        // multiplication and cannot overflow 64 bits.
        if (value > limit)
            return 0;
    }
    // Anything after the digits, even a space, makes the text no number.
    if (*at != 0)
        return 0;
    if (translated != nullptr)
        *translated = TRUE;
    // Negated as unsigned: "-5" gives 0xFFFFFFFB, which reads as -5 when cast to int.
    return negative ? static_cast<UINT>(0u - static_cast<UINT>(value)) : static_cast<UINT>(value);
}

// TRUE says only that the control exists; its answer to BM_SETCHECK is not passed on.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr)
        return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

// A missing control gives 0, the same as an unchecked one.
UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

}  // namespace wce
