#pragma once
// Fixtures of the word dictionary tests: a temporary device with the settings key, dictionaries
// built by nerika-mkdict from inline EDICT lines (UTF-8 in the tests), hand-made dictionaries
// with chosen index entries, registry entries for the dictionary set, and the debug output.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "tests/support/TemporaryDevice.h"

// A temporary device with "\Program Files\Nerika", the settings key and the program's string
// table, for the life of the object.
class WordsDevice : public TemporaryDevice {
public:
    WordsDevice();
    ~WordsDevice();

    std::filesystem::path HostPath(const std::u16string& devicePath) const;
};

// Device paths of one dictionary.
struct DicPaths {
    std::u16string text;
    std::u16string index;
};

// Builds a dictionary with nerika-mkdict's builder from EDICT lines (UTF-8, each ended by "\n"
// by the caller or not) into "\Program Files\Nerika\<name>.dic/.idx"; fails the test on error.
DicPaths BuildDictionary(const WordsDevice& device, const std::string& name, const std::string& edictUtf8);

// A dictionary written byte for byte: the text (without the tag) and the index entries as given
// (in that order), and a 16-byte name field.
DicPaths WriteRawDictionary(const WordsDevice& device, const std::string& name, const std::string& text,
                            const std::vector<std::uint32_t>& entries, const std::string& nameField = "TEST");

// Index entries for keys at the given text positions, sorted as the builder sorts them.
std::vector<std::uint32_t> SortedEntries(const std::string& text, const std::vector<std::uint32_t>& entries);

// "Software\Pelimarc\Nerika\Dics\<subkey>" with "dic", "idx" and "enabled" (1 byte).
void RegisterDictionary(const std::u16string& subkey, const DicPaths& paths, wce::BYTE enabled = 1);
// Sets one value of a "Dics" subkey with the given type and bytes.
void SetDicValue(const std::u16string& subkey, const std::u16string& name, wce::DWORD type, const void* data,
                 wce::DWORD size);

// UTF-8 and EUC-JP.
std::string ToEuc(const std::string& utf8);
std::string ToUtf8FromEuc(const std::string& euc);

// Everything written to the debug output while the object lives.
class DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};
