#pragma once
// What every kanji data file shares: a 2-byte header that readers skip, stored positions that
// count from the end of that header, and little-endian integers unless a layout says otherwise.
#include <cstdint>

namespace kanjifile {

inline constexpr std::uint32_t kKanjiFileHeaderSize = 2;

// File offset of a stored position.
constexpr std::uint32_t KanjiFileOffset(std::uint32_t storedPosition) {
    return storedPosition + kKanjiFileHeaderSize;
}

constexpr std::uint16_t GetU16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}
constexpr std::uint16_t GetU16BigEndian(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}
constexpr std::uint32_t GetU24(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16);
}
constexpr std::uint32_t GetU32(const std::uint8_t* bytes) {
    return GetU24(bytes) | static_cast<std::uint32_t>(bytes[3]) << 24;
}

constexpr void PutU16(std::uint8_t* bytes, std::uint16_t value) {
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}
constexpr void PutU16BigEndian(std::uint8_t* bytes, std::uint16_t value) {
    bytes[0] = static_cast<std::uint8_t>(value >> 8);
    bytes[1] = static_cast<std::uint8_t>(value);
}
constexpr void PutU24(std::uint8_t* bytes, std::uint32_t value) {
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
    bytes[2] = static_cast<std::uint8_t>(value >> 16);
}
constexpr void PutU32(std::uint8_t* bytes, std::uint32_t value) {
    PutU24(bytes, value);
    bytes[3] = static_cast<std::uint8_t>(value >> 24);
}

}  // namespace kanjifile
