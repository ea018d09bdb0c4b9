#pragma once
// The registry's text file, "registry.txt" in the device root. Example:
//
//   # Nerika device registry
//   key "HKEY_CURRENT_USER\\Software\\Pelimarc\\Nerika"
//   value "path" sz "\\Program Files\\Nerika"
//   value "gwidth" dword 0x00000005
//   value "rtype" binary 00
//   value "odd" type 7 4100420000000000
//
// UTF-8 (a leading byte-order mark is skipped), one entry per line, LF or CR LF; blank lines and
// lines starting with "#" are ignored.
// - A key line names a key by its full path from its root, HKEY_CURRENT_USER or
//   HKEY_LOCAL_MACHINE; the value lines after it belong to that key. Every key is written, parents
//   before children, so empty keys survive; keys and values keep the order they were made in.
// - Names and text are quoted. Inside quotes \\ is a backslash, \" a quote, \n \r \t the control
//   characters, and \uXXXX (4 hex digits) any 16-bit unit: used for the other characters below
//   0x20, for 0x7F and for surrogates that do not form a pair. Everything else is plain UTF-8.
//   Key names never hold a backslash, so in a key path a backslash separates the names.
// - Value kinds, after the quoted value name:
//     sz "TEXT"    REG_SZ whose data ends with its terminator: the text before the terminator
//     dword 0xHEX  REG_DWORD of exactly 4 bytes (stored little-endian, as on the device)
//     binary HEX   REG_BINARY: two hex digits per byte, none for no data
//     type N HEX   any other type or size: the type number in decimal, then the bytes as above
//
// A line that cannot be read is skipped and reported; value lines after a key line that cannot
// be read are skipped too, since their key is unknown. The rest of the file is still read.
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/RegistryTree.h"

namespace wce {

inline constexpr const char* kRegistryFileName = "registry.txt";
inline constexpr const char* kRegistryHeader = "# Nerika device registry (see platform/registry/RegistryFile.h)";
inline constexpr std::string_view kKeyWord = "key";
inline constexpr std::string_view kValueWord = "value";
inline constexpr std::string_view kStringKind = "sz";
inline constexpr std::string_view kNumberKind = "dword";
inline constexpr std::string_view kBinaryKind = "binary";
inline constexpr std::string_view kOtherKind = "type";
inline constexpr std::u16string_view kCurrentUserName = u"HKEY_CURRENT_USER";
inline constexpr std::u16string_view kLocalMachineName = u"HKEY_LOCAL_MACHINE";

struct RegistryDamage {
    std::size_t line;    // 1-based
    const char* reason;  // short English note for the debug output
};

// Reads the file's text into tree (given empty); returns the lines that could not be read.
std::vector<RegistryDamage> ReadRegistryText(std::string_view text, RegistryTree& tree);
std::string WriteRegistryText(const RegistryTree& tree);

}  // namespace wce
