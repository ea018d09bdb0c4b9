#pragma once
// The device root scripts/build-data filled (NERIKA_REAL_DEVICE), for tests that show the real
// 24-pixel font. Kept apart from the window headers: the device's System.h declares its own HWND.
#include <string>

// Points the device root at NERIKA_REAL_DEVICE when it holds the large font; false otherwise.
bool UseRealDeviceFont();
// The large font's device path.
inline constexpr char16_t kRealLargeFont[] = u"\\Program Files\\Nerika\\newknj24.hbf";
