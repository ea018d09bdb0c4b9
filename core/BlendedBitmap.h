#pragma once
// A bitmap resource laid over the system window colour: white areas take the window colour and
// dark areas stay dark.
#include "platform/base/Debug.h"
#include "platform/gdi/Gdi.h"

// The caller owns the result (null when the resource cannot be loaded).
wce::HBITMAP LoadBlendedBitmap(wce::HINSTANCE instance, wce::UINT bitmapId);
