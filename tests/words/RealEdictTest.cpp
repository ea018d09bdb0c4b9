// Integration tests over the real EDICT, built and installed by scripts/build-data into the
// device root named by NERIKA_REAL_DEVICE. Skipped when it is unset or holds no dictionaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Settings.h"
#include "kana/CKanaIME.h"
#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "tests/support/RealDictionariesTest.h"
#include "tests/support/WordsTestSupport.h"
#include "tools/nerika-lookup/Lookup.h"
#include "tools/nerika-mkdict/KeySort.h"
#include "words/CIndexWordSearch.h"
#include "words/DicList.h"
#include "words/KeyText.h"
#include "words/SearchFlags.h"
#include "words/SearchRun.h"
#include "words/WordDicFile.h"
#include "words/WordDicReader.h"

using namespace wce;
using namespace wordfile;

namespace {

#ifdef NERIKA_SANITIZED_BUILD
// Under the sanitizers the keys are checked in a sample: one index entry in this many.
constexpr DWORD kKeySample = 40;
#else
constexpr DWORD kKeySample = 1;  // every key
#endif

class RealEdictTest : public RealDictionariesTest {
protected:
    // The entry lines found, as UTF-8.
    std::vector<std::string> Search(const std::string& eucTerm, BYTE kind, BYTE flags) {
        auto outcome = std::make_unique<SearchRunResults>();
        std::string term = eucTerm;
        RunSearch(term.data(), kind, flags, SearchRunDics::Enabled, *outcome);
        EXPECT_TRUE(outcome->allSucceeded);
        std::vector<std::string> lines;
        for (int i = 0; i < outcome->count; ++i) {
            const WordResult& result = outcome->results[i];
            WordDicFile text = OpenWordDicFile(g_dicList.At(DicIdPosition(result.dicId)).textPath);
            char line[kEntryLineSize];
            EXPECT_GT(ReadLine(text.get(), result.lineStart, line, sizeof line), 0);
            lines.push_back(ToUtf8FromEuc(line));
        }
        return lines;
    }

    static std::size_t PositionOf(const std::vector<std::string>& lines, const std::string& start) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(start, 0) == 0) {
                return i;
            }
        }
        return lines.size();
    }
};

TEST_F(RealEdictTest, DictionariesAreUsableAndNamedByPart) {
    ASSERT_GE(g_dicList.Count(), 1);
    for (int i = 0; i < g_dicList.Count(); ++i) {
        EXPECT_TRUE(g_dicList.At(i).IsUsable()) << i;
        EXPECT_EQ(ToUtf8(g_dicList.At(i).name).rfind("EDICT", 0), 0u);
    }
}

TEST_F(RealEdictTest, EnglishWaterListsMizuAmongTheFirstResults) {
    for (BYTE flags : {BYTE{SF_FOLD_CASE | SF_EXACT}, BYTE{SF_FOLD_CASE}}) {
        const std::vector<std::string> lines = Search("water", kEnglishSearchKind, flags);
        EXPECT_LT(PositionOf(lines, "水 [みず] /"), 5u) << "flags " << int(flags);
    }
}

TEST_F(RealEdictTest, JapaneseExactMizuFindsMizu) {
    char term[kLookupTermSize];
    CKanaIME::RomajiToKana(u"mizu", term, kLookupTermSize);
    const std::vector<std::string> lines = Search(term, kJapaneseSearchKind, SF_FOLD_KANA | SF_EXACT | SF_START_ONLY);
    EXPECT_LT(PositionOf(lines, "水 [みず] /"), lines.size());
    for (const std::string& line : lines) {
        // Exact: the whole headword or the whole reading is みず or ミズ.
        EXPECT_TRUE(line.rfind("みず ", 0) == 0 || line.rfind("ミズ ", 0) == 0 ||
                    line.find("[みず]") != std::string::npos || line.find("[ミズ]") != std::string::npos)
            << line;
    }
}

bool HasWordStartingWith(std::string line, const std::string& word) {
    std::transform(line.begin(), line.end(), line.begin(), [](char c) { return std::tolower(c); });
    for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
        if (at == 0 || !std::isalnum(static_cast<unsigned char>(line[at - 1]))) {
            return true;
        }
    }
    return false;
}

