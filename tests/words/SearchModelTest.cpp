// The search engine against a simple model: a linear pass over the same index and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/WordsTestSupport.h"
#include "words/CEdictSearch.h"
#include "words/KeyText.h"
#include "words/format/WordDicFormat.h"

using namespace wce;
using namespace wordfile;

namespace {

// Checks that the indexed search agrees, in content and in order, with a plain scan of the same
// files. SyntheticEdict draws lines from small word lists in which prefixes, case and kana
// variants collide often, and BuildDictionary turns them into the text and index that both sides
// read. SearchModel holds the two files in memory: Lines picks the rarest word with RunLength,
// gathers hits with WordHits, then orders, filters and cuts them. The test puts each of the
// Queries to the model and to a new CEdictSearch and compares line starts one by one.
const char* const kEnglishWords[] = {"water", "Water", "waters", "wa", "hot", "cold", "tea",  "Tea-room",
                                     "to",    "top",   "a",      "an", "and", "x",    "book", "bookcase"};
const char* const kKana[] = {"みず", "ミズ", "みずうみ", "ほん", "ホン", "ほんとう", "ゆ", "ユー", "か", "がっこう"};
const char* const kKanji[] = {"水", "本", "湯", "学", "校", "冷"};

std::string Pick(std::mt19937& random, const char* const* words, std::size_t count) {
    return words[random() % count];
}

// Entry lines of random words, deterministic.
std::string SyntheticEdict(int lines) {
    // The standard fixes the numbers mt19937 yields for a seed, and plain remainders avoid the
    // library's distributions, whose results may differ between implementations, so a failing
    // query can be repeated anywhere.
    std::mt19937 random(20240607);
    std::string edict;
    for (int i = 0; i < lines; ++i) {
        std::string headword;
        for (unsigned n = 1 + random() % 3; n > 0; --n) {
            headword += random() % 2 ? Pick(random, kKanji, std::size(kKanji)) : Pick(random, kKana, std::size(kKana));
        }
        std::string line = headword + " [" + Pick(random, kKana, std::size(kKana)) + "] /";
        for (unsigned g = 1 + random() % 3; g > 0; --g) {
            line += random() % 3 == 0 ? "(n) " : "";
            for (unsigned w = 1 + random() % 3; w > 0; --w) {
                line += Pick(random, kEnglishWords, std::size(kEnglishWords));
                line += w > 1 ? " " : "";
            }
            line += "/";
        }
        line += random() % 4 == 0 ? "(P)/" : "";
        edict += line + "\n";
    }
    return edict;
}

struct Hit {
    BYTE priority;
    DWORD lineStart;
};

class SearchModel {
public:
    SearchModel(const std::filesystem::path& text, const std::filesystem::path& index) {
        std::ifstream textFile(text, std::ios::binary);
        m_text.assign(std::istreambuf_iterator<char>(textFile), std::istreambuf_iterator<char>());
        std::ifstream indexFile(index, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(indexFile), {});
        for (std::size_t at = kIndexEntriesOffset; at + kIndexEntrySize <= bytes.size(); at += kIndexEntrySize) {
            m_entries.push_back(ReadLittleEndian32(reinterpret_cast<const BYTE*>(bytes.data() + at)));
        }
    }

