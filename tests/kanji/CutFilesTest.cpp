// Every kanji reader over its file cut short: each call fails cleanly or returns only what the
// whole file holds. Small files are cut at every length; data.bin at every length of its string
// area and around every record the tests read, and at a sample of the rest.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SearchFolders.h"
#include "kanji/CKanjiDicSearch.h"
#include "kanji/CKanjiInfo.h"
#include "kanji/CRadicalLkUp.h"
#include "kanji/CStrokeLkUp.h"
#include "kanji/format/KanjiDataLayout.h"
#include "kanji/format/KanjiFileBytes.h"
#include "kanji/format/RadicalCellTable.h"
#include "kanji/format/RadicalListLayout.h"
#include "kanji/format/StrokeListLayout.h"
#include "platform/system/System.h"
#include "tests/support/KanjiFixture.h"

using namespace kanjifile;

namespace {

using Bytes = std::vector<unsigned char>;

// Collects the results of each lookup on the whole file first, then replaces the file by prefixes
// of growing length and repeats the same lookup on each. The helpers open a new reader for every
// call, so a result comes from the file as the latest Cut left it. What is expected differs by
// file: record reads are predicted to the byte from the offsets, radical and stroke lists come
// back whole or empty, and searches must stay within a set found beforehand. The uncut results
// therefore have to be gathered before the first Cut.
constexpr std::size_t kSampleStride = 97;
// The offset just after the last record. Bytes from here on belong to the strings, so a file at
// least this long holds every record.
constexpr std::size_t kRecordsEnd = kKanjiFileHeaderSize + kKanjiRecordSize * kKanjiCount;

// The kanji numbers the tests read: every kanji of the fixture, and the first and last records.
std::vector<int> ProbedKanji() {
    // Duplicates do no harm: the numbers end up as keys of a map or as lengths in a set.
    std::vector<int> numbers = {1, kKanjiCount};
    for (std::size_t i = 0; i < kFixtureKanjidicCount; ++i) {
        const std::string line = kFixtureKanjidic[i];
        if (line[0] == '#')
            continue;
        // The code is the second field, four hex digits after the first space: a line starting 一
        // 306C gives 0x306C.
        const std::size_t code = line.find(' ') + 1;
        numbers.push_back(KanjiNumberOf(static_cast<wce::WORD>(std::stoi(line.substr(code, 4), nullptr, 16))));
    }
    return numbers;
}

// Sorted and without duplicates, which std::includes needs, and which shows up repeated results as
// a difference in size.
std::set<wce::DWORD> AsSet(const std::vector<wce::DWORD>& values) {
    return {values.begin(), values.end()};
}

// Gives each test a way to shorten a data file and one helper per kind of lookup. The helpers
// reduce a result to plain vectors, so results from the whole and the cut file compare with ==.
class CutFilesTest : public KanjiFilesTest {
protected:
    // A lookup in reading.bin or meaning.bin.
    struct Query {
        const char* index;
        std::string text;
        wce::BYTE flags;
    };
    static constexpr wce::BYTE meaningFlags = KDS_EXACT | KDS_FOLD_CASE | KDS_WORD_END;

    // Replaces a data file by its first length bytes, the way an installer replaces a file.
    void Cut(const char* name, const Bytes& whole, std::size_t length) const {
        const std::filesystem::path path = m_device.DataFolder() / name;
        // In the same folder as the target, so the rename stays within one file system and
        // replaces the old file in one step.
        const std::filesystem::path temporary = path.string() + ".cut";
        // The stream is a temporary object: it is flushed and closed at the end of this statement,
        // before the rename.
        std::ofstream(temporary, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(whole.data()), static_cast<std::streamsize>(length));
        std::filesystem::rename(temporary, path);
        wce::device::WaitForHostChanges();  // the layer reads the new file on the next open
    }

    // Every length of data.bin's string area, every length around the records probed, and a
    // sample of the rest.
    static std::vector<std::size_t> DataCutLengths(std::size_t size) {
        // A set, because the ranges below overlap; it also hands the lengths out in ascending
        // order.
        std::set<std::size_t> lengths;
        for (std::size_t length = 0; length < kRecordsEnd; length += kSampleStride)
            lengths.insert(length);
        // Starts one record before the strings, so the last record is cut at each of its bytes
        // too, and includes size itself, the uncut file.
        for (std::size_t length = kRecordsEnd - kKanjiRecordSize; length <= size; ++length)
            lengths.insert(length);
        for (int n : ProbedKanji()) {
            const std::size_t start = KanjiFileOffset(KanjiRecordPosition(n));
            // Runs from one byte before the record to one byte after its end, so both sides of
            // each boundary are tried: the record absent, partly there, just complete, and
            // followed by one more byte.
            for (std::size_t length = start - 1; length <= start + kKanjiRecordSize + 1; ++length)
                lengths.insert(length);
        }
        return {lengths.begin(), lengths.end()};
    }

