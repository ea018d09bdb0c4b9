#pragma once
// The glyph cells nerika-mkfont can build: what the 16-bit box of an HBF header holds and what
// the bitmap fonts draw (render/GlyphLimits.h).
#include <string>

#include "tools/nerika-mkfont/SourceCellBox.h"

// False with the reason when the cell cannot be built.
bool CheckCellBox(const SourceCellBox& box, std::string* problem);
