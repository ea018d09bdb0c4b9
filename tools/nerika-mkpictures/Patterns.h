#pragma once
// The light backgrounds. Each is laid over the window colour with a bitwise AND, so white is
// the window colour and the lines must stay faint enough for text on top.
#include "tools/nerika-mkpictures/Picture.h"

// Bitmap 136, 48 x 48: overlapping waves (seigaiha), tiled behind the search grid and shown as
// a corner mark behind texts.
Picture DrawWaveTile();
// Bitmap 138, 32 x 32: interlocking circles (shippo), tiled behind the options screen.
Picture DrawCircleTile();
// Bitmap 161, 96 x 96: a practice square with centre and diagonal guides, stretched behind the
// stroke-order animation.
Picture DrawPracticePaper();
