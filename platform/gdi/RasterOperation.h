#pragma once
// Public device API (platform/gdi/Gdi.h).
// Ternary raster operations: how a blit combines pattern (P, the DC's brush), source (S) and
// destination (D) bit by bit. Bits 16-23 of a code are its truth table: bit (4P + 2S + D) of
// that byte is the result for those three input bits. The low word is the device's operation
// encoding and is not needed to evaluate a code.
#include <array>
#include <cstdint>

#include "platform/base/Types.h"

namespace wce {

inline constexpr DWORD SRCCOPY = 0x00CC0020;      // S
inline constexpr DWORD SRCPAINT = 0x00EE0086;     // S | D
inline constexpr DWORD SRCAND = 0x008800C6;       // S & D
inline constexpr DWORD SRCINVERT = 0x00660046;    // S ^ D
inline constexpr DWORD SRCERASE = 0x00440328;     // S & ~D
inline constexpr DWORD NOTSRCCOPY = 0x00330008;   // ~S
inline constexpr DWORD NOTSRCERASE = 0x001100A6;  // ~(S | D)
inline constexpr DWORD MERGECOPY = 0x00C000CA;    // P & S
inline constexpr DWORD MERGEPAINT = 0x00BB0226;   // ~S | D
inline constexpr DWORD PATCOPY = 0x00F00021;      // P
inline constexpr DWORD PATPAINT = 0x00FB0A09;     // P | ~S | D
inline constexpr DWORD PATINVERT = 0x005A0049;    // P ^ D
inline constexpr DWORD DSTINVERT = 0x00550009;    // ~D
inline constexpr DWORD BLACKNESS = 0x00000042;    // 0
inline constexpr DWORD WHITENESS = 0x00FF0062;    // 1

// The truth-table byte of a code.
constexpr BYTE RopIndex(DWORD rop) {
    return static_cast<BYTE>((rop >> 16) & 0xFF);
}
constexpr bool RopUsesSource(DWORD rop) {
    const BYTE i = RopIndex(rop);
    return ((i >> 2) & 0x33) != (i & 0x33);
}
constexpr bool RopUsesPattern(DWORD rop) {
    const BYTE i = RopIndex(rop);
    return ((i >> 4) & 0x0F) != (i & 0x0F);
}
constexpr bool RopUsesDestination(DWORD rop) {
    const BYTE i = RopIndex(rop);
    return ((i >> 1) & 0x55) != (i & 0x55);
}

// Applies the operation to 32 bits at once (each bit position on its own).
constexpr std::uint32_t ApplyRop(BYTE index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t result = 0;
    for (int term = 0; term < 8; ++term) {
        if ((index >> term) & 1) {
            const std::uint32_t pm = (term & 4) ? p : ~p;
            const std::uint32_t sm = (term & 2) ? s : ~s;
            const std::uint32_t dm = (term & 1) ? d : ~d;
            result |= pm & sm & dm;
        }
    }
    return result;
}

// The named operations, as a table.
struct NamedRop {
    const char* name;
    DWORD code;
};
inline constexpr std::array<NamedRop, 15> kNamedRops = {{
    {"BLACKNESS", BLACKNESS},
    {"NOTSRCERASE", NOTSRCERASE},
    {"NOTSRCCOPY", NOTSRCCOPY},
    {"SRCERASE", SRCERASE},
    {"DSTINVERT", DSTINVERT},
    {"PATINVERT", PATINVERT},
    {"SRCINVERT", SRCINVERT},
    {"SRCAND", SRCAND},
    {"MERGEPAINT", MERGEPAINT},
    {"MERGECOPY", MERGECOPY},
    {"SRCCOPY", SRCCOPY},
    {"SRCPAINT", SRCPAINT},
    {"PATCOPY", PATCOPY},
    {"PATPAINT", PATPAINT},
    {"WHITENESS", WHITENESS},
}};

}  // namespace wce
