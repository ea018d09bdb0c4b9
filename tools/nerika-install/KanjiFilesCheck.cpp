/*
 * Checks the kanji files and reports the damage, one line for each kind of failure in a file.
 * CheckKanjiFiles reads the files into memory one by one and hands each to the check for its
 * layout. data.bin comes first, because the index checks follow entries into its records and
 * strings; when its record table is cut short, they fall back to tests that need the index alone.
 * The checks compare the size of a table with the file before they walk it, and the helpers that
 * read raw bytes rely on that.
 */
#include "tools/nerika-install/KanjiFilesCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/DataFiles.h"
#include "core/Settings.h"
#include "kanji/format/BushuLayout.h"
#include "kanji/format/JisKanji.h"
#include "kanji/format/KanjiDataLayout.h"
#include "kanji/format/KanjiFileBytes.h"
#include "kanji/format/KanjiIndexLayout.h"
#include "kanji/format/RadicalCellTable.h"
#include "kanji/format/RadicalListLayout.h"
#include "kanji/format/StrokeListLayout.h"
#include "platform/Windows.h"
#include "tools/nerika-install/CheckReport.h"
#include "tools/nerika-install/DeviceFile.h"
#include "tools/nerika-install/FailureTally.h"

using namespace kanjifile;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kRecordsEnd = KanjiFileOffset(kKanjiRecordSize * kKanjiCount);
// The bits of a 24-bit target that neither the position nor the kind uses; CheckIndex expects them
// to be zero.
constexpr std::uint32_t kIndexTargetZeroBits =
    ~(kIndexTargetPositionMask | kIndexTargetKindMask << kIndexTargetKindShift) & 0xFFFFFF;

struct KanjiFile {
    std::u16string path;
    std::string name;  // for messages about other files
    Bytes bytes;
    bool read = false;
};

// True only when the file was read. An optional file may be absent without a report, but one that
// cannot be read is reported either way.
bool ReadKanjiFile(DataFileKind kind, KanjiFile& file, bool required, CheckReport& report) {
    wce::WCHAR path[wce::MAX_PATH];
    if (!GetDataFilePath(kind, path, wce::MAX_PATH))
        return false;
    file.path = path;
    file.name = wce::ToUtf8(DeviceFileName(file.path).c_str());
    switch (ReadDeviceFile(file.path, file.bytes)) {
        case DeviceFileRead::Done:
            file.read = true;
            return true;
        case DeviceFileRead::Missing:
            if (required)
                report.Problem(file.path, "missing");
            return false;
        case DeviceFileRead::Unreadable:
            break;
    }
    report.Problem(file.path, "cannot be read");
    return false;
}

// needed is an offset in the file, header included. Callers test it before they form pointers into
// bytes, since Record and RecordCode check no bounds.
bool HasRoom(const KanjiFile& file, std::size_t needed, const std::string& forWhat, CheckReport& report) {
    if (file.bytes.size() >= needed)
        return true;
    report.Problem(file.path, GroupedNumber(file.bytes.size()) + " bytes, too short for " + forWhat + " (" +
                                  GroupedNumber(needed) + " bytes)");
    return false;
}

// index counts from 0 and must be below kKanjiCount; the file must reach kRecordsEnd.
const std::uint8_t* Record(const Bytes& data, int index) {
    return data.data() + KanjiFileOffset(kKanjiRecordSize * static_cast<std::uint32_t>(index));
}

std::uint16_t RecordCode(const Bytes& data, int index) {
    return GetU16BigEndian(Record(data, index) + kKanjiRecordCodeOffset);
}

// Turns the stored position, which leaves out the header, into a file offset. In a damaged file it
// can lie past the end, so compare it with the size before reading there.
std::size_t BlockOffset(const Bytes& data, int index) {
    return KanjiFileOffset(GetU24(Record(data, index) + kKanjiRecordBlockOffset));
}

// Adds up three counts kept as bit fields in two words and a fourth kept as a whole byte: 3, 2, 2
// and 1 make 8 strings.
int StringCount(const std::uint8_t* record) {
    const unsigned wordA = GetU16(record + kKanjiRecordWordAOffset);
    const unsigned wordB = GetU16(record + kKanjiRecordWordBOffset);
    return static_cast<int>((wordB & kWordBMeaningCountMask) + ((wordA >> kWordAOnCountShift) & kWordAOnCountMask) +
                            ((wordB >> kWordBKunCountShift) & kWordBKunCountMask) + record[kKanjiRecordNanoriOffset]);
}

std::string DescribeRecord(const Bytes& data, int index) {
    return "record " + GroupedNumber(static_cast<unsigned>(index + 1)) + ", code " + Hex16(RecordCode(data, index));
}

