#pragma once
// The about screen's icon (bitmap 162), 50 x 50: the rising sun over the open book on an
// indigo tile.
#include "tools/nerika-mkpictures/Picture.h"

inline constexpr int kAboutIconSize = 50;

Picture DrawAboutIcon();