TEST_F(RealEdictTest, ATwoWordTermKeepsOnlyLinesMatchingBoth) {
    const std::vector<std::string> lines = Search("hot water", kEnglishSearchKind, SF_FOLD_CASE | SF_EXACT);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_TRUE(HasWordStartingWith(line, "hot") && HasWordStartingWith(line, "water")) << line;
    }
    const std::vector<std::string> hot = Search("hot", kEnglishSearchKind, SF_FOLD_CASE | SF_EXACT);
    EXPECT_LT(lines.size(), hot.size());
}

// One dictionary read whole, for the model's side of the check.
struct LoadedPart {
    std::string text;  // without the tag
    std::vector<DWORD> entries;
};

LoadedPart LoadPart(const DicInfo& info) {
    LoadedPart part;
    std::ifstream text(device::ToHostPath(info.textPath), std::ios::binary);
    part.text.assign(std::istreambuf_iterator<char>(text), std::istreambuf_iterator<char>());
    part.text.erase(0, kTextStart);
    std::ifstream index(device::ToHostPath(info.indexPath), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(index), {});
    for (std::size_t at = kIndexEntriesOffset; at + kIndexEntrySize <= bytes.size(); at += kIndexEntrySize) {
        part.entries.push_back(ReadLittleEndian32(reinterpret_cast<const BYTE*>(bytes.data() + at)));
    }
    return part;
}

// The term a key is searched by: its text up to the end of its word, headword or reading.
struct KeyTerm {
    std::uint64_t prefix;  // the term's first 8 bytes, big-endian: sorts most terms quickly
    std::string_view term;
    BYTE flags;
    DWORD entryNumber;
};

struct TermText {
    std::string_view term;
    BYTE flags;
};

TermText TermOf(const LoadedPart& part, DWORD number) {
    const std::string_view text = part.text;
    const std::size_t at = IndexEntryKeyPosition(part.entries[number]);
    std::size_t end = text.find_first_of(" /[]\r\n", at);
    end = std::min({end == std::string_view::npos ? text.size() : end, at + kMaxKeyCompare});
    const std::string_view term = text.substr(at, end - at);
    bool japanese = false;
    bool letters = false;
    for (char c : term) {
        japanese |= static_cast<unsigned char>(c) >= 0x80;
        letters |= std::isalpha(static_cast<unsigned char>(c)) != 0;
    }
    // English keys are searched as the English search does, Japanese ones as the Japanese search;
    // a term that mixes ASCII letters with Japanese with both foldings.
    const BYTE flags = !japanese ? SF_FOLD_CASE : (letters ? kIndexOrderFolding : SF_FOLD_KANA);
    return TermText{term, flags};
}

KeyTerm MakeKeyTerm(const TermText& text, DWORD entryNumber) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix = prefix << 8 | (i < text.term.size() ? static_cast<unsigned char>(text.term[i]) : 0);
    }
    return KeyTerm{prefix, text.term, text.flags, entryNumber};
}

bool Matches(const LoadedPart& part, DWORD number, const std::string& foldedTerm, BYTE flags) {
    const std::size_t at = IndexEntryKeyPosition(part.entries[number]);
    if (part.text.size() - at < foldedTerm.size()) {
        return false;
    }
    bool secondByte = false;
    for (std::size_t i = 0; i < foldedTerm.size(); ++i) {
        if (FoldNextByte(static_cast<BYTE>(part.text[at + i]), secondByte, flags) != static_cast<BYTE>(foldedTerm[i])) {
            return false;
        }
    }
    return true;
}