    // Every entry, in index order, whose key text begins with the word as the flags fold both.
    std::vector<Hit> WordHits(std::string word, BYTE flags) const {
        FoldKeyText(word.data(), word.size(), flags & (SF_FOLD_CASE | SF_FOLD_KANA));
        std::vector<Hit> hits;
        for (DWORD entry : m_entries) {
            const std::size_t at = KeyFileOffset(entry);
            // Near the end of the text substr gives fewer bytes than the word has, so such a key
            // compares unequal and needs no check of its own.
            std::string key = m_text.substr(at, word.size());
            FoldKeyText(key.data(), key.size(), flags & (SF_FOLD_CASE | SF_FOLD_KANA));
            if (key != word || ((flags & SF_START_ONLY) != 0 && !IndexEntryIsStart(entry))) {
                continue;
            }
            const std::size_t after = at + word.size();
            // The byte after the match decides exactness: for wa in water it is t, for wa at the
            // end of a gloss it is the slash. A match that reaches the end of the text has no such
            // byte and counts as exact.
            if ((flags & SF_EXACT) != 0 && after < m_text.size() &&
                !IsExactDelimiter(static_cast<BYTE>(m_text[after]))) {
                continue;
            }
            // Looking back starts one byte before the key, so a key at the head of its line finds
            // the feed that closes the line before. The text file begins with a tag, which keeps
            // at - 1 from wrapping below zero. With no feed, the line starts at offset 0, tag
            // included.
            const std::size_t feed = m_text.rfind('\n', at - 1);
            hits.push_back(
                Hit{IndexEntryPriority(entry), feed == std::string::npos ? 0 : static_cast<DWORD>(feed + 1)});
        }
        return hits;
    }

    // The number of entries whose key text begins with the word, both folded as the index is sorted.
    std::size_t RunLength(std::string word) const {
        // Folds by kIndexOrderFolding whatever the query's flags are, so Water and water get the
        // same length here even when a search tells them apart.
        FoldKeyText(word.data(), word.size(), kIndexOrderFolding);
        return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](DWORD entry) {
            std::string key = m_text.substr(KeyFileOffset(entry), word.size());
            FoldKeyText(key.data(), key.size(), kIndexOrderFolding);
            return key == word;
        }));
    }

    // The lines a term finds, in result order: the lines of the word with the fewest index
    // entries, by the priority of their best entry (index order among equals), that every other
    // word has a hit on; the first capacity of them.
    std::vector<Hit> Lines(const std::vector<std::string>& words, BYTE flags, int capacity) const {
        std::size_t first = 0;
        for (std::size_t w = 1; w < words.size(); ++w) {
            // Strictly fewer, so on a tie the earlier word stays first. The choice shows in the
            // result, as the priorities that order the lines come from this word's entries alone.
            first = RunLength(words[w]) < RunLength(words[first]) ? w : first;
        }
        std::vector<Hit> hits = WordHits(words[first], flags);
        std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.priority > b.priority; });
        std::vector<Hit> lines;
        std::set<DWORD> seen;
        for (const Hit& hit : hits) {
            // Taken after the sort, the first hit of a line is its best one: a line hit at 200 and
            // at 90 keeps the place of the 200, and the later hit is dropped.
            if (seen.insert(hit.lineStart).second) {
                lines.push_back(hit);
            }
        }
        for (std::size_t w = 0; w < words.size(); ++w) {
            if (w == first) {
                continue;
            }
            std::set<DWORD> other;
            for (const Hit& hit : WordHits(words[w], flags)) {
                other.insert(hit.lineStart);
            }
            std::erase_if(lines, [&](const Hit& line) { return other.count(line.lineStart) == 0; });
        }
        // The cut comes last: with a capacity of 5, cutting before the other words are checked
        // could throw away a sixth line although one of the first five is about to be removed.
        if (lines.size() > static_cast<std::size_t>(capacity)) {
            lines.resize(static_cast<std::size_t>(capacity));
        }
        return lines;
    }

private:
    std::string m_text;
    std::vector<DWORD> m_entries;
};

struct Query {
    std::vector<std::string> words;  // UTF-8
    BYTE flags;
    int capacity;
};