    // Record positions found, in result order; false when the search failed.
    bool Search(const char* index, const std::string& query, wce::BYTE flags, std::vector<wce::DWORD>& found) const {
        CKanjiDicSearch search(DataPath(index).c_str(), DataPath("data.bin").c_str());
        // A copy, so the caller's query stays intact for the next length whatever Search does to
        // the text it is handed.
        std::string text = query;
        KanjiMatch results[kKanjiSearchCapacity];
        // Goes in as the capacity of results and comes back as the number of entries filled. It is
        // read after a failed search as well, so it must be valid then too.
        int count = kKanjiSearchCapacity;
        const bool succeeded = search.Search(text.data(), results, count, flags);
        found.clear();
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(results[i].kind, kKanjiMatchKind);
            EXPECT_EQ(results[i].zero, 0);
            found.push_back(results[i].recordPosition);
        }
        return succeeded;
    }

    // Non-zero kanji numbers of a radical lookup over the whole stroke range.
    static std::vector<int> ByRadicals(const std::vector<int>& radicals) {
        CRadicalLkUp lookup(u"radical.bin", u"data.bin", g_searchFolders);
        // The filler is not zero, so an entry that is counted but never written is kept by the
        // loop below as 0xEEEE, which is 61166 and far above the highest kanji number, 6355.
        std::vector<wce::WORD> kanji(kKanjiListCapacity, 0xEEEE);
        int count = kKanjiListCapacity;
        // The returned number of entries may include zeros, which stand for no kanji and are
        // skipped below; the order of the others is kept.
        const int entries = lookup.FindByRadicals(1, kMaxStrokeCount, radicals.data(),
                                                  static_cast<int>(radicals.size()), kanji.data(), count);
        std::vector<int> found;
        for (int i = 0; i < entries; ++i) {
            if (kanji[i] != 0)
                found.push_back(kanji[i]);
        }
        return found;
    }

    static std::vector<int> ByStrokes(int strokes) {
        CStrokeLkUp lookup(kStrokeFileName, g_searchFolders);
        std::vector<wce::WORD> kanji(kKanjiListCapacity);
        int count = kKanjiListCapacity;
        const int found = lookup.FindByStrokes(strokes, kanji.data(), count);
        // The count is reported twice, as the return value and through the parameter, and the two
        // must agree.
        EXPECT_EQ(found, count);
        return {kanji.begin(), kanji.begin() + found};
    }
};

// A copy of everything a reader exposes about its record, independent of the reader's buffers, so
// it outlives the next read. A default-constructed one equals a cleared reader.
struct RecordView {
    wce::WORD code = 0;
    wce::WORD wordA = 0;
    wce::WORD wordB = 0;
    int nanori = 0;
    wce::DWORD block = 0;
    std::vector<std::string> strings;  // every group in block order

    bool operator==(const RecordView&) const = default;
};

// Without strings the text pointers are not followed, as the reader was not asked to load the
// block. After a failed read the counts must be zero, so the loops add nothing and the view equals
// an empty one.
RecordView View(const CKanjiInfo& info, bool withStrings) {
    RecordView view{info.Code(), info.WordA(), info.WordB(), info.NanoriCount(), info.BlockPosition(), {}};
    if (!withStrings)
        return view;
    // The groups are listed in the order in which their strings follow each other in the block;
    // the offset arithmetic for cut blocks relies on that order.
    const struct {
        const char* first;
        int count;
    } groups[] = {{info.Meanings(), info.MeaningCount()},
                  {info.OnReadings(), info.OnCount()},
                  {info.KunReadings(), info.KunCount()},
                  {info.Nanori(), info.NanoriCount()}};
    for (const auto& group : groups) {
        const char* text = group.first;
        for (int i = 0; i < group.count; ++i, text = info.NextString(text))
            view.strings.emplace_back(text);
    }
    return view;
}

// Bytes of a record's strings with their terminators, as the whole file holds them.
std::size_t BlockLength(const RecordView& record) {
    std::size_t length = 0;
    for (const std::string& text : record.strings)
        length += text.size() + 1;
    return length;
}

}  // namespace