// Checks that the search for one term finds the first entry of its run, and that the run holds
// every key of the term up to lastEntry; returns what went wrong, or nothing.
std::string CheckTerm(const LoadedPart& part, HANDLE index, HANDLE text, const KeyTerm& key, DWORD lastEntry) {
    std::string folded(key.term);
    FoldKeyText(folded.data(), folded.size(), key.flags);
    auto shown = [&] {
        std::string text = "\"";
        text.append(ToUtf8FromEuc(std::string(key.term))).append("\" flags ").append(std::to_string(key.flags));
        return text;
    };
    // The model: back from the first key of the term over entries that match, and on to its last.
    DWORD first = key.entryNumber;
    while (first > 0 && Matches(part, first - 1, folded, key.flags)) {
        --first;
    }
    for (DWORD number = first; number <= lastEntry; ++number) {
        if (!Matches(part, number, folded, key.flags)) {
            return "the keys of " + shown() + " are not together at entry " + std::to_string(number);
        }
    }
    CIndexWordSearch search(index, text, static_cast<DWORD>(part.entries.size()), key.flags, folded.data(),
                            folded.size());
    DWORD found = 0;
    if (!search.FindFirstMatch(&found)) {
        return "not found: " + shown();
    }
    if (found != first) {
        return "found " + shown() + " at entry " + std::to_string(found) + ", not " + std::to_string(first);
    }
    return {};
}

// Checks one dictionary; returns what went wrong, or nothing. Counts the keys checked.
std::string CheckEveryKey(const DicInfo& info, std::size_t& checkedKeys, std::size_t& checkedTerms) {
    const LoadedPart part = LoadPart(info);
    if (part.entries.empty()) {
        return "no index entries in " + ToUtf8(info.indexPath);
    }
    // The order the binary search relies on, as far as the builder sorts (then by position).
    const auto* bytes = reinterpret_cast<const BYTE*>(part.text.data());
    for (std::size_t i = 1; i < part.entries.size(); ++i) {
        const std::size_t a = IndexEntryKeyPosition(part.entries[i - 1]);
        const std::size_t b = IndexEntryKeyPosition(part.entries[i]);
        const int order = CompareFoldedTexts(bytes + a, std::min(part.text.size() - a, kIndexOrderDepth), bytes + b,
                                             std::min(part.text.size() - b, kIndexOrderDepth));
        if (order > 0 || (order == 0 && a >= b)) {
            return "entries " + std::to_string(i - 1) + " and " + std::to_string(i) + " out of order";
        }
    }

    std::vector<KeyTerm> keys;
    keys.reserve(part.entries.size());
    for (DWORD number = 0; number < part.entries.size(); number += kKeySample) {
        keys.push_back(MakeKeyTerm(TermOf(part, number), number));
    }
    // In term order, so that the searches go through the files in order.
    std::sort(keys.begin(), keys.end(), [](const KeyTerm& a, const KeyTerm& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        if (a.term != b.term) {
            return a.term < b.term;
        }
        return a.flags != b.flags ? a.flags < b.flags : a.entryNumber < b.entryNumber;
    });
    auto sameTerm = [](const KeyTerm& a, const KeyTerm& b) { return a.term == b.term && a.flags == b.flags; };

    WordDicFile index = OpenWordDicFile(info.indexPath);
    WordDicFile text = OpenWordDicFile(info.textPath);
    if (!index || !text) {
        return "cannot open " + ToUtf8(info.indexPath);
    }
    for (std::size_t begin = 0; begin < keys.size();) {
        std::size_t end = begin + 1;
        while (end < keys.size() && sameTerm(keys[end], keys[begin])) {
            ++end;
        }
        const std::string problem = CheckTerm(part, index.get(), text.get(), keys[begin], keys[end - 1].entryNumber);
        if (!problem.empty()) {
            return problem;
        }
        checkedKeys += end - begin;
        ++checkedTerms;
        begin = end;
    }
    return {};
}

TEST_F(RealEdictTest, EveryIndexedKeyIsFoundByASearchForItself) {
    std::size_t keys = 0;
    std::size_t terms = 0;
    for (int i = 0; i < g_dicList.Count(); ++i) {
        std::size_t checked = 0;
        EXPECT_EQ(CheckEveryKey(g_dicList.At(i), checked, terms), "") << ToUtf8(g_dicList.At(i).indexPath);
        EXPECT_GT(checked, 0u);
        keys += checked;
    }
    RecordProperty("checked_keys", std::to_string(keys));
    RecordProperty("searched_terms", std::to_string(terms));
}

}  // namespace
