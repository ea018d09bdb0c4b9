#pragma once
// The colours nerika-host-probe fills its window with, for the tests that look at it.
#include "platform/gdi/Gdi.h"

inline constexpr wce::COLORREF kStartColour = wce::RGB(32, 96, 176);
inline constexpr wce::COLORREF kSoftKeyColour = wce::RGB(48, 176, 64);
inline constexpr wce::COLORREF kDownColour = wce::RGB(208, 112, 32);
