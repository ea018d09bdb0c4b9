#pragma once
// The grid cells' backgrounds, 48 x 48, stretched to each cell: rounded tiles whose corners are
// the device's transparent colour. Captions on normal cells are white, on the selected cell black.
#include <cstdint>

#include "tools/nerika-mkpictures/Picture.h"

inline constexpr int kCellSize = 48;
// RGB 255, 128, 128 (the device writes it 0x8080FF): pixels of this colour are not drawn.
inline constexpr std::uint32_t kTransparentRgb = 0xFF8080;

enum class CellKind {
    Normal,    // 166: indigo
    Selected,  // 165: warm paper with a vermilion rim
    Disabled,  // 167: slate, for the cells the user cannot choose (group markers)
    Pressed,   // 168: vermilion
};

Picture DrawCell(CellKind kind);
