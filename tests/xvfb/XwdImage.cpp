/*
 * Turns the raw bytes of an xwd dump into one row-by-row array of pixels. Read decodes the header,
 * rejects formats and sizes it does not handle, and only then sets the size and fills the array,
 * so a rejected dump leaves the earlier image as it was. Each pixel is put together in the dump's
 * byte order and split into colours by the header's masks.
 */
#include "tests/xvfb/XwdImage.h"

#include <bit>

namespace {

// Indexes of 32-bit words, not byte offsets: kWidth = 4 is read from bytes 16 to 19.
enum HeaderWord {
    kHeaderSize = 0,
    kFileVersion = 1,
    kPixmapFormat = 2,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColourCount = 19,
    kHeaderWords = 25,
};
constexpr std::uint32_t kVersion = 7;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::size_t kColourSize = 12;

std::uint32_t BigEndian(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
        // overwrite the higher bytes.
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// The mask's bits of pixel, scaled to 8 bits.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    // An empty mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
    if (mask == 0) {
        return 0;
    }
    // Mask 0x00FF00 gives shift 8 and width 8, so pixel 0x123456 yields 0x34. Mask 0xF800 has
    // width 5, so its full value 31 becomes 248.
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask);
    std::uint32_t value = (pixel & mask) >> shift;
    return width >= 8 ? value >> (width - 8) : value << (8 - width);
}

}  // namespace

bool XwdImage::Read(const std::string& bytes, std::string& error) {
    if (bytes.size() < kHeaderWords * 4) {
        error = "shorter than an xwd header";
        return false;
    }
    std::uint32_t header[kHeaderWords];
    for (int i = 0; i < kHeaderWords; ++i) {
        header[i] = BigEndian(bytes, static_cast<std::size_t>(i) * 4);
    }
    if (header[kFileVersion] != kVersion || header[kPixmapFormat] != kZPixmap) {
        error = "not an xwd ZPixmap dump";
        return false;
    }
    const std::uint32_t bits = header[kBitsPerPixel];
    if (bits != 24 && bits != 32) {
        error = "xwd dump of " + std::to_string(bits) + " bits a pixel";
        return false;
    }
    const std::size_t width = header[kWidth];
    const std::size_t height = header[kHeight];
    const std::size_t perLine = header[kBytesPerLine];
    const std::size_t start = static_cast<std::size_t>(header[kHeaderSize]) + header[kColourCount] * kColourSize;
    // The order matters: perLine is known to be non-zero before the division, and start to lie
    // within the bytes before the subtraction, which would otherwise wrap.
    if (width == 0 || height == 0 || perLine < width * (bits / 8) || start > bytes.size() ||
        (bytes.size() - start) / perLine < height) {
        error = "xwd dump cut short";
        return false;
    }
    const bool mostFirst = header[kByteOrder] != 0;
    const std::size_t step = bits / 8;
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_pixels.assign(width * height, 0);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t at = start + y * perLine + x * step;
            std::uint32_t pixel = 0;
            for (std::size_t i = 0; i < step; ++i) {
                const std::uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
                // Bytes 12 34 56 become 0x123456 with the most significant first, otherwise
                // 0x563412.
                pixel |= mostFirst ? byte << (8 * (step - 1 - i)) : byte << (8 * i);
            }
            m_pixels[y * width + x] = Channel(pixel, header[kRedMask]) << 16 | Channel(pixel, header[kGreenMask]) << 8 |
                                      Channel(pixel, header[kBlueMask]);
        }
    }
    return true;
}
