/*
 * Folding adds 0x20 to a single 16-bit unit, so text keeps its length, and the comparison can
 * reject unequal sizes first and then stop at the first differing pair without making a folded
 * copy.
 */
#include "platform/base/CaseFold.h"

namespace wce {

WCHAR FoldCase(WCHAR c) {
    if (c >= u'A' && c <= u'Z') {
        return static_cast<WCHAR>(c + 0x20);
    }
    // Latin-1 capitals À..Þ, except the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        // À (0xC0) becomes à (0xE0); ß (0xDF) lies just past the range and stays.
        return static_cast<WCHAR>(c + 0x20);
    }
    return c;
}

std::u16string FoldCase(std::u16string_view text) {
    std::u16string folded(text);
    for (WCHAR& c : folded) {
        c = FoldCase(c);
    }
    return folded;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace wce
