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
// second bytes.

inline constexpr const char* kHBFStartFont = "HBF_START_FONT";
inline constexpr const char* kHBFCodeScheme = "HBF_CODE_SCHEME";
inline constexpr const char* kHBFFont = "FONT";
inline constexpr const char* kHBFSize = "SIZE";
inline constexpr const char* kHBFBitmapBoundingBox = "HBF_BITMAP_BOUNDING_BOX";
inline constexpr const char* kHBFFontBoundingBox = "FONTBOUNDINGBOX";
inline constexpr const char* kHBFStartProperties = "STARTPROPERTIES";
inline constexpr const char* kHBFEndProperties = "ENDPROPERTIES";
inline constexpr const char* kHBFChars = "CHARS";
inline constexpr const char* kHBFStartByte2Ranges = "HBF_START_BYTE_2_RANGES";
inline constexpr const char* kHBFByte2Range = "HBF_BYTE_2_RANGE";
inline constexpr const char* kHBFEndByte2Ranges = "HBF_END_BYTE_2_RANGES";
inline constexpr const char* kHBFStartCodeRanges = "HBF_START_CODE_RANGES";
inline constexpr const char* kHBFCodeRange = "HBF_CODE_RANGE";
inline constexpr const char* kHBFEndCodeRanges = "HBF_END_CODE_RANGES";
inline constexpr const char* kHBFEndFont = "HBF_END_FONT";
inline constexpr const char* kHBFComment = "COMMENT";

// Separates the two numbers of a range, with no white space around it.
inline constexpr char kHBFRangeSeparator = '-';
// First letters of the flag words.
inline constexpr char kHBFInvertedFlag = 'I';
inline constexpr char kHBFSidewaysFlag = 'S';
inline constexpr char kHBFSidewaysFlagAlternative = 'T';

// Characters of a header line that are kept; the rest of a longer line is read and dropped.
inline constexpr unsigned kHBFMaxLineLength = 1024;