TEST_F(CutFilesTest, KanjiInfoReadsOnlyWhatACutDataFileHolds) {
    const Bytes whole = ReadDataFile("data.bin");
    std::map<int, RecordView> expected;
    {
        // Lives in its own scope, so this reader is gone before the first Cut replaces the file
        // under it.
        CKanjiInfo info(DataPath("data.bin").c_str());
        ASSERT_TRUE(info.Open());
        for (int n : ProbedKanji()) {
            ASSERT_TRUE(info.ReadByNumber(n, true)) << n;
            expected[n] = View(info, true);
        }
    }
    const RecordView cleared;
    for (std::size_t length : DataCutLengths(whole.size())) {
        SCOPED_TRACE("data.bin cut to " + std::to_string(length) + " bytes");
        Cut("data.bin", whole, length);
        CKanjiInfo info(DataPath("data.bin").c_str());
        // Opening succeeds at each length, even zero: a short file shows only when a record is
        // read.
        ASSERT_TRUE(info.Open());
        for (const auto& [n, record] : expected) {
            // A record is readable only when its last byte is in the file; a partly present one
            // counts as absent.
            const std::size_t recordEnd = KanjiFileOffset(KanjiRecordPosition(n)) + kKanjiRecordSize;
            const bool recordThere = length >= recordEnd;
            ASSERT_EQ(info.ReadByNumber(n, false), recordThere) << n;
            // A read without strings still yields the counts and the block position, so only the
            // strings are taken out of the expected view.
            RecordView noStrings = record;
            noStrings.strings.clear();
            ASSERT_EQ(View(info, false), recordThere ? noStrings : cleared) << n;

            const std::size_t blockStart = KanjiFileOffset(record.block);
            const bool read = info.ReadByNumber(n, true);
            // With strings, the block must have at least one byte in the file. A cut exactly at
            // its start makes the whole read fail, although the record itself is there.
            ASSERT_EQ(read, recordThere && length > blockStart) << n;
            if (!read) {
                ASSERT_EQ(View(info, true), cleared) << n;
                continue;
            }
            const RecordView got = View(info, true);
            // The number of strings comes from the counts in the record, so a cut in the block
            // shortens strings but does not remove them.
            ASSERT_EQ(got.strings.size(), record.strings.size()) << n;
            if (length >= blockStart + BlockLength(record)) {
                ASSERT_EQ(got, record) << n;
                continue;
            }
            // A cut block reads as its strings up to the cut, then empty ones.
            std::size_t at = blockStart;
            for (std::size_t i = 0; i < record.strings.size(); ++i) {
                const std::string& text = record.strings[i];
                // The first test keeps the unsigned subtraction from wrapping once a string starts
                // at or after the cut. For a string "day" at offset 100, a length of 102 keeps
                // "da" and a length of 100 keeps nothing.
                const std::size_t kept = at >= length ? 0 : std::min(text.size(), length - at);
                ASSERT_EQ(got.strings[i], text.substr(0, kept)) << n << " string " << i;
                // Advances by the uncut size and the terminator, since offsets in the file do not
                // depend on where the cut falls.
                at += text.size() + 1;
            }
        }
        for (const auto& [n, record] : expected) {
            const wce::WORD index = info.FindByCode(record.code);
            // A cut may hide a kanji from the lookup but must not make it return another kanji's
            // index. Once all records are there, it has to be found.
            ASSERT_TRUE(index == n - 1 || index == kKanjiNotFound) << n << ": " << index;
            if (length >= kRecordsEnd) {
                ASSERT_EQ(index, n - 1);
            }
        }
        // No record has this code, so a partial record must not be taken for it at any length.
        ASSERT_EQ(info.FindByCode(0x4F54), kKanjiNotFound);
    }
}

