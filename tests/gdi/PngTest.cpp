// PNG files of bitmaps, DCs and surfaces, read back; bitmaps made from PNG data.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/internal/Png.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;

// Saves GDI drawings as PNG files, reads them back and compares sizes and pixels with what was
// drawn. The fixture gives each test a folder of its own, made before the body runs and removed
// with its contents afterwards. Paint supplies the coloured canvases; the other tests use plain
// fills or packed bits whose result is known. The sample picture at the end stays outside the
// fixture, so it outlives the run.
class Png : public ::testing::Test {
protected:
    Png() {
        m_folder = std::filesystem::path(NERIKA_BINARY_DIR) / "gdi-tests" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(m_folder);
    }
    ~Png() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path m_folder;
};

// Red grows with x and green with y by different factors, so swapped axes, rows or channels show
// up as wrong colours. Pixel (6, 4) gets RGB(120, 120, 70). Neither byte wraps while x stays below
// 13 and y below 9.
void Paint(DibCanvas& canvas) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            canvas.Set(x, y, RGB(static_cast<BYTE>(x * 20), static_cast<BYTE>(y * 30), static_cast<BYTE>((x + y) * 7)));
}

TEST_F(Png, BitmapRoundTripsExactly) {
    DibCanvas canvas(7, 5);
    Paint(canvas);
    const auto path = m_folder / "bitmap.png";
    ASSERT_TRUE(SaveBitmapAsPng(canvas.Bitmap(), path));
    Surface read(1, 1);
    ASSERT_TRUE(ReadPngIntoSurface(path, read));
    // The sizes are asserted, not just expected, because the loop below would otherwise read
    // outside a surface of the wrong size.
    ASSERT_EQ(read.Width(), 7);
    ASSERT_EQ(read.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(ColorFromPixel(read.Pixel(x, y)), canvas.At(x, y)) << x << "," << y;
}

TEST_F(Png, LoadedBitmapDrawsLikeTheOriginal) {
    DibCanvas canvas(6, 4);
    Paint(canvas);
    const auto path = m_folder / "dc.png";
    ASSERT_TRUE(SaveBitmapAsPng(canvas.Dc(), path));
    UniqueBitmap loaded(LoadPngAsBitmap(path));
    ASSERT_NE(loaded, nullptr);
    // Starts black so that a blit that copied nothing would fail: of the painted pixels only (0,
    // 0) is black.
    DibCanvas copy(6, 4, RGB(0, 0, 0));
    gdi_test::SelectedDC source(loaded.get());
    BitBlt(copy.Dc(), 0, 0, 6, 4, source.Dc(), 0, 0, SRCCOPY);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(copy.At(x, y), canvas.At(x, y));

    // Binary mode matters, since newline translation would damage the PNG bytes.
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    UniqueBitmap fromMemory(CreateBitmapFromPng(bytes.data(), bytes.size()));
    ASSERT_NE(fromMemory, nullptr);
    BITMAP info{};
    GetObject(fromMemory.get(), sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 6);
    // Cut short, the data is refused.
    EXPECT_EQ(CreateBitmapFromPng(bytes.data(), bytes.size() / 2), nullptr);
    // Nine is the length of the text without its terminating zero.
    EXPECT_EQ(CreateBitmapFromPng("not a png", 9), nullptr);
}

TEST_F(Png, SurfaceDCSavesItsVisibleArea) {
    Surface surface(20, 20);
    surface.Fill(0x123456);
    UniqueRegion area(CreateRectRgn(0, 0, 4, 3));
    UniqueDC dc(CreateDCForSurface(&surface, POINT{5, 5}, area.get()));
    const auto path = m_folder / "window.png";
    ASSERT_TRUE(SaveBitmapAsPng(dc.get(), path));
    Surface read(1, 1);
    ASSERT_TRUE(ReadPngIntoSurface(path, read));
    // The saved picture has the size of the 4 x 3 region, not that of the 20 x 20 surface behind
    // the DC.
    EXPECT_EQ(read.Width(), 4);
    EXPECT_EQ(read.Height(), 3);
    EXPECT_EQ(read.Pixel(2, 2), 0x123456u);
    ASSERT_TRUE(SaveSurfaceAsPng(surface, m_folder / "screen.png"));
}

TEST_F(Png, MonochromeBitmapsSaveAsBlackAndWhite) {
    // The leftmost pixel is the highest bit, so 0xA0 (1010 0000) gives the pixels 1, 0, 1. Rows
    // are padded to 16 bits, which is why three pixels take two bytes.
    const BYTE rows[2] = {0xA0, 0x00};
    UniqueBitmap mono(CreateBitmap(3, 1, 1, 1, rows));
    const auto path = m_folder / "mono.png";
    ASSERT_TRUE(SaveBitmapAsPng(mono.get(), path));
    Surface read(1, 1);
    ASSERT_TRUE(ReadPngIntoSurface(path, read));
    EXPECT_EQ(read.Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(read.Pixel(1, 0), 0u);
}

TEST_F(Png, MissingOrUnwritableFilesFail) {
    Surface read(1, 1);
    EXPECT_FALSE(ReadPngIntoSurface(m_folder / "absent.png", read));
    EXPECT_EQ(LoadPngAsBitmap(m_folder / "absent.png"), nullptr);
    DibCanvas canvas(2, 2);
    EXPECT_FALSE(SaveBitmapAsPng(canvas.Bitmap(), m_folder / "no-such-folder" / "x.png"));
    // The cast chooses the bitmap overload; a bare nullptr would fit the DC overload as well.
    EXPECT_FALSE(SaveBitmapAsPng(static_cast<HBITMAP>(nullptr), m_folder / "x.png"));
}

// Leaves a picture of the renderer's text and shapes under the build folder for people to see.
TEST(RendererSample, WritesAPictureUnderTheBuildFolder) {
    DibCanvas canvas(240, 120, GetSysColor(COLOR_WINDOW));
    HDC dc = canvas.Dc();
    SetBkMode(dc, TRANSPARENT);
    RECT line{4, 4, 236, 20};
    DrawText(dc, u"System font: Nerika version 1.0", -1, &line, DT_LEFT | DT_SINGLELINE);
    line = RECT{4, 20, 236, 36};
    DrawText(dc, u"Centred, &underlined", -1, &line, DT_CENTER | DT_SINGLELINE);
    LOGFONT bold{};
    // A negative height asks for the character height instead of the cell height.
    bold.lfHeight = -13;
    bold.lfWeight = FW_BOLD;
    UniqueFont caption(CreateFontIndirect(&bold));
    {
        // The inner block ends the selection, so the text after it is drawn in the earlier font
        // again.
        ScopedSelect select(dc, caption.get());
        line = RECT{4, 36, 236, 52};
        DrawText(dc, u"Bold caption", -1, &line, DT_RIGHT | DT_SINGLELINE);
    }
    UniqueBrush face(CreateSolidBrush(RGB(255, 0, 0)));
    // Declared after the brush and so destroyed before it, which unselects the brush before its
    // handle is deleted.
    ScopedSelect brush(dc, face.get());
    RoundRect(dc, 4, 56, 80, 116, 5, 5);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT cell{4, 60, 80, 116};
    DrawText(dc, u"Word search by meaning", -1, &cell, DT_CENTER | DT_WORDBREAK);
    const auto path = std::filesystem::path(NERIKA_BINARY_DIR) / "gdi-renderer-sample.png";
    EXPECT_TRUE(SaveBitmapAsPng(canvas.Bitmap(), path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
