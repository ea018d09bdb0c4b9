#pragma once
// The main screen's title picture (bitmap 108), 176 x 180: the name, a rising sun over an open
// dictionary, and the name's seal.
#include "tools/nerika-mkpictures/FontFace.h"
#include "tools/nerika-mkpictures/Picture.h"

inline constexpr int kTitleWidth = 176;
inline constexpr int kTitleHeight = 180;

Picture DrawTitlePicture(const FontFace& serif, const FontFace& sans);