// The record's strings all end inside its block: inside the file and the 512 bytes a read takes.
bool BlockIsWhole(const Bytes& data, int index) {
    const std::size_t start = BlockOffset(data, index);
    if (start >= data.size())
        return false;
    // In a file of 1,000 bytes a block at 900 is searched up to 1,000, not 1,412; a block at 100
    // is searched up to 612.
    const std::size_t end = std::min(data.size(), start + kMaxStringBlockSize);
    // Each string ends with a zero byte, so there must be at least as many zeros as strings. More
    // are accepted, because the 512 bytes may reach past the block into what follows.
    const auto ends = std::count(data.begin() + static_cast<long>(start), data.begin() + static_cast<long>(end), 0);
    return ends >= StringCount(Record(data, index));
}

// data.bin: true when its records can be used to check the index files.
bool CheckData(const KanjiFile& data, CheckReport& report) {
    // Only this failure gives false. Faults in single records are reported but leave the table
    // readable, which is what CheckIndex depends on.
    if (!HasRoom(data, kRecordsEnd, GroupedNumber(kKanjiCount) + " records", report))
        return false;
    FailureTally unordered;
    FailureTally notKanji;
    FailureTally blocks;
    for (int i = 0; i < kKanjiCount; ++i) {
        // Equal codes count as out of order too; the first record has nothing before it to compare
        // with.
        if (i > 0 && RecordCode(data.bytes, i) <= RecordCode(data.bytes, i - 1)) {
            unordered.Add(DescribeRecord(data.bytes, i) + " after " + Hex16(RecordCode(data.bytes, i - 1)));
        }
        if (!IsJisKanjiCode(RecordCode(data.bytes, i)))
            notKanji.Add(DescribeRecord(data.bytes, i));
        if (!BlockIsWhole(data.bytes, i)) {
            blocks.Add(DescribeRecord(data.bytes, i) + ", block at position " +
                       GroupedNumber(BlockOffset(data.bytes, i) - kKanjiFileHeaderSize));
        }
    }
    const std::size_t total = kKanjiCount;
    if (unordered.Count() > 0) {
        report.Problem(data.path, unordered.Describe(total, "records do not ascend by code") +
                                      ": finding a kanji by its code fails");
    }
    if (notKanji.Count() > 0)
        report.Problem(data.path, notKanji.Describe(total, "records hold no JIS X 0208 kanji"));
    if (blocks.Count() > 0) {
        report.Problem(data.path, blocks.Describe(total,
                                                  "records have strings that run past the end of the file "
                                                  "or past their 512-byte block"));
    }
    return true;
}

// reading.bin or meaning.bin; data is null when data.bin cannot be used. Returns the entry count.
std::size_t CheckIndex(const KanjiFile& index, const KanjiFile* data, CheckReport& report) {
    if (!HasRoom(index, kKanjiFileHeaderSize, "its header", report))
        return 0;
    // A file of 21 bytes has 19 after the header: three entries and 4 spare bytes. The spare bytes
    // are reported, and the whole entries are still checked.
    const std::size_t size = index.bytes.size() - kKanjiFileHeaderSize;
    if (size % kIndexEntrySize != 0) {
        report.Problem(index.path, "size " + GroupedNumber(index.bytes.size()) +
                                       " is not 2 + 5n: the last entry has only " +
                                       std::to_string(size % kIndexEntrySize) + " of its 5 bytes");
    }
    const std::size_t count = size / kIndexEntrySize;
    if (count == 0) {
        report.Problem(index.path, "holds no entries: every search in it finds nothing");
        return 0;
    }
    FailureTally records;
    FailureTally targets;
    FailureTally outsideBlock;
    // An entry lands in at most one tally: a wrong record position ends its checks, then a bad
    // target, and only then is the block compared.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = index.bytes.data() + kKanjiFileHeaderSize + kIndexEntrySize * i;
        const std::uint32_t record = GetU16(entry + kIndexEntryRecordOffset);
        const std::uint32_t target = GetU24(entry + kIndexEntryTargetOffset);
        const std::size_t offset = KanjiFileOffset(target & kIndexTargetPositionMask);
        const std::string where = "entry " + GroupedNumber(i) + ", record position " + GroupedNumber(record) +
                                  ", target " + GroupedNumber(target & kIndexTargetPositionMask);
        // record is a byte position in the record table, so it must be a multiple of the record
        // size and lie before the table's end. The division below, which gives the record's index,
        // depends on this.
        if (record % kKanjiRecordSize != 0 || record >= kKanjiRecordSize * kKanjiCount) {
            records.Add(where);
            continue;
        }
        // Without a usable data.bin the unused bits are the only part of the target that can be
        // tested.
        if ((target & kIndexTargetZeroBits) != 0 || data == nullptr) {
            if ((target & kIndexTargetZeroBits) != 0)
                targets.Add(where);
            continue;
        }
        const Bytes& bytes = data->bytes;
        // The size test comes first, so that the length given to memchr cannot wrap. A zero byte
        // must follow before the end of the file, or the string would have no end.
        if (offset >= bytes.size() || std::memchr(bytes.data() + offset, 0, bytes.size() - offset) == nullptr) {
            targets.Add(where);
            continue;
        }
        const std::size_t block = BlockOffset(bytes, static_cast<int>(record / kKanjiRecordSize));
        // For a block at 10,000 the offsets 10,000 to 10,511 pass.
        if (offset < block || offset >= block + kMaxStringBlockSize)
            outsideBlock.Add(where);
    }
    const std::string dataName = data ? data->name : "data.bin";
    if (records.Count() > 0) {
        report.Problem(index.path, records.Describe(count, "entries name no record of " + dataName));
    }
    if (targets.Count() > 0) {
        report.Problem(index.path, targets.Describe(count, "entries point outside the strings of " + dataName));
    }
    if (outsideBlock.Count() > 0) {
        report.Problem(index.path, outsideBlock.Describe(count, "entries point outside their kanji's string block"));
    }
    return count;
}

