/*
 * Decodes the program's bitmap resources with libpng and checks properties the screens depend on:
 * size, transparent corners, contrast with captions, light backgrounds and tiles without seams.
 * DecodeBitmap turns a resource into a Decoded picture, and the tests measure it through At() and
 * the luminance helpers. A failed decode yields an empty picture with width 0, so tests that read
 * single pixels by fixed position should assert the width first. Brightness is compared with loose
 * limits, which lets the artwork change a little without breaking a test.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "resources/ResourceIds.h"

using namespace wce;

namespace {

// Pixels are stored row by row from the top. At() does not check its arguments, so x and y must
// lie inside the picture.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The bitmap resource of the program module, decoded with libpng; empty when missing or unreadable.
Decoded DecodeBitmap(UINT id) {
    Decoded decoded;
    const ResourceEntry* entry = FindModuleResource(LoadNerikaResources(), ResourceType::Bitmap, id);
    if (entry == nullptr || entry->data == nullptr || entry->size == 0)
        return decoded;
    png_image image;
    // libpng's simplified API requires a zeroed structure with the version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, entry->data, entry->size))
        return decoded;
    // Set between the two read calls: the first fills in the picture's own format, and the second
    // converts to the one found here. PNG_IMAGE_SIZE depends on it too, giving 48 * 48 * 3 = 6912
    // bytes for a cell.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    // Three bytes make one pixel: FF 80 80 becomes 0xFF8080.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        decoded.pixels.push_back((std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2]);
    return decoded;
}

// The device writes colours red in the low byte; the decoded pixels have red in the high byte.
std::uint32_t AsRgb(DWORD colour) {
    // Swaps the outer bytes and keeps green in place: 0x8080FF becomes 0xFF8080.
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// The weights add up to 1, so black gives 0 and white 1. The cells' key colour 0xFF8080 gives
// about 0.61.
double Luminance(std::uint32_t rgb) {
    return (0.2126 * ((rgb >> 16) & 0xFF) + 0.7152 * ((rgb >> 8) & 0xFF) + 0.0722 * (rgb & 0xFF)) / 255;
}

// Right and bottom are exclusive: 6, 6, 42, 42 covers 36 * 36 = 1296 pixels. An empty area gives 0
// instead of dividing by zero.
double MeanLuminance(const Decoded& picture, int left, int top, int right, int bottom) {
    double sum = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x, ++count)
            sum += Luminance(picture.At(x, y));
    }
    return count > 0 ? sum / count : 0;
}

struct BitmapCase {
    UINT id;
    int width;
    int height;
};

const BitmapCase kBitmaps[] = {
    {IDB_TITLE, 176, 180},        {IDB_WAVES, 48, 48},         {IDB_OPTIONS_TILE, 32, 32},
    {IDB_PRACTICE_PAPER, 96, 96}, {IDB_ABOUT_ICON, 50, 50},    {IDB_CELL_SELECTED, 48, 48},
    {IDB_CELL_NORMAL, 48, 48},    {IDB_CELL_DISABLED, 48, 48}, {IDB_CELL_SPARE, 48, 48},
};

const UINT kCells[] = {IDB_CELL_SELECTED, IDB_CELL_NORMAL, IDB_CELL_DISABLED, IDB_CELL_SPARE};

}  // namespace

TEST(PicturesTest, EveryBitmapDecodesAtItsSize) {
    for (const BitmapCase& bitmap : kBitmaps) {
        const Decoded picture = DecodeBitmap(bitmap.id);
        EXPECT_EQ(picture.width, bitmap.width) << "bitmap " << bitmap.id;
        EXPECT_EQ(picture.height, bitmap.height) << "bitmap " << bitmap.id;
        EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
    }
}

TEST(PicturesTest, CellCornersAreTheTransparentColourAndTheirFacesAreNot) {
    const std::uint32_t key = AsRgb(kCellTransparentColour);
    ASSERT_EQ(key, 0xFF8080u) << "RGB 255, 128, 128";
    for (UINT id : kCells) {
        const Decoded cell = DecodeBitmap(id);
        ASSERT_EQ(cell.width, 48) << "bitmap " << id;
        // Cells are square, so 47 serves as the last column and the last row.
        const int last = cell.width - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}, {1, 1}, {last - 1, 1}})
            EXPECT_EQ(cell.At(x, y), key) << "bitmap " << id << " corner " << x << ", " << y;
        // Everything away from the rounded corners is drawn, edges included.
        int keyed = 0;
        // At(x, y) covers columns 8 to 39 over the full height, and the swapped At(y, x) covers
        // rows 8 to 39 over the full width. Together they form a cross that leaves out the four 8
        // x 8 corner blocks. The swap relies on the cell being square.
        for (int y = 0; y < cell.height; ++y) {
            for (int x = 8; x < cell.width - 8; ++x)
                keyed += cell.At(x, y) == key || cell.At(y, x) == key;
        }
        EXPECT_EQ(keyed, 0) << "bitmap " << id;
    }
}

TEST(PicturesTest, CellCaptionsReadWhiteOnNormalCellsAndBlackOnTheSelectedOne) {
    // Captions are white on normal and disabled cells, black on the selected cell.
    EXPECT_LT(MeanLuminance(DecodeBitmap(IDB_CELL_NORMAL), 6, 6, 42, 42), 0.3);
    // The limit is looser than for normal cells, so a disabled face may be somewhat lighter and
    // still carry white text.
    EXPECT_LT(MeanLuminance(DecodeBitmap(IDB_CELL_DISABLED), 6, 6, 42, 42), 0.4);
    EXPECT_GT(MeanLuminance(DecodeBitmap(IDB_CELL_SELECTED), 6, 6, 42, 42), 0.8);
    EXPECT_NE(DecodeBitmap(IDB_CELL_NORMAL).At(24, 24), DecodeBitmap(IDB_CELL_DISABLED).At(24, 24))
        << "a cell that cannot be chosen looks different";
}

TEST(PicturesTest, BackgroundsStayLightUnderTheTextLaidOnThem) {
    for (UINT id : {IDB_WAVES, IDB_OPTIONS_TILE, IDB_PRACTICE_PAPER}) {
        const Decoded picture = DecodeBitmap(id);
        ASSERT_GT(picture.width, 0) << "bitmap " << id;
        EXPECT_GT(MeanLuminance(picture, 0, 0, picture.width, picture.height), 0.9) << "bitmap " << id;
        double darkest = 1;
        for (std::uint32_t pixel : picture.pixels)
            darkest = std::min(darkest, Luminance(pixel));
        // The darkest pixel is bounded on both sides: above 0.6 it does not compete with the text,
        // and below 0.97 it proves there is a pattern, since a plain white tile would leave it at
        // 1.
        EXPECT_GT(darkest, 0.6) << "bitmap " << id;
        EXPECT_LT(darkest, 0.97) << "bitmap " << id << " shows a pattern";
    }
}

TEST(PicturesTest, TheTilesRepeatWithoutSeams) {
    // Opposite edges of a tile continue each other: the last column is as close to the first as
    // two neighbouring columns inside the tile are.
    for (UINT id : {IDB_WAVES, IDB_OPTIONS_TILE}) {
        const Decoded tile = DecodeBitmap(id);
        ASSERT_GT(tile.width, 2) << "bitmap " << id;
        // Sums the brightness differences of two columns, row by row; 0 means they look equally
        // bright throughout.
        auto columnDistance = [&](int a, int b) {
            double sum = 0;
            for (int y = 0; y < tile.height; ++y)
                sum += std::abs(Luminance(tile.At(a, y)) - Luminance(tile.At(b, y)));
            return sum;
        };
        auto rowDistance = [&](int a, int b) {
            double sum = 0;
            for (int x = 0; x < tile.width; ++x)
                sum += std::abs(Luminance(tile.At(x, a)) - Luminance(tile.At(x, b)));
            return sum;
        };
        double worstInside = 0;
        // Uses one index for columns and rows, which works because both tiles are square. The
        // largest step in either direction becomes the limit for both seams.
        for (int i = 0; i + 1 < tile.width; ++i)
            worstInside = std::max({worstInside, columnDistance(i, i + 1), rowDistance(i, i + 1)});
        EXPECT_LE(columnDistance(tile.width - 1, 0), worstInside) << "bitmap " << id;
        EXPECT_LE(rowDistance(tile.height - 1, 0), worstInside) << "bitmap " << id;
    }
}

TEST(PicturesTest, TheTitlePictureStandsOnWhiteWithTheNameInDarkInk) {
    const Decoded title = DecodeBitmap(IDB_TITLE);
    ASSERT_EQ(title.width, 176);
    for (auto [x, y] : {std::pair{0, 0}, {175, 0}, {0, 179}, {175, 179}})
        EXPECT_EQ(title.At(x, y), 0xFFFFFFu) << x << ", " << y;
    // The band is 176 * 40 = 7040 pixels. For black ink on white, a mean below 0.9 means more than
    // 704 of them are inked.
    EXPECT_LT(MeanLuminance(title, 0, 10, 176, 50), 0.9) << "the name across the top";
}
