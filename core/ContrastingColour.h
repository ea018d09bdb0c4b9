#pragma once
// A colour that stands out on a background: the preferred one if it differs enough, otherwise
// the background's complement.
#include "platform/gdi/Gdi.h"

wce::COLORREF ContrastingColour(wce::COLORREF preferred, wce::COLORREF background);
