#pragma once
// Internal to the device layer (the SDL2 back end, the host program and the test driver).
// The host keys and the device keys they stand for: one table for the real window's keyboard
// and for the key names of scripts. Needs SDL2's headers only, not its library.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/Types.h"

namespace wce {

class KeyMap {
public:
    struct Entry {
        std::string_view name;  // the host key's name in scripts ("F1", "PageUp", "7", "A")
        std::int32_t sdlKey;    // its SDL_Keycode
        UINT virtualKey;        // the device key it presses
    };

    // Every host key that presses a device key, named keys first, then digits and letters.
    static std::span<const Entry> Entries();
    // The device key of a host key name; letters match in either case. 0 when unknown.
    static UINT FromName(std::string_view name);
    // The device key of an SDL key code (keypad digits are the device's numpad digits); 0 when
    // the key presses no device key.
    static UINT FromSdlKey(std::int32_t sdlKey);
};

}  // namespace wce
