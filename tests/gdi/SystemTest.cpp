// System colours and metrics of the device's default scheme.
#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;

TEST(SystemColors, DefaultScheme) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), RGB(0, 0, 0));
    // The index may come with or without the system-colour flag.
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT & ~SYS_COLOR_INDEX_FLAG), RGB(0, 0, 128));
    // The constant holds the flag in its high bits and the plain index 5 in its low ones.
    EXPECT_EQ(COLOR_WINDOW, 0x40000005);
    // An unknown index gives 0, which is also black, so the result alone can't tell an error from
    // a colour.
    EXPECT_EQ(GetSysColor(1000), 0u);
}

TEST(SystemColors, BrushesPaintTheirColourAndAreNotFreed) {
    HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHT);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(GetSysColorBrush(COLOR_HIGHLIGHT), brush);
    // Deleting a system brush reports success but must leave it usable: the GetObject call below
    // still reads its colour from the same handle.
    EXPECT_TRUE(DeleteObject(brush));
    LOGBRUSH description{};
    ASSERT_GT(GetObject(brush, sizeof description, &description), 0);
    EXPECT_EQ(description.lbColor, RGB(0, 0, 128));
}

TEST(SystemColors, ChangedColoursReachTheBrushes) {
    const int index = COLOR_WINDOW;
    const COLORREF grey = RGB(200, 200, 200);
    ASSERT_TRUE(SetSysColors(1, &index, &grey));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), grey);
    DibCanvas canvas(2, 2, RGB(0, 0, 0));
    const RECT all{0, 0, 2, 2};
    FillRect(canvas.Dc(), &all, GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(canvas.At(1, 1), grey);
    // The colours are shared state that outlives the test, so they go back to the default scheme
    // for the tests that expect it.
    ResetSysColors();
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
}

TEST(SystemMetrics, PortraitScreenAndScrollBar) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 320);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 13);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(12345), 0);
    // The screen size is shared too. It is turned to landscape for two checks and then restored to
    // 240 by 320.
    SetScreenSize(320, 240);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
    // A null DC is answered for the screen, so it must follow the new size as GetSystemMetrics
    // does.
    EXPECT_EQ(GetDeviceCaps(nullptr, HORZRES), 320);
    SetScreenSize(240, 320);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), 32);
}

}  // namespace
