#pragma once
// The HBF (Hanzi Bitmap Font) files that the reader understands, and that nerika-mkfont writes.
//
// Font file: ASCII text, one item per line, every line (the last included) ended by LF or CR.
// Blank lines and lines beginning with the keyword COMMENT may appear anywhere. In this order:
//
//   HBF_START_FONT <version>
//   HBF_CODE_SCHEME <scheme>                 not checked
//   FONT <name>
//   SIZE <points> <x dpi> <y dpi>
//   HBF_BITMAP_BOUNDING_BOX <w> <h> <x> <y>  size of every stored glyph
//   FONTBOUNDINGBOX <w> <h> <x> <y>          kept, not used for drawing
//   [STARTPROPERTIES <n> ... ENDPROPERTIES]  skipped
//   [CHARS <n>]                              count ignored
//   [HBF_START_BYTE_2_RANGES <n>             legal second bytes of a code; default 0-255
//    HBF_BYTE_2_RANGE <first>-<last>
//    HBF_END_BYTE_2_RANGES]
//   HBF_START_CODE_RANGES <n>
//    HBF_CODE_RANGE <start>-<finish> <bitmap file> <offset> [flag words]
//   HBF_END_CODE_RANGES
//   HBF_END_FONT
//
// Numbers are decimal, hexadecimal with 0x or octal with a leading 0. A flag word beginning with
// I or i marks a range whose bits are stored 0 = ink; S, s, T or t one stored column by column.
//
// Bitmap file: no header; the glyphs of a code range lie one after another from its offset, in
// glyph-number order. A glyph is height rows of ceil(width / 8) bytes, top row first, the most
// significant bit the leftmost pixel, 1 = ink (sideways: width columns of ceil(height / 8) bytes,
// the most significant bit the top pixel).
//
// Glyph number of a code: (code >> 8) * byte-2 count + position of (code & 0xFF) among the legal
// second bytes (render/format/HBFFontModel.h).
#include <cstdint>
#include <limits>

namespace hbf {

inline constexpr const char* kStartFont = "HBF_START_FONT";
inline constexpr const char* kCodeScheme = "HBF_CODE_SCHEME";
inline constexpr const char* kFont = "FONT";
inline constexpr const char* kSize = "SIZE";
inline constexpr const char* kBitmapBoundingBox = "HBF_BITMAP_BOUNDING_BOX";
inline constexpr const char* kFontBoundingBox = "FONTBOUNDINGBOX";
inline constexpr const char* kStartProperties = "STARTPROPERTIES";
inline constexpr const char* kEndProperties = "ENDPROPERTIES";
inline constexpr const char* kChars = "CHARS";
inline constexpr const char* kStartByte2Ranges = "HBF_START_BYTE_2_RANGES";
inline constexpr const char* kByte2Range = "HBF_BYTE_2_RANGE";
inline constexpr const char* kEndByte2Ranges = "HBF_END_BYTE_2_RANGES";
inline constexpr const char* kStartCodeRanges = "HBF_START_CODE_RANGES";
inline constexpr const char* kCodeRange = "HBF_CODE_RANGE";
inline constexpr const char* kEndCodeRanges = "HBF_END_CODE_RANGES";
inline constexpr const char* kEndFont = "HBF_END_FONT";
inline constexpr const char* kComment = "COMMENT";

// Separates the two numbers of a range, with no white space around it.
inline constexpr char kRangeSeparator = '-';
// First letters of the flag words.
inline constexpr char kInvertedFlag = 'I';
inline constexpr char kSidewaysFlag = 'S';
inline constexpr char kSidewaysFlagAlternative = 'T';

// The four numbers of a bounding box are kept as 16-bit signed values; width and height are at
// least 1.
inline constexpr int kMinBoxDimension = 1;
inline constexpr int kMaxBoxDimension = std::numeric_limits<std::int16_t>::max();
inline constexpr int kMinBoxOffset = std::numeric_limits<std::int16_t>::min();
inline constexpr int kMaxBoxOffset = std::numeric_limits<std::int16_t>::max();

}  // namespace hbf
