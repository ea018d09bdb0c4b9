/*
 * Checks the installed word dictionaries, from their registration down to the order of the index.
 * ListRegistered walks the subkeys of Dics and keeps those with the values a dictionary needs;
 * CheckWordDictionary then reads the text and index file of each and tests tags, header and size.
 * Only when both are long enough does IndexChecker join them: it tests every key position against
 * the text, then samples lines and neighbouring keys. The sampled checks skip entries outside the
 * text, which the first check has already reported.
 */
#include "tools/nerika-install/WordDicCheck.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/CRegistryKey.h"
#include "core/DataFiles.h"
#include "core/FileChecks.h"
#include "core/Settings.h"
#include "platform/Windows.h"
#include "tools/nerika-install/CheckReport.h"
#include "tools/nerika-install/DeviceFile.h"
#include "tools/nerika-install/FailureTally.h"
#include "words/CIndexWordSearch.h"
#include "words/KeyText.h"
#include "words/WordDicReader.h"
#include "words/format/WordDicFormat.h"

using namespace wce;

namespace {

// Every this many entries one neighbour pair is compared, and one key's line looked at.
constexpr std::size_t kSampleStride = 1000;
// Room the dictionary set gives a subkey name, and a value's data.
constexpr DWORD kSubkeyNameRoom = 10;
// A registry key name has at most 255 characters, so this holds one with its terminator.
constexpr DWORD kLongNameRoom = 256;
constexpr DWORD kValueDataRoom = MAX_PATH * sizeof(WCHAR);

struct RegisteredDictionary {
    std::string subkey;
    std::u16string text;
    std::u16string index;
};

std::string DicsSubject(const std::string& subkey) {
    return "registry Dics\\" + subkey;
}

// The dictionary set's reading of one subkey: "dic" and "idx" strings and a binary "enabled".
bool ReadRegistered(HKEY dics, const WCHAR* name, RegisteredDictionary& entry, CheckReport& report) {
    entry.subkey = ToUtf8(name);
    CRegistryKey subkey;
    if (!subkey.Open(dics, name)) {
        report.Problem(DicsSubject(entry.subkey), "cannot be opened");
        return false;
    }
    // Missing values are gathered, so that one problem names them all.
    std::string lacking;
    auto lacks = [&](const char* what) { lacking += (lacking.empty() ? "" : ", ") + std::string(what); };
    WCHAR value[MAX_PATH];
    if (subkey.QueryString(u"dic", value, MAX_PATH)) {
        entry.text = value;
    } else {
        lacks("a string value \"dic\"");
    }
    if (subkey.QueryString(u"idx", value, MAX_PATH)) {
        entry.index = value;
    } else {
        lacks("a string value \"idx\"");
    }
    BYTE enabled[kValueDataRoom];
    // Only whether the query succeeds counts; the bytes it reads are not used.
    if (!subkey.QueryTyped(u"enabled", REG_BINARY, enabled, sizeof enabled))
        lacks("a binary value \"enabled\"");
    if (lacking.empty())
        return true;
    report.Problem(DicsSubject(entry.subkey), "lacks " + lacking + "; the dictionary set ignores this subkey");
    return false;
}

std::vector<RegisteredDictionary> ListRegistered(CheckReport& report) {
    std::vector<RegisteredDictionary> found;
    const std::u16string dicsKey = std::u16string(kSettingsKey) + u"\\Dics";
    CRegistryKey dics;
    if (!dics.Open(HKEY_CURRENT_USER, dicsKey.c_str())) {
        report.Problem("registry", "no key " + ToUtf8(dicsKey.c_str()) + ": no word dictionary is installed");
        return found;
    }
    for (DWORD i = 0;; ++i) {
        WCHAR name[kSubkeyNameRoom];
        // Set anew in each pass, because RegEnumKeyEx overwrites it with the length of the name it
        // found.
        DWORD chars = kSubkeyNameRoom;
        const LONG result = RegEnumKeyEx(dics.Get(), i, name, &chars, nullptr, nullptr, nullptr, nullptr);
        // The name and its terminator do not fit into 10 characters. This must be tested before
        // the general failure below, or one long name would end the list and hide the subkeys
        // after it.
        if (result == ERROR_MORE_DATA) {
            WCHAR longName[kLongNameRoom] = {};
            DWORD longChars = kLongNameRoom;
            // Asks for the same index with more room, to name the subkey in the report. If this
            // fails too, the zeroed buffer gives an empty name.
            RegEnumKeyEx(dics.Get(), i, longName, &longChars, nullptr, nullptr, nullptr, nullptr);
            report.Problem(DicsSubject(ToUtf8(longName)),
                           "the name is longer than 9 characters; the dictionary set skips this subkey");
            continue;
        }
        // The normal way out is ERROR_NO_MORE_ITEMS past the last subkey; other errors end the
        // list too.
        if (result != ERROR_SUCCESS)
            break;
        RegisteredDictionary entry;
        if (ReadRegistered(dics.Get(), name, entry, report))
            found.push_back(entry);
    }
    if (found.empty()) {
        report.Problem("registry Dics", "no subkey describes a dictionary: start-up fails to load dictionaries");
    }
    return found;
}

// Reads a file the dictionary needs; a problem when it is missing or unreadable.
bool ReadDictionaryFile(const std::u16string& path, std::vector<std::uint8_t>& bytes, CheckReport& report) {
    switch (ReadDeviceFile(path, bytes)) {
        case DeviceFileRead::Done:
            return true;
        case DeviceFileRead::Missing:
            report.Problem(path, "missing");
            return false;
        case DeviceFileRead::Unreadable:
            break;
    }
    report.Problem(path, "cannot be read");
    return false;
}

void CheckTag(const std::u16string& path, const std::vector<std::uint8_t>& bytes, CheckReport& report) {
    // FileHasTag is given the path and decides alone; the bytes already read serve only to explain
    // a failure.
    if (FileHasTag(path.c_str(), wordfile::kWordDicTag))
        return;
    if (bytes.size() < wordfile::kWordDicTagSize) {
        report.Problem(path, std::to_string(bytes.size()) + " bytes, too short for the 2-byte tag");
        return;
    }
    // Low byte first: the bytes 34 12 make the tag 1234. The size test above makes sure both are
    // there.
    report.Problem(path, "tag " + Hex16(bytes[0] | bytes[1] << 8) + ", not " + Hex16(wordfile::kWordDicTag));
}

// The line that holds position lies wholly within what an entry line read takes: a line end (or
// the start of the text) before it and a line end after it, at most 2047 bytes apart.
bool LineAroundIsWhole(std::string_view text, std::size_t position) {
    const std::size_t room = static_cast<std::size_t>(kEntryLineSize) - 1;
    // For position 5,000 the search goes back to 2,953 at most. Near the start of the text the
    // limit is 0, because the subtraction would wrap.
    const std::size_t backLimit = position > room ? position - room : 0;
    std::size_t start = position;
    while (start > backLimit && text[start - 1] != '\n')
        --start;
    // No line end was found within reach, so start is still in the middle of a line.
    if (start > 0 && text[start - 1] != '\n')
        return false;
    // Measured from the start of the line, not from position: a line that starts at 4,000 must end
    // by 6,047, however late in it the key stands.
    const std::size_t forwardLimit = std::min(text.size(), start + room);
    std::size_t end = position;
    while (end < forwardLimit && text[end] != '\n')
        ++end;
    // Reaching the end of the text does not count as a line end, so a last line without one fails.
    return end < text.size() && text[end] == '\n';
}

// Entry numbers of the sample: every kSampleStride-th one and the last.
std::vector<std::size_t> SampleEntries(std::size_t count) {
    // 2,500 entries give 0, 1,000, 2,000 and 2,499; 1,001 give 0 and 1,000, with the last not
    // added twice. Zero entries give an empty sample, and the count test below keeps back() from
    // being called on it.
    std::vector<std::size_t> sample;
    for (std::size_t i = 0; i < count; i += kSampleStride)
        sample.push_back(i);
    if (count > 0 && sample.back() != count - 1)
        sample.push_back(count - 1);
    return sample;
}

// Joins one index with its text. It holds references to the paths, the index and the report and a
// view of the text, so they must all outlive it. Key positions count from the start of that view,
// not of the file.
class IndexChecker {
public:
    IndexChecker(const std::u16string& textPath, std::string_view text, const std::u16string& indexPath,
                 const std::vector<std::uint8_t>& index, CheckReport& report)
        : m_textPath(textPath), m_text(text), m_indexPath(indexPath), m_index(index), m_report(report) {
        // The index must reach kIndexEntriesOffset, or the subtraction wraps; CheckWordDictionary
        // tests that first. A cut-off last entry is rounded away.
        m_count = (index.size() - wordfile::kIndexEntriesOffset) / wordfile::kIndexEntrySize;
    }

