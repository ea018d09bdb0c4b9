// The real window: the program with its SDL2 back end on an X server without a screen, keys
// pressed through X and the window's pixels read back through X.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "tests/nerika/host-probe/ProbeColours.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramDevice.h"
#include "tests/xvfb/XServer.h"

namespace {

constexpr int kScale = 2;
constexpr int kWidth = 240;
constexpr int kHeight = 320;

std::uint32_t Rgb(wce::COLORREF colour) {
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

std::string Hex(std::uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "%06x", pixel);
    return text;
}

class XvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string missing = XServer::MissingTools(); !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        std::string error;
        ASSERT_TRUE(m_device.BuildTiny(error)) << error;
        ASSERT_TRUE(m_x.Start(error)) << error;
    }

    void StartProgram(const std::string& program) {
        ASSERT_TRUE(m_program.Start({program, "--device", m_device.Root().string(), "--scale", std::to_string(kScale)},
                                    {m_x.DisplayVariable(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                     // Sanitizer build: SDL's X and D-Bus libraries keep buffers
                                     // to the end; the headless runs of tests/nerika check ours.
                                     "ASAN_OPTIONS=detect_leaks=0"}));
        m_window = m_x.FindWindow("Nerika");
        ASSERT_NE(m_window, 0u) << "no window titled Nerika appeared:\n" << m_program.ReadAll(1000);
    }

    // The window's pixel at screen position (x, y), once it shows expected or the wait runs out.
    std::uint32_t PixelOnceItShows(int x, int y, std::uint32_t expected) {
        std::uint32_t pixel = 0xFFFFFFFF;
        for (int round = 0; round < 500; ++round) {
            XwdImage image;
            std::string error;
            if (m_x.Dump(m_window, image, error) && image.Width() == kWidth * kScale &&
                image.Height() == kHeight * kScale) {
                pixel = image.Pixel(x * kScale + kScale / 2, y * kScale + kScale / 2);
                if (pixel == expected) {
                    return pixel;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return pixel;
    }

    // Waits until the pixel at screen position (x, y) satisfies wanted; the last pixel read.
    std::uint32_t PixelOnceIt(int x, int y, const std::function<bool(std::uint32_t)>& wanted) {
        std::uint32_t pixel = 0xFFFFFFFF;
        for (int round = 0; round < 500; ++round) {
            XwdImage image;
            std::string error;
            if (m_x.Dump(m_window, image, error) && image.Width() == kWidth * kScale) {
                pixel = image.Pixel(x * kScale, y * kScale) & 0xFFFFFF;
                if (wanted(pixel)) {
                    return pixel;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return pixel;
    }

    // The navigation bar's pixels, which show the title of the program in front.
    std::vector<std::uint32_t> NavigationBarPixels() {
        XwdImage image;
        std::vector<std::uint32_t> pixels;
        if (Dump(image)) {
            for (int y = 0; y < 26 * kScale; y += kScale) {
                for (int x = 0; x < 100 * kScale; x += kScale) {
                    pixels.push_back(image.Pixel(x, y));
                }
            }
        }
        return pixels;
    }

    bool Dump(XwdImage& image) {
        std::string error;
        bool ok = m_x.Dump(m_window, image, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    ProgramDevice m_device;
    XServer m_x;
    ChildProcess m_program;
    unsigned long m_window = 0;
};

TEST_F(XvfbTest, TheWindowShowsTheScreenScaledTakesKeysAndClosesTheProgram) {
    StartProgram(std::string(NERIKA_BIN_DIR) + "/nerika-host-probe");
    const int x = kWidth / 2;
    const int y = kHeight / 2;
    EXPECT_EQ(Hex(PixelOnceItShows(x, y, Rgb(kStartColour))), Hex(Rgb(kStartColour)));

    XwdImage image;
    ASSERT_TRUE(Dump(image));
    EXPECT_EQ(image.Width(), kWidth * kScale);
    EXPECT_EQ(image.Height(), kHeight * kScale);
    // Nearest neighbour: each screen pixel is a kScale x kScale block. The navigation bar's
    // gradient changes from row to row, so its rows show it.
    for (int row = 0; row < 26; ++row) {
        EXPECT_EQ(image.Pixel(10, row * kScale), image.Pixel(10, row * kScale + 1)) << "row " << row;
        EXPECT_EQ(image.Pixel(10, row * kScale), image.Pixel(11, row * kScale)) << "row " << row;
    }
    EXPECT_NE(image.Pixel(10, 2), Rgb(kStartColour)) << "the navigation bar is above the window";

    ASSERT_TRUE(m_x.Key(m_window, "F1"));
    EXPECT_EQ(Hex(PixelOnceItShows(x, y, Rgb(kSoftKeyColour))), Hex(Rgb(kSoftKeyColour))) << "F1 is the left soft key";
    ASSERT_TRUE(m_x.Key(m_window, "Escape"));
    EXPECT_EQ(Hex(PixelOnceItShows(x, y, Rgb(kStartColour))), Hex(Rgb(kStartColour))) << "Esc is the Back key";
    ASSERT_TRUE(m_x.Key(m_window, "Down"));
    EXPECT_EQ(Hex(PixelOnceItShows(x, y, Rgb(kDownColour))), Hex(Rgb(kDownColour)));

    ASSERT_TRUE(m_x.Close(m_window));
    EXPECT_EQ(m_program.Wait(), 0) << m_program.ReadAll(1000);
    const std::string registry = TemporaryDevice::ReadHostFile(m_device.Root() / "registry.txt");
    EXPECT_NE(registry.find("value \"closed\" dword 0x00000001"), std::string::npos)
        << "closing the window closes the main window:\n"
        << registry;
}

int Brightness(std::uint32_t pixel) {
    return static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
}
bool IsWhite(std::uint32_t pixel) {
    return pixel == 0xFFFFFF;
}
bool IsLightCell(std::uint32_t pixel) {
    return !IsWhite(pixel) && Brightness(pixel) > 3 * 170;
}
bool IsDarkCell(std::uint32_t pixel) {
    return Brightness(pixel) < 3 * 128;
}

// Nerika itself: the title face, Search (F1) to the grid, a key that moves the highlight, Back to
// the previous program, a second copy that brings this one back, and closing the window.
TEST_F(XvfbTest, NerikaShowsItsFacesTakesKeysComesBackForASecondCopyAndSavesOnClose) {
    StartProgram(std::string(NERIKA_BIN_DIR) + "/nerika");
    // The first cell's corner: white on the title face, the highlighted cell on the grid.
    const int cellX = 14;
    const int firstRowY = 95;
    const int secondRowY = 175;
    EXPECT_TRUE(IsWhite(PixelOnceIt(cellX, firstRowY, IsWhite)));
    EXPECT_FALSE(IsWhite(PixelOnceIt(120, 200, [](std::uint32_t p) { return !IsWhite(p); }))) << "the title picture";

    ASSERT_TRUE(m_x.Key(m_window, "F1"));
    EXPECT_TRUE(IsLightCell(PixelOnceIt(cellX, firstRowY, IsLightCell))) << "Search shows the grid";
    EXPECT_TRUE(IsDarkCell(PixelOnceIt(cellX, secondRowY, IsDarkCell)));
    ASSERT_TRUE(m_x.Key(m_window, "Down"));
    EXPECT_TRUE(IsLightCell(PixelOnceIt(cellX, secondRowY, IsLightCell))) << "Down moves the highlight";
    EXPECT_TRUE(IsDarkCell(PixelOnceIt(cellX, firstRowY, IsDarkCell)));

    const std::vector<std::uint32_t> inFront = NavigationBarPixels();
    ASSERT_TRUE(m_x.Key(m_window, "Escape"));
    std::vector<std::uint32_t> behind;
    for (int round = 0; round < 250 && (behind.empty() || behind == inFront); ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        behind = NavigationBarPixels();
    }
    EXPECT_NE(behind, inFront) << "Back shows that no program of ours is in front";

    ChildProcess second;
    ASSERT_TRUE(second.Start(
        {std::string(NERIKA_BIN_DIR) + "/nerika", "--device", m_device.Root().string()},
        {m_x.DisplayVariable(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"}));
    EXPECT_EQ(second.Wait(), 0) << second.ReadAll(1000);
    std::vector<std::uint32_t> back;
    for (int round = 0; round < 250 && back != inFront; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        back = NavigationBarPixels();
    }
    EXPECT_EQ(back, inFront) << "the second copy brings the first to the front";
    EXPECT_EQ(m_x.FindWindow("Nerika", 200), m_window) << "no second window appeared";

    ASSERT_TRUE(m_x.Close(m_window));
    EXPECT_EQ(m_program.Wait(), 0) << m_program.ReadAll(1000);
    const std::string registry = TemporaryDevice::ReadHostFile(m_device.Root() / "registry.txt");
    EXPECT_NE(registry.find("\"gwidth\""), std::string::npos) << "the options are saved:\n" << registry;
}

// The English word search in the real window on the real dictionaries: Search (F1), the digit of
// "English", "water" typed, Next (F1), the results with their coloured headwords and the selected
// row, Return to the entry, Esc back to the results, and closing the window.
class XvfbWordFlowTest : public XvfbTest {
protected:
    void SetUp() override {
        if (std::string missing = XServer::MissingTools(); !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        std::string reason;
        if (!m_device.CopyReal(reason)) {
            GTEST_SKIP() << reason;
        }
        std::string error;
        ASSERT_TRUE(m_x.Start(error)) << error;
    }

    // Pixels of the screen area below the navigation bar and above the menu bar that pass wanted.
    int CountInScreen(const std::function<bool(std::uint32_t)>& wanted) {
        XwdImage image;
        std::string error;
        if (!m_x.Dump(m_window, image, error) || image.Width() != kWidth * kScale) {
            return -1;
        }
        int count = 0;
        for (int y = 26; y < kHeight - 26; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                count += wanted(image.Pixel(x * kScale, y * kScale) & 0xFFFFFF) ? 1 : 0;
            }
        }
        return count;
    }
    // Waits until the count of such pixels satisfies enough; the last count.
    int CountOnceIt(const std::function<bool(std::uint32_t)>& wanted, const std::function<bool(int)>& enough) {
        int count = -1;
        for (int round = 0; round < 500; ++round) {
            count = CountInScreen(wanted);
            if (enough(count)) {
                return count;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return count;
    }
    bool Keys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            if (!m_x.Key(m_window, key)) {
                return false;
            }
        }
        return true;
    }
};

// The results' colours: headwords in red, the selected row on the highlight colour (dark blue).
bool IsHeadwordRed(std::uint32_t pixel) {
    return pixel == 0xFF0000;
}
bool IsHighlight(std::uint32_t pixel) {
    return pixel == 0x000080;
}

TEST_F(XvfbWordFlowTest, TheEnglishSearchFromTheGridToAnEntryAndBack) {
    StartProgram(std::string(NERIKA_BIN_DIR) + "/nerika");
    ASSERT_TRUE(IsWhite(PixelOnceIt(14, 95, IsWhite))) << "the title face";
    ASSERT_TRUE(m_x.Key(m_window, "F1"));
    ASSERT_TRUE(IsLightCell(PixelOnceIt(14, 95, IsLightCell))) << "Search shows the grid";
    const auto none = [](int count) { return count == 0; };
    const auto some = [](int count) { return count > 0; };
    EXPECT_EQ(CountOnceIt(IsHighlight, none), 0) << "no list on the grid";

    ASSERT_TRUE(Keys({"1"}));
    // The term screen replaces the grid: its light first cell is gone.
    EXPECT_FALSE(IsLightCell(PixelOnceIt(14, 95, [](std::uint32_t p) { return !IsLightCell(p); })));
    ASSERT_TRUE(Keys({"w", "a", "t", "e", "r", "F1"}));
    const int highlighted = CountOnceIt(IsHighlight, some);
    EXPECT_GT(highlighted, 240 * 10) << "the first row selected across the screen";
    EXPECT_GT(CountOnceIt(IsHeadwordRed, some), 50) << "headwords in red on the other rows";

    ASSERT_TRUE(Keys({"Return"}));
    EXPECT_EQ(CountOnceIt(IsHighlight, none), 0) << "the entry screen has no list";
    EXPECT_EQ(CountInScreen(IsHeadwordRed), 0);
    const int inked = CountOnceIt([](std::uint32_t p) { return p == 0x000000; }, some);
    EXPECT_GT(inked, 200) << "the entry's text in black";

    ASSERT_TRUE(Keys({"Escape"}));
    EXPECT_EQ(CountOnceIt(IsHighlight, [&](int count) { return count == highlighted; }), highlighted)
        << "Back shows the results again with the same row selected";

    ASSERT_TRUE(m_x.Close(m_window));
    EXPECT_EQ(m_program.Wait(), 0) << m_program.ReadAll(1000);
    const std::string history = TemporaryDevice::ReadHostFile(m_device.Root() / "My Documents" / "Nerika.hst");
    EXPECT_EQ(history.size(), 8u) << "the entry shown is in the history";
}

}  // namespace
