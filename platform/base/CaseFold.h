#pragma once
// Internal to the device layer.
// Case folding for names the device compares without regard to case (registry keys and values,
// file names): ASCII and Latin-1 letters fold to lower case, other characters stand as they are.
#include <string>
#include <string_view>

#include "platform/base/Types.h"

namespace wce {

WCHAR FoldCase(WCHAR c);
std::u16string FoldCase(std::u16string_view text);
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace wce