    std::size_t Count() const { return m_count; }

    void CheckKeysInsideText() {
        FailureTally outside;
        for (std::size_t i = 0; i < m_count; ++i) {
            if (!Inside(i))
                outside.Add(Where(i));
        }
        if (outside.Count() == 0)
            return;
        m_report.Problem(m_indexPath,
                         outside.Describe(m_count, "index entries point past the text of " + Name(m_textPath)) +
                             ": the text has " + GroupedNumber(m_text.size()) + " bytes");
    }

    void CheckLineEnds() {
        if (!m_text.empty() && m_text.back() != '\n')
            m_report.Problem(m_textPath, "the last line has no line end");
        FailureTally broken;
        // Counts only the entries really tested, so that the total in the report leaves out those
        // outside the text.
        std::size_t sampled = 0;
        for (std::size_t i : SampleEntries(m_count)) {
            if (!Inside(i))
                continue;
            ++sampled;
            if (!LineAroundIsWhole(m_text, KeyPosition(i)))
                broken.Add(Where(i));
        }
        if (broken.Count() == 0)
            return;
        m_report.Problem(m_textPath,
                         broken.Describe(sampled, "sampled keys of " + Name(m_indexPath) + " have no line end within " +
                                                      std::to_string(kEntryLineSize - 1) + " bytes around them") +
                             ": are the line ends missing?");
    }

