/*
 * Keeps the preferred colour if its red, green and blue differ enough on average from the
 * background's, and otherwise inverts the background.
 */
#include "core/ContrastingColour.h"

#include <cstdlib>

using namespace wce;

namespace {

// The mean distance (integer) of the components above which the preferred colour is kept.
constexpr int kLeastMeanDistance = 127;

int Distance(BYTE first, BYTE second) {
    return std::abs(static_cast<int>(first) - static_cast<int>(second));
}

}  // namespace

COLORREF ContrastingColour(COLORREF preferred, COLORREF background) {
    const int total = Distance(GetRValue(preferred), GetRValue(background)) +
                      Distance(GetGValue(preferred), GetGValue(background)) +
                      Distance(GetBValue(preferred), GetBValue(background));
    // Integer division sets the limit: a total of 383 gives 127 and is rejected, 384 gives 128 and
    // is kept.
    if (total / 3 > kLeastMeanDistance)
        return preferred;
    return RGB(static_cast<BYTE>(255 - GetRValue(background)), static_cast<BYTE>(255 - GetGValue(background)),
               static_cast<BYTE>(255 - GetBValue(background)));
}
