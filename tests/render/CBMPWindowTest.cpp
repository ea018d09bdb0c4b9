// The bitmap window, as the screen shows it: the picture enlarged by the largest whole factor
// that fits, centred, on the window's background.
#include <gtest/gtest.h>

#include <memory>

#include "render/CBMPWindow.h"
#include "tests/support/WindowTestSupport.h"

namespace {

using namespace wce;

constexpr int kBitmapWidth = 10;
constexpr int kBitmapHeight = 6;

// Every pixel its own colour, so that a misplaced or misscaled one shows.
COLORREF BitmapPixel(int x, int y) {
    return RGB(static_cast<BYTE>(10 + 20 * x), static_cast<BYTE>(10 + 30 * y), 77);
}

class CBMPWindowTest : public WindowTest {
protected:
    CBMPWindowTest() : m_picture(MakePicture(kBitmapWidth, kBitmapHeight, BitmapPixel)) {}

    // The window's pixels on the screen against the picture at scale, offset (left, top).
    void ExpectShown(const CBMPWindow& window, int scale, int left, int top, COLORREF background) {
        RECT client{};
        GetClientRect(window.GetHandle(), &client);
        int wrong = 0;
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                const int px = x - left;
                const int py = y - top;
                const bool inside =
                    scale > 0 && px >= 0 && py >= 0 && px < scale * kBitmapWidth && py < scale * kBitmapHeight;
                const COLORREF expected = inside ? BitmapPixel(px / scale, py / scale) : background;
                if (ClientPixel(window.GetHandle(), x, y) != expected && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    UniqueBitmap m_picture;
};

TEST_F(CBMPWindowTest, EnlargesByTheLargestWholeFactorAndCentres) {
    struct Case {
        int width;
        int height;
        int scale;
        int left;
        int top;
    };
    const Case cases[] = {
        {45, 40, 4, 2, 8},                        // 45 / 10 and 40 / 6 both allow 4
        {10, 6, 1, 0, 0},                         // exactly the bitmap
        {31, 13, 2, 5, 0},                        // the height allows only 2
        {176, 180, 17, 3, 39}, {9, 30, 0, 0, 0},  // narrower than the bitmap: nothing drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CBMPWindow window;
        ASSERT_TRUE(
            window.Create(0, 0, c.width, c.height, m_picture.get(), Parent(), Instance(), u"BmpWindow", nullptr));
        RunUntilIdle();
        ExpectShown(window, c.scale, c.left, c.top, GetSysColor(COLOR_WINDOW));
        DestroyWindow(window.GetHandle());
        RunUntilIdle();
    }
}

TEST_F(CBMPWindowTest, ABrushFillsAroundThePicture) {
    UniqueBrush brush(CreateSolidBrush(RGB(0, 128, 0)));
    CBMPWindow window;
    ASSERT_TRUE(window.Create(7, 9, 25, 20, m_picture.get(), Parent(), Instance(), u"BmpWindowBrushed", brush.get()));
    RunUntilIdle();
    ExpectShown(window, 2, 2, 4, RGB(0, 128, 0));
}

TEST_F(CBMPWindowTest, ShowsNothingButTheBackgroundWithoutABitmap) {
    CBMPWindow window;
    ASSERT_TRUE(window.Create(0, 0, 30, 30, nullptr, Parent(), Instance(), u"BmpWindow", nullptr));
    RunUntilIdle();
    ExpectShown(window, 0, 0, 0, GetSysColor(COLOR_WINDOW));
}

}  // namespace