    void CheckOrder() {
        FailureTally unordered;
        std::size_t sampled = 0;
        // There is one pair less than there are entries: 2,500 entries give the pairs starting at
        // 0, 1,000, 2,000 and 2,498. With no entry or one, nothing is compared.
        for (std::size_t i : SampleEntries(m_count > 0 ? m_count - 1 : 0)) {
            if (!Inside(i) || !Inside(i + 1))
                continue;
            ++sampled;
            // Equal neighbours are in order; only a key that sorts after its successor counts.
            if (CompareKeys(i, i + 1) > 0) {
                unordered.Add("entries " + GroupedNumber(i) + " and " + GroupedNumber(i + 1) + ", text positions " +
                              GroupedNumber(KeyPosition(i)) + " and " + GroupedNumber(KeyPosition(i + 1)));
            }
        }
        if (unordered.Count() == 0)
            return;
        m_report.Problem(m_indexPath, unordered.Describe(sampled, "sampled neighbour entries are out of order") +
                                          ": searches miss words");
    }

private:
    static std::string Name(const std::u16string& path) { return ToUtf8(DeviceFileName(path).c_str()); }

    // Checks no bounds: i must be below m_count, which Inside tests before it asks for the key
    // position.
    DWORD Entry(std::size_t i) const {
        return wordfile::ReadLittleEndian32(m_index.data() + wordfile::IndexEntryOffset(static_cast<DWORD>(i)));
    }
    std::size_t KeyPosition(std::size_t i) const { return wordfile::IndexEntryKeyPosition(Entry(i)); }
    std::string Where(std::size_t i) const {
        return "entry " + GroupedNumber(i) + ", text position " + GroupedNumber(KeyPosition(i));
    }
    // The key and at least one byte of it lie inside the text.
    bool Inside(std::size_t i) const { return i < m_count && KeyPosition(i) < m_text.size(); }

