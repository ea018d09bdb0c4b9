// The contrasting colour: the preferred one when it stands out enough, else the complement.
#include <gtest/gtest.h>

#include "core/ContrastingColour.h"

namespace {

using wce::COLORREF;
using wce::RGB;

TEST(ContrastingColourTest, KeepsThePreferredColourOnlyWhenItStandsOut) {
    struct Case {
        const char* name;
        COLORREF preferred;
        COLORREF background;
        COLORREF expected;
    };
    const Case cases[] = {
        {"white on white", RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)},
        {"black on white", RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)},
        {"white on black", RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)},
        // The list rows' accents: red on the window colour, yellow on the highlight colour.
        {"red on white", RGB(255, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0)},
        {"red on dark red", RGB(255, 0, 0), RGB(200, 0, 0), RGB(55, 255, 255)},
        {"yellow on dark blue", RGB(255, 255, 0), RGB(0, 0, 128), RGB(255, 255, 0)},
        // Mean distance 128 (total 384) stands out; 127 (total 381 or 383) does not.
        {"mean 128", RGB(128, 128, 128), RGB(0, 0, 0), RGB(128, 128, 128)},
        {"mean 127", RGB(127, 127, 127), RGB(0, 0, 0), RGB(255, 255, 255)},
        {"total 383", RGB(128, 128, 127), RGB(0, 0, 0), RGB(255, 255, 255)},
        {"complement of a colour", RGB(10, 20, 30), RGB(40, 50, 60), RGB(215, 205, 195)},
        {"distance counted both ways", RGB(0, 255, 0), RGB(255, 0, 255), RGB(0, 255, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContrastingColour(c.preferred, c.background), c.expected) << c.name;
}

}  // namespace