std::vector<Query> Queries() {
    std::vector<Query> queries;
    for (const char* word : kEnglishWords) {
        for (BYTE flags : {BYTE{SF_FOLD_CASE}, BYTE{SF_FOLD_CASE | SF_EXACT}}) {
            queries.push_back(Query{{word}, flags, 300});
            queries.push_back(Query{{word}, flags, 7});
        }
    }
    for (const char* word : kKana) {
        for (BYTE flags : {BYTE{SF_FOLD_KANA}, BYTE{SF_FOLD_KANA | SF_EXACT | SF_START_ONLY}}) {
            queries.push_back(Query{{word}, flags, 300});
        }
    }
    for (const char* word : kKanji) {
        for (BYTE flags : {BYTE{0}, BYTE{SF_START_ONLY}, BYTE{SF_START_ONLY | SF_EXACT}}) {
            queries.push_back(Query{{word}, flags, 300});
        }
    }
    // In byte order 0 comes before the letters, ~ after them but before the EUC-JP bytes, zzz
    // after the English words, and waterz just past water and waters, so the lookups miss at
    // different places.
    for (const char* absent : {"zzz", "0", "~", "waterz"}) {
        queries.push_back(Query{{absent}, SF_FOLD_CASE, 300});
    }
    // Flags that fold less than the index is sorted by: capitals for the Japanese and the compound
    // search, kana for the compound search.
    for (const char* word : {"water", "Water", "tea", "Tea-room", "TEA"}) {
        for (BYTE flags : {BYTE{0}, BYTE{SF_FOLD_KANA}, BYTE{SF_FOLD_KANA | SF_EXACT | SF_START_ONLY}}) {
            queries.push_back(Query{{word}, flags, 300});
        }
    }
    for (const char* word : kKana) {
        for (BYTE flags : {BYTE{0}, BYTE{SF_START_ONLY | SF_EXACT}}) {
            queries.push_back(Query{{word}, flags, 300});
        }
    }
    queries.push_back(Query{{"hot", "water"}, SF_FOLD_CASE, 300});
    queries.push_back(Query{{"hot", "water"}, SF_FOLD_CASE, 5});
    queries.push_back(Query{{"to", "a"}, SF_FOLD_CASE | SF_EXACT, 300});
    queries.push_back(Query{{"a", "to", "water"}, SF_FOLD_CASE | SF_EXACT, 12});
    queries.push_back(Query{{"Water", "hot"}, SF_FOLD_KANA, 300});
    // Few lines have all three: the hits of the first word are looked at in several batches.
    queries.push_back(Query{{"tea", "book", "a"}, SF_FOLD_CASE | SF_EXACT, 20});
    queries.push_back(Query{{"tea", "book", "a"}, SF_FOLD_CASE, 40});
    queries.push_back(Query{{"tea", "book", "a"}, SF_FOLD_CASE | SF_EXACT, 300});
    queries.push_back(Query{{"みず", "ほん"}, SF_FOLD_KANA, 300});
    return queries;
}

TEST(SearchModel, SearchesFindWhatALinearPassFinds) {
    WordsDevice device;
    const DicPaths paths = BuildDictionary(device, "synthetic", SyntheticEdict(3000));
    const SearchModel model(device.HostPath(paths.text), device.HostPath(paths.index));
    for (const Query& query : Queries()) {
        std::vector<std::string> words;
        std::string term;
        for (const std::string& word : query.words) {
            // Both sides need EUC-JP, since the model compares the words with the raw bytes of the
            // text. The model takes them apart, the search takes them joined by single spaces.
            words.push_back(ToEuc(word));
            term += (term.empty() ? "" : " ") + words.back();
        }
        const std::vector<Hit> expected = model.Lines(words, query.flags, query.capacity);

        CEdictSearch search(paths.index.c_str(), paths.text.c_str());
        std::vector<WordResult> results(static_cast<std::size_t>(query.capacity));
        int count = query.capacity;
        // Finding nothing is a success with a count of zero, as the absent words show.
        ASSERT_TRUE(search.Search(term.data(), results.data(), &count, query.flags));

        const std::string what = term + " flags " + std::to_string(query.flags);
        // Has to stop the test on a mismatch, since the loop below uses count to index expected.
        ASSERT_EQ(static_cast<std::size_t>(count), expected.size()) << what;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(results[static_cast<std::size_t>(i)].lineStart, expected[static_cast<std::size_t>(i)].lineStart)
                << what << ": result " << i;
        }
    }
}

}  // namespace
