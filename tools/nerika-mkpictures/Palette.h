#pragma once
// The colours every picture draws from: indigo (ai) and vermilion (shu) on warm paper.
#include "tools/nerika-mkpictures/Colour.h"

inline constexpr Colour kIndigo = Rgb(0x23407A);
inline constexpr Colour kIndigoDeep = Rgb(0x142850);
inline constexpr Colour kIndigoLight = Rgb(0x3E62A8);
inline constexpr Colour kVermilion = Rgb(0xD24A2E);
inline constexpr Colour kVermilionDeep = Rgb(0xA8331D);
inline constexpr Colour kPaper = Rgb(0xFFFDF7);
inline constexpr Colour kPaperShade = Rgb(0xE9E3D5);
inline constexpr Colour kPaperEdge = Rgb(0xD9D2C2);
inline constexpr Colour kInk = Rgb(0x1E2433);
inline constexpr Colour kWhite = Rgb(0xFFFFFF);
