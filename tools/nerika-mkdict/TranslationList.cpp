/*
 * Reads a dictd dictionary, an index of base64 offsets beside a text that may be gzipped, and
 * records in which groups of translations each pair of English word and Japanese headword occurs.
 * Load cuts the text into one block per index line, AddBlock splits a block's Japanese lines into
 * translations, and AddTranslation merges them into m_groups. The map key is the lowercased
 * English, a tab and the EUC-JP headword; Find builds the same key, so storing and looking up must
 * keep lowercasing alike. Lookups give results only for what Load has already added.
 */
#include "tools/nerika-mkdict/TranslationList.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Headwords starting like this describe the database itself in dictd's format, so Load passes over
// them.
constexpr std::string_view kDescriptionPrefix = "00database";
constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The space is part of the separator: a comma without one stays inside its translation.
constexpr std::string_view kTranslationSeparator = ", ";
constexpr int kReadChunk = 1 << 16;

// Code points of Japanese script: CJK symbols, kana and ideographs, compatibility ideographs,
// and the full- and half-width forms.
bool IsJapaneseCodePoint(char32_t c) {
    return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool HasJapanese(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(line[i]);
        // Every such code point is three bytes in UTF-8: 1110xxxx 10xxxxxx 10xxxxxx.
        if ((lead & 0xF0) == 0xE0 && i + 2 < line.size()) {
            // Example: E6 97 A5 gives 6 << 12 | 0x17 << 6 | 0x25 = 0x65E5, an ideograph. The loop
            // may step by single bytes because a continuation byte, 10xxxxxx, never passes the
            // lead test.
            const char32_t c =
                static_cast<char32_t>((lead & 0x0F) << 12 | (static_cast<unsigned char>(line[i + 1]) & 0x3F) << 6 |
                                      (static_cast<unsigned char>(line[i + 2]) & 0x3F));
            if (IsJapaneseCodePoint(c)) {
                return true;
            }
        }
    }
    return false;
}