// A list of count kanji numbers at a stored position: inside the file, every number a kanji.
void CheckList(const KanjiFile& file, std::uint32_t position, std::size_t count, const std::string& where,
               FailureTally& outside, FailureTally& numbers) {
    const std::size_t offset = KanjiFileOffset(position);
    // An empty list passes whatever its position says, since there is nothing to read.
    if (count == 0)
        return;
    // Testing offset first keeps the subtraction from wrapping. With 100 bytes, offset 90 and six
    // 2-byte items, 10 bytes are left for 12, so the list is outside.
    if (offset > file.bytes.size() || file.bytes.size() - offset < count * kRadicalListItemSize) {
        outside.Add(where);
        return;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const unsigned number = GetU16(file.bytes.data() + offset + kRadicalListItemSize * k);
        // Kanji numbers start at 1, so 0 is refused and kKanjiCount itself is allowed.
        if (number < 1 || number > static_cast<unsigned>(kKanjiCount)) {
            numbers.Add(where + ", kanji number " + std::to_string(number));
            // One bad number is enough: the tally counts lists, not numbers, to match the total
            // its caller prints.
            return;
        }
    }
}

void CheckRadicals(const KanjiFile& radicals, CheckReport& report) {
    if (!HasRoom(radicals, KanjiFileOffset(kRadicalEntrySize * kRadicalCount),
                 std::to_string(kRadicalCount) + " radical entries", report)) {
        return;
    }
    FailureTally outside;
    FailureTally numbers;
    for (int r = 0; r < kRadicalCount; ++r) {
        const std::uint8_t* entry = radicals.bytes.data() + KanjiFileOffset(kRadicalEntrySize * r);
        const std::size_t count = GetU16BigEndian(entry + kRadicalEntryCountOffset);
        const std::uint32_t position = GetU24(entry + kRadicalEntryListOffset);
        CheckList(radicals, position, count,
                  "radical " + std::to_string(r) + ", " + std::to_string(count) + " kanji at position " +
                      GroupedNumber(position),
                  outside, numbers);
    }
    if (outside.Count() > 0) {
        report.Problem(radicals.path, outside.Describe(kRadicalCount, "radical lists run past the end of the file"));
    }
    if (numbers.Count() > 0) {
        report.Problem(radicals.path, numbers.Describe(kRadicalCount, "radical lists hold a number that is no kanji"));
    }
}

// The entries end where the lowest list begins; the file does not say how many there are.
std::size_t StrokeEntryCount(const Bytes& bytes) {
    // Positions leave out the header, so it is taken off here too. The caller has made sure that
    // one entry fits.
    std::size_t listStart = bytes.size() - kKanjiFileHeaderSize;
    std::size_t count = 0;
    // With 4-byte entries and 200 bytes after the header, a first entry pointing at 12 lowers
    // listStart to 12. If the second and third point no lower they still fit, but a fourth would
    // need 16, so the count is 3. listStart only shrinks, which also keeps GetU32 inside the file.
    while (kStrokeEntrySize * (count + 1) <= listStart) {
        const std::uint32_t value = GetU32(bytes.data() + KanjiFileOffset(kStrokeEntrySize * count));
        listStart = std::min<std::size_t>(listStart, value >> kStrokeEntryListShift);
        ++count;
    }
    return count;
}

