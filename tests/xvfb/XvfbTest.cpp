// The real window: the program with its SDL2 back end on an X server without a screen, keys
// pressed through X and the window's pixels read back through X.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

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

}  // namespace