TEST_F(CutFilesTest, SearchesOverACutIndexFindOnlyWhatTheWholeIndexFinds) {
    const Query queries[] = {
        {"reading.bin", Euc("あ"), KDS_EXACT},       {"reading.bin", Euc("あ"), 0},
        {"reading.bin", Euc("あ・げる"), KDS_EXACT}, {"reading.bin", Euc("じょう あ"), KDS_EXACT},
        {"reading.bin", Euc("コウ"), KDS_EXACT},     {"reading.bin", Euc("き"), 0},
        {"meaning.bin", "go", meaningFlags},         {"meaning.bin", "go", KDS_FOLD_CASE},
        {"meaning.bin", "red flower", meaningFlags}, {"meaning.bin", "a", 0},
        {"meaning.bin", "tree", meaningFlags},
    };
    // Holds one result per query, in the order of queries, since the loops below use q as the
    // index into both.
    std::vector<std::vector<wce::DWORD>> full;
    for (const Query& query : queries) {
        std::vector<wce::DWORD> found;
        ASSERT_TRUE(Search(query.index, query.text, query.flags, found));
        full.push_back(found);
    }
    for (const char* index : {"reading.bin", "meaning.bin"}) {
        const Bytes whole = ReadDataFile(index);
        // The last length writes the whole file back, so the next index is tested with this one
        // complete again.
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            SCOPED_TRACE(std::string(index) + " cut to " + std::to_string(length) + " bytes");
            Cut(index, whole, length);
            for (std::size_t q = 0; q < std::size(queries); ++q) {
                // Only the queries on the index being cut can change their result.
                if (std::string(queries[q].index) != index)
                    continue;
                std::vector<wce::DWORD> found;
                // The search must report success even over an empty index: a short index means
                // fewer matches, not an error.
                ASSERT_TRUE(Search(index, queries[q].text, queries[q].flags, found)) << Utf8Of(queries[q].text);
                const std::set<wce::DWORD> distinct = AsSet(found);
                ASSERT_EQ(distinct.size(), found.size()) << Utf8Of(queries[q].text);
                const std::set<wce::DWORD> all = AsSet(full[q]);
                ASSERT_TRUE(std::includes(all.begin(), all.end(), distinct.begin(), distinct.end()))
                    << Utf8Of(queries[q].text);
                if (length == whole.size()) {
                    // Compares the vectors rather than the sets, so at full length the order of
                    // the results counts as well.
                    ASSERT_EQ(found, full[q]);
                }
            }
        }
    }
}

// A string cut by the end of the file reads as a shorter string, so an exact match may be found
// where the whole string only begins with the word: what is found must be found by the same
// search without the exact flag over the whole file.
TEST_F(CutFilesTest, SearchesOverACutDataFileFindOnlyWhatTheWholeFileHolds) {
    const Query queries[] = {
        {"reading.bin", Euc("あ"), KDS_EXACT},        {"reading.bin", Euc("あ・げる"), KDS_EXACT},
        {"reading.bin", Euc("じょう あ"), KDS_EXACT}, {"reading.bin", Euc("こう"), 0},
        {"meaning.bin", "go", meaningFlags},          {"meaning.bin", "red", meaningFlags},
        {"meaning.bin", "red flower", KDS_FOLD_CASE},
    };
    // These sets are the upper bound for the cut file. With "going" cut after two bytes, an exact
    // search for "go" finds a record that only the search without the exact flag finds in the
    // whole file.
    std::vector<std::set<wce::DWORD>> prefixMatches;
    for (const Query& query : queries) {
        std::vector<wce::DWORD> found;
        // Only the exact flag is cleared; case folding and the word end rule stay as in the query
        // itself.
        ASSERT_TRUE(Search(query.index, query.text, query.flags & ~KDS_EXACT, found));
        prefixMatches.push_back(AsSet(found));
    }
    const Bytes whole = ReadDataFile("data.bin");
    for (std::size_t length : DataCutLengths(whole.size())) {
        SCOPED_TRACE("data.bin cut to " + std::to_string(length) + " bytes");
        Cut("data.bin", whole, length);
        for (std::size_t q = 0; q < std::size(queries); ++q) {
            std::vector<wce::DWORD> found;
            ASSERT_TRUE(Search(queries[q].index, queries[q].text, queries[q].flags, found)) << Utf8Of(queries[q].text);
            const std::set<wce::DWORD> distinct = AsSet(found);
            ASSERT_EQ(distinct.size(), found.size());
            ASSERT_TRUE(
                std::includes(prefixMatches[q].begin(), prefixMatches[q].end(), distinct.begin(), distinct.end()))
                << Utf8Of(queries[q].text);
        }
    }
}

