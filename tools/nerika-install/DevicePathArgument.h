#pragma once
// Turns a command-line file argument into a device path: a host path inside the device root or a
// mounted storage card becomes "\..." (or "\Storage Card\..."); a path written with backslashes
// is taken as a device path as it is.
#include <string>

// False with a message when the host path lies outside the device or the result is longer than
// 259 characters.
bool ToDevicePathArgument(const std::string& argument, std::u16string& devicePath, std::string& error);
