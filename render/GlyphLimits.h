#pragma once
// The largest glyph the bitmap fonts draw: 256 x 256. Glyphs are drawn at their own size or
// enlarged, never shrunk; 256 is the largest power of two that fits the short side of the largest
// screen (480 x 640) in either orientation. It keeps rows whole bytes and a glyph at 8 KiB, so
// that a font of all 94 x 94 cells of JIS X 0208 (72 MiB) stays well inside the 32-bit offsets of
// a bitmap file. nerika-mkfont refuses to build a larger font and CHBFBitmapFont to open one.
inline constexpr int kMaxGlyphWidth = 256;
inline constexpr int kMaxGlyphHeight = 256;