TEST_F(CutFilesTest, RadicalLookupOverACutFileGivesItsWholeListOrNothing) {
    const Bytes whole = ReadDataFile("radical.bin");
    // Turns a code into its radical number. The callers compute file offsets from the result, so
    // the codes they ask for must be in the table.
    auto radical = [](wce::WORD code) {
        for (const RadicalCell& cell : RadicalCells()) {
            if (cell.code == code)
                return static_cast<int>(cell.radical);
        }
        return -1;
    };
    const std::vector<std::vector<int>> queries = {{radical(0x387D)},
                                                   {radical(0x4C5A)},
                                                   {radical(0x387D), radical(0x4C5A)},
                                                   {radical(0x306C)},
                                                   {radical(0x4C5A), radical(0x467C)},
                                                   {kRadicalCount - 1}};
    // The bytes a query needs: every entry it reads and every non-empty list.
    auto needed = [&](const std::vector<int>& radicals) {
        std::size_t end = 0;
        for (int r : radicals) {
            const std::size_t entry = kKanjiFileHeaderSize + kRadicalEntrySize * r;
            end = std::max(end, entry + kRadicalEntrySize);
            const int count = GetU16BigEndian(whole.data() + entry + kRadicalEntryCountOffset);
            const std::size_t list = KanjiFileOffset(GetU24(whole.data() + entry + kRadicalEntryListOffset));
            // An empty list takes no bytes beyond its entry, so its offset is left out.
            if (count > 0)
                end = std::max(end, list + kRadicalListItemSize * count);
        }
        return end;
    };
    std::vector<std::vector<int>> full;
    for (const std::vector<int>& radicals : queries)
        full.push_back(ByRadicals(radicals));
    // An empty result here would make the combined query pass at each length without testing
    // anything.
    EXPECT_FALSE(full[2].empty());
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE("radical.bin cut to " + std::to_string(length) + " bytes");
        Cut("radical.bin", whole, length);
        for (std::size_t q = 0; q < queries.size(); ++q) {
            // One byte short of the need must give an empty result, not the kanji read so far.
            ASSERT_EQ(ByRadicals(queries[q]), length >= needed(queries[q]) ? full[q] : std::vector<int>{}) << q;
        }
    }
}

TEST_F(CutFilesTest, RadicalLookupOverACutDataFileDropsTheKanjiItCannotRead) {
    const Bytes whole = ReadDataFile("data.bin");
    // The lambda is called at once, and the braces make its result the only element of the list.
    const std::vector<int> tree = {[] {
        for (const RadicalCell& cell : RadicalCells()) {
            if (cell.code == 0x4C5A)
                return static_cast<int>(cell.radical);
        }
        return -1;
    }()};
    const std::vector<int> full = ByRadicals(tree);
    // Pins the size of the list, since the loop below would accept an empty one without comparing
    // a single kanji.
    ASSERT_EQ(full.size(), 7u);
    for (std::size_t length : DataCutLengths(whole.size())) {
        SCOPED_TRACE("data.bin cut to " + std::to_string(length) + " bytes");
        Cut("data.bin", whole, length);
        std::vector<int> expected;
        for (int n : full) {
            // radical.bin stays whole here, so the list itself is complete and a kanji drops out
            // only when its own record is incomplete. The others keep their order.
            if (length >= KanjiFileOffset(KanjiRecordPosition(n)) + kKanjiRecordSize)
                expected.push_back(n);
        }
        ASSERT_EQ(ByRadicals(tree), expected);
    }
}

TEST_F(CutFilesTest, StrokeLookupOverACutFileGivesItsWholeListOrNothing) {
    // The first entry's upper bits hold the position of its list, counted from the end of the
    // header, where the entries start. Divided by the entry size this gives the number of entries.
    const Bytes whole = ReadDataFile("stroke.bin");
    // The entries end where the first list begins.
    const int counts =
        static_cast<int>((GetU32(whole.data() + kKanjiFileHeaderSize) >> kStrokeEntryListShift) / kStrokeEntrySize);
    ASSERT_GE(counts, 12);
    // Indexed by stroke count, so slot 0 stays unused. The last slot is for counts + 1, one stroke
    // count beyond the entries.
    std::vector<std::vector<int>> full(counts + 2);
    std::vector<std::size_t> needed(counts + 2, 0);
    for (int s = 1; s <= counts + 1; ++s) {
        full[s] = ByStrokes(s);
        const std::size_t entry = kKanjiFileHeaderSize + kStrokeEntrySize * (s - 1);
        needed[s] = entry + kStrokeEntrySize;
        // No entry can be read from whole here. The need remains larger than each length tried, so
        // the lookup is expected to be empty throughout.
        if (needed[s] > whole.size())
            continue;
        const std::uint32_t value = GetU32(whole.data() + entry);
        // One value packs both parts: the number of kanji in the low bits and the list position
        // above them.
        const std::size_t count = value & kStrokeEntryCountMask;
        if (count > 0) {
            needed[s] =
                std::max(needed[s], KanjiFileOffset(value >> kStrokeEntryListShift) + kStrokeListItemSize * count);
        }
    }
    // Fixes one list of known size, so the comparisons below cannot all be between empty lists.
    EXPECT_EQ(full[4].size(), 2u);
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE("stroke.bin cut to " + std::to_string(length) + " bytes");
        Cut("stroke.bin", whole, length);
        for (int s = 1; s <= counts + 1; ++s) {
            ASSERT_EQ(ByStrokes(s), length >= needed[s] ? full[s] : std::vector<int>{}) << s << " strokes";
        }
    }
}
