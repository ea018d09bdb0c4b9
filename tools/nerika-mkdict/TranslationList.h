#pragma once
// An English to Japanese translation list, as FreeDict's eng-jpn dictionary (dictd format) has
// it: for each English headword, groups of Japanese translations, numbered from 0 in each block.
// nerika-mkdict ranks an entry whose headword an English word translates to in several groups
// above one it translates to in one group, and that above entries it does not translate to.
//
// The dictd pair: NAME.index, one line per block: the headword, a tab, the block's offset in
// NAME.dict, a tab, its length (both numbers in dictd's base 64: A-Z a-z 0-9 + /). Headwords
// starting with "00database" describe the dictionary. NAME.dict.dz is gzip-compressed (NAME.dict
// is read when it is there instead).
// A block is a headword line, then lines of translations and lines of explanations. The lines
// that hold Japanese are its translation groups; each loses a leading "N. " and a trailing " N."
// (the numbering of senses), and the parenthesised notes in it (readings, romaji), and is split
// at ", " into translations. Japanese is UTF-8, kept here in EUC-JP; a translation that EUC-JP
// cannot hold is left out.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tools/host/EncodingConversion.h"

class TranslationList {
public:
    // Reads NAME.index and its NAME.dict.dz (or NAME.dict). False with error ("PATH: what").
    bool Load(const std::string& indexPath, std::string& error);

    // Adds the translations of one block (UTF-8 text, headword line first) of english.
    void AddBlock(std::string_view english, std::string_view block);

    // The first group (0 for the first) of english's translations that holds headword (EUC-JP),
    // or -1 when none does. english is matched in small letters.
    int GroupOf(std::string_view english, std::string_view headword) const;

    // How many groups of english's translations, over all its blocks, hold headword (EUC-JP).
    int GroupCount(std::string_view english, std::string_view headword) const;

    // How many English headwords have headword (EUC-JP) among their translations.
    std::size_t EnglishCount(std::string_view headword) const;

    std::size_t PairCount() const { return m_groups.size(); }

private:
    struct Translation {
        int firstGroup;
        int groupCount;
        std::size_t lastGroupSerial;  // so a group that holds the headword twice counts once
    };

    void AddTranslation(const std::string& english, const std::string& headword, int group);
    const Translation* Find(std::string_view english, std::string_view headword) const;
    // UTF-8 to EUC-JP; false when the text has a character EUC-JP lacks (or is not UTF-8).
    bool ToEucJp(std::string_view utf8, std::string& euc);

    host::EncodingConversion m_toEuc{host::kEucJp, host::kUtf8};

    std::unordered_map<std::string, Translation> m_groups;  // english, a tab, headword
    std::size_t m_groupSerial = 0;                          // of the group being added, over all blocks
    std::unordered_map<std::string, std::size_t> m_englishCounts;
};
