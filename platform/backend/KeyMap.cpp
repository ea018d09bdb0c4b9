/*
 * Translates host keys into device virtual keys from one table built at compile time. Keys can be
 * looked up by script name or by SDL key code; both lookups scan from the front and take the first
 * match, with 0 as the answer for an unknown key.
 */
#include "platform/backend/KeyMap.h"

#include <SDL_keycode.h>

#include <array>

#include "platform/user/Messages.h"

namespace wce {
namespace {

constexpr KeyMap::Entry kNamedKeys[] = {
    {"F1", SDLK_F1, VK_TSOFT1},
    {"F2", SDLK_F2, VK_TSOFT2},
    {"Return", SDLK_RETURN, VK_RETURN},
    {"Escape", SDLK_ESCAPE, VK_TBACK},
    {"Up", SDLK_UP, VK_UP},
    {"Down", SDLK_DOWN, VK_DOWN},
    {"Left", SDLK_LEFT, VK_LEFT},
    {"Right", SDLK_RIGHT, VK_RIGHT},
    {"PageUp", SDLK_PAGEUP, VK_PRIOR},
    {"PageDown", SDLK_PAGEDOWN, VK_NEXT},
    {"Backspace", SDLK_BACKSPACE, VK_BACK},
    {"Space", SDLK_SPACE, VK_SPACE},
    {"Shift", SDLK_LSHIFT, VK_SHIFT},
    // Second host keys for the same device keys.
    {"Enter", SDLK_KP_ENTER, VK_RETURN},
    {"RightShift", SDLK_RSHIFT, VK_SHIFT},
    {"Back", SDLK_AC_BACK, VK_TBACK},
};

// SDL numbers its keypad digits 1..9 then 0.
constexpr std::array<std::int32_t, 10> kKeypadDigits = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                                        SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};

constexpr std::string_view kDigitNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::string_view kKeypadNames[] = {"Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
                                             "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
constexpr std::string_view kLetterNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                             "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

constexpr std::size_t kNamedCount = std::size(kNamedKeys);
// The 10, 10 and 26 must match the three loops below; with 16 named keys that makes 62 entries.
// Too small a count stops the build, too large a one leaves blank entries at the end.
constexpr std::size_t kEntryCount = kNamedCount + 10 + 10 + 26;

constexpr std::array<KeyMap::Entry, kEntryCount> MakeTable() {
    std::array<KeyMap::Entry, kEntryCount> table{};
    std::size_t next = 0;
    for (const KeyMap::Entry& entry : kNamedKeys) {
        table[next++] = entry;
    }
    for (int digit = 0; digit < 10; ++digit) {
        // Both sides number the digits like their characters, so 7 is SDLK_0 + 7 on the host and
        // 0x37 on the device.
        table[next++] = {kDigitNames[digit], SDLK_0 + digit, static_cast<UINT>('0' + digit)};
    }
    for (int digit = 0; digit < 10; ++digit) {
        table[next++] = {kKeypadNames[digit], kKeypadDigits[digit], VK_NUMPAD0 + digit};
    }
    // Letters press their capital's key code, as the device keyboard does; Shift tells the case.
    for (int letter = 0; letter < 26; ++letter) {
        // SDL numbers letter keys by their lower-case character: SDLK_c presses 'C', 0x43.
        table[next++] = {kLetterNames[letter], SDLK_a + letter, static_cast<UINT>('A' + letter)};
    }
    return table;
}

constexpr std::array<KeyMap::Entry, kEntryCount> kTable = MakeTable();

// Longer names must match exactly: "a" finds "A", but "f1" does not find "F1".
bool SameName(std::string_view name, std::string_view entryName) {
    if (name == entryName) {
        return true;
    }
    // A single letter in lower case names the same key.
    return name.size() == 1 && entryName.size() == 1 && name[0] >= 'a' && name[0] <= 'z' &&
           name[0] - 'a' + 'A' == entryName[0];
}

}  // namespace

std::span<const KeyMap::Entry> KeyMap::Entries() {
    // The span refers to a table that lasts for the whole program, so callers may keep it.
    return kTable;
}

UINT KeyMap::FromName(std::string_view name) {
    for (const Entry& entry : kTable) {
        if (SameName(name, entry.name)) {
            return entry.virtualKey;
        }
    }
    return 0;
}

UINT KeyMap::FromSdlKey(std::int32_t sdlKey) {
    for (const Entry& entry : kTable) {
        // Several host keys can give one device key, as Return and keypad Enter do, so the result
        // cannot be turned back into a host key.
        if (entry.sdlKey == sdlKey) {
            return entry.virtualKey;
        }
    }
    return 0;
}

}  // namespace wce