// Strips spaces only, not tabs. Text of nothing but spaces gives an empty view.
std::string_view Trim(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Empty text does not count as digits, so a line starting with ". " keeps its start.
bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Drops the sense numbers of a group line: a leading "N. " and a trailing " N.".
std::string_view StripNumbering(std::string_view line) {
    // Example: "1. 犬, いぬ 2." loses "1. " here and " 2." below, leaving "犬, いぬ".
    line = Trim(line);
    const std::size_t dot = line.find(". ");
    if (dot != std::string_view::npos && IsDigits(line.substr(0, dot))) {
        line.remove_prefix(dot + 2);
    }
    const std::size_t space = line.rfind(' ');
    // The test for a final "." has to come before the substr: it shows that the space is not the
    // last character, without which the length size - space - 2 would wrap.
    if (space != std::string_view::npos && line.back() == '.' &&
        IsDigits(line.substr(space + 1, line.size() - space - 2))) {
        line.remove_suffix(line.size() - space);
    }
    return Trim(line);
}

// Removes every parenthesised group, innermost first.
std::string RemoveParenthesised(std::string_view text) {
    // The first ")" and the nearest "(" before it enclose an innermost group: "a (b (c) d) e"
    // loses "(c)", then "(b  d)". A ")" with no "(" before it ends the loop, as the search would
    // find the same one forever.
    std::string result(text);
    for (std::size_t close = result.find(')'); close != std::string::npos; close = result.find(')')) {
        const std::size_t open = result.rfind('(', close);
        if (open == std::string::npos) {
            break;
        }
        result.erase(open, close - open + 1);
    }
    return result;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which UTF-8 bytes can be where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

// Most significant digit first: "BE" is 1 * 64 + 4 = 68. Fails on no digits and on any other
// character, "=" padding included.
bool DecodeBase64(std::string_view digits, std::size_t* value) {
    *value = 0;
    for (char digit : digits) {
        const std::size_t at = kBase64Digits.find(digit);
        if (at == std::string_view::npos) {
            return false;
        }
        *value = *value * kBase64Digits.size() + at;
    }
    return !digits.empty();
}

struct GzCloser {
    void operator()(gzFile file) const { gzclose(file); }
};

// The whole (decompressed) dictionary text; false when it cannot be read.
bool ReadDictText(const std::filesystem::path& path, std::string& text) {
    // gzopen also reads files that are not compressed, so one path serves both ".dict" and
    // ".dict.dz".
    std::unique_ptr<std::remove_pointer_t<gzFile>, GzCloser> file(gzopen(path.c_str(), "rb"));
    if (!file) {
        return false;
    }
    text.clear();
    std::vector<char> chunk(kReadChunk);
    for (;;) {
        const int read = gzread(file.get(), chunk.data(), kReadChunk);
        if (read < 0) {
            return false;
        }
        if (read == 0) {
            return true;
        }
        text.append(chunk.data(), static_cast<std::size_t>(read));
    }
}

// "x.index" leads to "x.dict" if that exists, else to "x.dict.dz", whose absence shows only when
// ReadDictText fails to open it.
std::filesystem::path DictPathOf(const std::string& indexPath) {
    std::filesystem::path path(indexPath);
    path.replace_extension(".dict");
    if (std::filesystem::exists(path)) {
        return path;
    }
    path += ".dz";
    return path;
}

}  // namespace

// Stops at the first malformed index line; pairs added from the lines before it stay in the list.
bool TranslationList::Load(const std::string& indexPath, std::string& error) {
    std::ifstream index(indexPath);
    if (!index) {
        error = indexPath + ": cannot open";
        return false;
    }
    const std::filesystem::path dictPath = DictPathOf(indexPath);
    std::string dict;
    if (!ReadDictText(dictPath, dict)) {
        error = dictPath.string() + ": cannot read";
        return false;
    }
    std::string line;
    for (std::size_t number = 1; std::getline(index, line); ++number) {
        const std::size_t tab = line.find('\t');
        // A missing first tab carries npos over to second, so the single test below covers both
        // tabs.
        const std::size_t second = tab == std::string::npos ? tab : line.find('\t', tab + 1);
        std::size_t offset = 0;
        std::size_t length = 0;
        // The offset is checked first so that dict.size() - offset cannot wrap, and nothing is
        // added that could overflow. With 100 bytes of text and offset 90, lengths up to 10 pass.
        if (second == std::string::npos ||
            !DecodeBase64(std::string_view(line).substr(tab + 1, second - tab - 1), &offset) ||
            !DecodeBase64(std::string_view(line).substr(second + 1), &length) || offset > dict.size() ||
            length > dict.size() - offset) {
            error = indexPath + ":" + std::to_string(number) + ": not \"headword<TAB>offset<TAB>length\" inside " +
                    dictPath.string();
            return false;
        }
        const std::string_view english = std::string_view(line).substr(0, tab);
        if (english.substr(0, kDescriptionPrefix.size()) != kDescriptionPrefix) {
            AddBlock(english, std::string_view(dict).substr(offset, length));
        }
    }
    return true;
}

void TranslationList::AddBlock(std::string_view english, std::string_view block) {
    const std::string lowered = Lowered(english);
    int group = 0;
    // A block without a newline has only its headword line and adds nothing.
    std::size_t begin = block.find('\n');  // past the headword line
    while (begin != std::string_view::npos && begin < block.size()) {
        ++begin;
        const std::size_t end = std::min(block.find('\n', begin), block.size());
        const std::string_view line = block.substr(begin, end - begin);
        begin = end;
        // Lines without Japanese do not use up a group number.
        if (!HasJapanese(line)) {
            continue;
        }
        const std::string translations = RemoveParenthesised(StripNumbering(line));
        const std::string_view all = translations;
        // The last piece ends at all.size(), which puts from past the end and stops the loop. "犬,
        // いぬ" is 11 bytes: the pieces are 0 to 3 and 5 to 11, then from is 13.
        for (std::size_t from = 0; from <= all.size();) {
            const std::size_t separator = std::min(all.find(kTranslationSeparator, from), all.size());
            std::string euc;
            const std::string_view translation = Trim(all.substr(from, separator - from));
            // A translation that EUC-JP cannot express is dropped, and the rest of its group is
            // kept.
            if (!translation.empty() && ToEucJp(translation, euc)) {
                AddTranslation(lowered, euc, group);
            }
            from = separator + kTranslationSeparator.size();
        }
        // group restarts at 0 in each block and gives the rank inside it; m_groupSerial is not
        // reset here, so it tells apart groups of different blocks.
        ++group;
        ++m_groupSerial;
    }
}

bool TranslationList::ToEucJp(std::string_view utf8, std::string& euc) {
    euc.clear();
    return m_toEuc.Convert(utf8, euc, host::InvalidInput::Fail).Ok();
}

// The tab cannot blur the two halves of the key, since Load ends the English at its first tab.
void TranslationList::AddTranslation(const std::string& english, const std::string& headword, int group) {
    const auto [at, added] = m_groups.try_emplace(english + '\t' + headword, Translation{group, 1, m_groupSerial});
    if (added) {
        // Counted only for a new pair, so this is the number of different English words that list
        // the headword.
        ++m_englishCounts[headword];
        return;
    }
    Translation& translation = at->second;
    // The minimum matters when a word has several blocks: a pair first met in group 3 of one and
    // then in group 0 of another ends with 0.
    translation.firstGroup = std::min(translation.firstGroup, group);
    // Counts a group once even if it repeats the translation: "犬, 犬" adds 1, and the next group
    // with it adds another.
    if (translation.lastGroupSerial != m_groupSerial) {
        ++translation.groupCount;
        translation.lastGroupSerial = m_groupSerial;
    }
}

// The English may be in any case, but the headword must be EUC-JP, as stored; it is compared byte
// for byte.
const TranslationList::Translation* TranslationList::Find(std::string_view english, std::string_view headword) const {
    std::string key = Lowered(english);
    key.push_back('\t');
    key.append(headword);
    const auto found = m_groups.find(key);
    return found == m_groups.end() ? nullptr : &found->second;
}

// Not found is -1 because 0 is the first group.
int TranslationList::GroupOf(std::string_view english, std::string_view headword) const {
    const Translation* translation = Find(english, headword);
    return translation == nullptr ? -1 : translation->firstGroup;
}

int TranslationList::GroupCount(std::string_view english, std::string_view headword) const {
    const Translation* translation = Find(english, headword);
    return translation == nullptr ? 0 : translation->groupCount;
}

std::size_t TranslationList::EnglishCount(std::string_view headword) const {
    const auto found = m_englishCounts.find(std::string(headword));
    return found == m_englishCounts.end() ? 0 : found->second;
}
