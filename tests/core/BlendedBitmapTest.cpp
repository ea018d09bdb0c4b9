// Blended bitmaps: a bitmap resource ANDed over the window colour, checked by its pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/BlendedBitmap.h"
#include "platform/gdi/internal/Png.h"
#include "tests/support/WindowTestSupport.h"

namespace {

using namespace wce;

// The resource id the tests look up. The missing-resource test asks for the next number, 902, so
// no entry may be registered under that one.
constexpr UINT kBitmapId = 901;
constexpr COLORREF kWindowColour = RGB(255, 240, 200);

struct Sample {
    COLORREF picture;
    COLORREF blended;  // over kWindowColour
};
// Blending is a bitwise AND of each colour channel, so a 255 channel takes the window's value and
// a 0 channel stays 0. There must be exactly kWidth samples, because the pixel formulas take their
// index modulo kWidth.
const Sample kSamples[] = {
    {RGB(255, 255, 255), kWindowColour},     // white takes the window colour
    {RGB(0, 0, 0), RGB(0, 0, 0)},            // black stays black
    {RGB(200, 100, 50), RGB(200, 96, 0)},    // 100 & 240 = 96, 50 & 200 = 0
    {RGB(15, 255, 136), RGB(15, 240, 136)},  // 136 & 200 = 136
};
constexpr int kWidth = 4;
constexpr int kHeight = 2;

// Each row starts one sample later: row 0 shows samples 0, 1, 2, 3 and row 1 shows 1, 2, 3, 0, so
// a picture loaded upside down fails the test. The pixel check uses the same index formula, and
// both must change together.
COLORREF PicturePixel(int x, int y) {
    return kSamples[(x + y) % kWidth].picture;
}

class BlendedBitmapTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The module keeps the entry and its bytes for the rest of the process.
        static const std::string png = MakePng();
        // The entry points into png instead of copying it, so both are static and png comes first.
        // Being static, they are built once, in the first test that runs.
        static const ResourceEntry entry{ResourceType::Bitmap, kBitmapId, png.data(), png.size()};
        ASSERT_FALSE(png.empty());
        ASSERT_TRUE(AddModuleResources(Instance(), &entry, 1));
        const int index = COLOR_WINDOW;
        // The colour must be in place before a test loads the bitmap, since the blend reads it
        // then. TearDown resets it so that later tests see the usual colours.
        SetSysColors(1, &index, &kWindowColour);
    }
    void TearDown() override {
        ResetSysColors();
        WindowTest::TearDown();
    }

    // Goes through a temporary file because the encoder writes to a path. A failed save gives an
    // empty string, which SetUp reports.
    static std::string MakePng() {
        UniqueBitmap picture = MakePicture(kWidth, kHeight, PicturePixel);
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "nerika-blended-test.png";
        if (!SaveBitmapAsPng(picture.get(), path))
            return {};
        std::string bytes = TemporaryDevice::ReadHostFile(path);
        std::filesystem::remove(path);
        return bytes;
    }
};

TEST_F(BlendedBitmapTest, LaysTheBitmapOverTheWindowColour) {
    UniqueBitmap blended(LoadBlendedBitmap(Instance(), kBitmapId));
    ASSERT_NE(blended, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObject(blended.get(), sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, kWidth);
    EXPECT_EQ(info.bmHeight, kHeight);
    UniqueDC dc(CreateCompatibleDC(nullptr));
    // A bitmap cannot be deleted while it is selected into a DC, so the previous one is put back
    // at the end.
    HGDIOBJ previous = SelectObject(dc.get(), static_cast<HGDIOBJ>(blended.get()));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(GetPixel(dc.get(), x, y), kSamples[(x + y) % kWidth].blended) << x << ", " << y;
    }
    SelectObject(dc.get(), previous);
}

TEST_F(BlendedBitmapTest, AMissingResourceGivesNoBitmap) {
    EXPECT_EQ(LoadBlendedBitmap(Instance(), kBitmapId + 1), nullptr);
}

}  // namespace