std::size_t CheckStrokes(const KanjiFile& strokes, CheckReport& report) {
    if (!HasRoom(strokes, KanjiFileOffset(kStrokeEntrySize), "one stroke-count entry", report))
        return 0;
    const std::size_t count = StrokeEntryCount(strokes.bytes);
    FailureTally outside;
    FailureTally numbers;
    for (std::size_t s = 1; s <= count; ++s) {
        // The entry for s strokes is number s - 1. One 32-bit value holds the list position in its
        // upper bits and the number of kanji in its lower ones.
        const std::uint32_t value = GetU32(strokes.bytes.data() + KanjiFileOffset(kStrokeEntrySize * (s - 1)));
        const std::uint32_t position = value >> kStrokeEntryListShift;
        const std::size_t listed = value & kStrokeEntryCountMask;
        CheckList(
            strokes, position, listed,
            std::to_string(s) + " strokes, " + std::to_string(listed) + " kanji at position " + GroupedNumber(position),
            outside, numbers);
    }
    if (outside.Count() > 0) {
        report.Problem(strokes.path, outside.Describe(count, "stroke-count lists run past the end of the file"));
    }
    if (numbers.Count() > 0) {
        report.Problem(strokes.path, numbers.Describe(count, "stroke-count lists hold a number that is no kanji"));
    }
    return count;
}

void CheckBushu(const KanjiFile& bushu, CheckReport& report) {
    const std::size_t expected = KanjiFileOffset(kBushuEntrySize * kKanjiCount);
    // The loop below reads one entry for each kanji and relies on this size; with any other the
    // numbers are not looked at.
    if (bushu.bytes.size() != expected) {
        report.Problem(bushu.path, GroupedNumber(bushu.bytes.size()) + " bytes, not " + GroupedNumber(expected) +
                                       " (one byte per kanji)");
        return;
    }
    FailureTally numbers;
    for (int i = 0; i < kKanjiCount; ++i) {
        const int number = bushu.bytes[KanjiFileOffset(kBushuEntrySize * i)];
        // Only the upper bound is tested: 0 to 214 pass, 215 is counted.
        if (number > kMaxBushuNumber)
            numbers.Add("kanji " + std::to_string(i + 1) + ", " + std::to_string(number));
    }
    if (numbers.Count() > 0)
        report.Problem(bushu.path, numbers.Describe(kKanjiCount, "numbers are above 214"));
}

}  // namespace

void CheckKanjiFiles(CheckReport& report) {
    wce::WCHAR folder[wce::MAX_PATH];
    // The folder name is not used again: this only finds out whether there is one, and ends the
    // check with a single report and no summary.
    if (!GetDataFolder(folder, wce::MAX_PATH)) {
        report.Problem("registry", "no data folder (value \"path\" of " + wce::ToUtf8(kSettingsKey) +
                                       "): the kanji files cannot be found");
        return;
    }
    KanjiFile data;
    KanjiFile reading;
    KanjiFile meaning;
    KanjiFile radicals;
    KanjiFile strokes;
    KanjiFile bushu;
    std::string checked;
    // Gathers what was looked at for the closing line; files that could not be read are left out.
    auto note = [&](const std::string& what) { checked += (checked.empty() ? "" : ", ") + what; };
    bool dataUsable = false;
    if (ReadKanjiFile(DataFileKind::Data, data, true, report)) {
        dataUsable = CheckData(data, report);
        note(data.name + " " + GroupedNumber(kKanjiCount) + " records");
    }
    // The pairs hold pointers, so the loop fills the variables above. data.bin must be checked by
    // now, because dataUsable decides whether CheckIndex gets it.
    for (auto [kind, file] : {std::pair{DataFileKind::Reading, &reading}, std::pair{DataFileKind::Meaning, &meaning}}) {
        if (ReadKanjiFile(kind, *file, true, report)) {
            note(file->name + " " + GroupedNumber(CheckIndex(*file, dataUsable ? &data : nullptr, report)) +
                 " entries");
        }
    }
    if (ReadKanjiFile(DataFileKind::Radical, radicals, true, report)) {
        CheckRadicals(radicals, report);
        note(radicals.name + " " + std::to_string(kRadicalCount) + " lists");
    }
    if (ReadKanjiFile(DataFileKind::Stroke, strokes, true, report)) {
        note(strokes.name + " " + std::to_string(CheckStrokes(strokes, report)) + " lists");
    }
    // No lookup reads bushu.bin: it is checked only when it is there.
    if (ReadKanjiFile(DataFileKind::Bushu, bushu, false, report)) {
        CheckBushu(bushu, report);
        note(bushu.name);
    }
    // Reached even when problems were reported, so the line lists what was read, not what passed.
    report.Checked("kanji files (" + checked + ")");
}