    // The folded key texts over what a search compares.
    int CompareKeys(std::size_t a, std::size_t b) const {
        const std::size_t pa = KeyPosition(a);
        const std::size_t pb = KeyPosition(b);
        const auto* text = reinterpret_cast<const BYTE*>(m_text.data());
        const std::size_t most = static_cast<std::size_t>(kMaxKeyCompare);
        // Both keys must be inside the text, or these subtractions wrap. A key 10 bytes before the
        // end is compared over at most 10 bytes, so reading stops with the text.
        return CompareFoldedTexts(text + pa, std::min(most, m_text.size() - pa), text + pb,
                                  std::min(most, m_text.size() - pb));
    }

    const std::u16string& m_textPath;
    std::string_view m_text;
    const std::u16string& m_indexPath;
    const std::vector<std::uint8_t>& m_index;
    CheckReport& m_report;
    std::size_t m_count = 0;
};

}  // namespace

std::size_t CheckWordDictionary(const std::u16string& textPath, const std::u16string& indexPath, CheckReport& report) {
    std::vector<std::uint8_t> text;
    std::vector<std::uint8_t> index;
    // Both files are read before anything is decided, so that a missing text does not hide a
    // missing index.
    const bool textRead = ReadDictionaryFile(textPath, text, report);
    const bool indexRead = ReadDictionaryFile(indexPath, index, report);
    if (textRead)
        CheckTag(textPath, text, report);
    if (!indexRead)
        return 0;
    CheckTag(indexPath, index, report);
    if (index.size() < wordfile::kIndexEntriesOffset) {
        report.Problem(indexPath, std::to_string(index.size()) + " bytes, shorter than the " +
                                      std::to_string(wordfile::kIndexEntriesOffset) + "-byte header");
        return 0;
    }
    // 41 bytes are 18 for the header and 23 for entries: five entries and 3 bytes over. The checks
    // go on with the whole ones.
    if (const std::size_t partial = (index.size() - wordfile::kIndexEntriesOffset) % wordfile::kIndexEntrySize;
        partial != 0) {
        report.Problem(indexPath, "size " + GroupedNumber(index.size()) + " is not 18 + 4n: the last entry has only " +
                                      std::to_string(partial) + " of its 4 bytes");
    }
    WCHAR name[kDicNameChars];
    if (!ReadIndexName(indexPath.c_str(), name))
        report.Problem(indexPath, "the dictionary name cannot be read");
    // Without a usable text only the number of entries can be told, by the same sum as in
    // IndexChecker.
    if (!textRead || text.size() < wordfile::kTextStart)
        return (index.size() - wordfile::kIndexEntriesOffset) / wordfile::kIndexEntrySize;

    // body points into text, so text must stay unchanged while the checker is in use.
    const std::string_view body(reinterpret_cast<const char*>(text.data()) + wordfile::kTextStart,
                                text.size() - wordfile::kTextStart);
    IndexChecker checker(textPath, body, indexPath, index, report);
    checker.CheckKeysInsideText();
    checker.CheckLineEnds();
    checker.CheckOrder();
    return checker.Count();
}

void CheckWordDictionaries(CheckReport& report) {
    const std::vector<RegisteredDictionary> dictionaries = ListRegistered(report);
    std::size_t entries = 0;
    for (const RegisteredDictionary& dictionary : dictionaries) {
        // Adds 0 for a dictionary whose index cannot be read or is shorter than its header; it
        // still counts as a dictionary in the summary.
        entries += CheckWordDictionary(dictionary.text, dictionary.index, report);
    }
    report.Checked(std::to_string(dictionaries.size()) + " word dictionar" + (dictionaries.size() == 1 ? "y" : "ies") +
                   " (" + GroupedNumber(entries) + " index entries)");
}
