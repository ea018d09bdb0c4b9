/*
 * Reserves zeroed records for all JIS kanji, then takes the kanji in code order, appends each
 * one's strings behind the records and goes back to fill its record. Records and index lists hold
 * stored positions, which count from the end of the file header. While strings are appended, the
 * places the indexes will need are collected in readings and meanings. BuildKanjiData runs the
 * builder and then checks that the final size can still be addressed. image.kanji points into the
 * caller's entries, which must therefore outlive the image.
 */
#include "tools/nerika-mkkanji/KanjiDataWriter.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "kanji/format/JisKanji.h"
#include "kanji/format/KanjiDataLayout.h"
#include "kanji/format/KanjiFileBytes.h"
#include "kanji/format/KanjiIndexLayout.h"

using namespace kanjifile;

namespace {

// The stored position of the first string block, right after the records.
constexpr std::uint32_t kStringArea = kKanjiRecordSize * kKanjiCount;

// The position the next appended byte will get. The header must already be in bytes, or the
// subtraction wraps.
std::uint32_t StoredPosition(const std::vector<std::uint8_t>& bytes) {
    return static_cast<std::uint32_t>(bytes.size()) - kKanjiFileHeaderSize;
}

// A group cut to what its record can count, with a warning.
std::vector<std::string> Limit(const std::vector<std::string>& group, std::size_t most, const char* what,
                               std::uint16_t code, Diagnostics& diagnostics) {
    if (group.size() <= most)
        return group;
    diagnostics.Warning(DescribeKanji(code) + ": " + std::to_string(group.size()) + " " + what + ", only the first " +
                        std::to_string(most) + " kept");
    return {group.begin(), group.begin() + static_cast<std::ptrdiff_t>(most)};
}

// Takes an unsigned char because std::isalnum is undefined for the negative values a plain char
// can hold.
bool IsWordByte(unsigned char byte) {
    return std::isalnum(byte) != 0;
}

class DataBuilder {
public:
    DataBuilder(KanjiDataImage& image, Diagnostics& diagnostics) : m_image(image), m_diagnostics(diagnostics) {}

    // Adds to readings and meanings without clearing them, so the image must come in with both
    // empty.
    void Build(const std::vector<KanjiEntry>& entries) {
        std::map<std::uint16_t, const KanjiEntry*> byCode;
        // When two entries share a code, the later one wins; an entry whose code is not among
        // JisKanjiCodes is not used.
        for (const KanjiEntry& entry : entries)
            byCode[entry.code] = &entry;
        m_image.codes = JisKanjiCodes();
        m_image.kanji.assign(m_image.codes.size(), nullptr);
        m_image.bytes.assign(kKanjiFileHeaderSize + kStringArea, 0);
        PutU16(m_image.bytes.data(), kKanjiDataHeaderTag);
        // Kanji without strings share one empty block.
        m_image.bytes.push_back(0);

        int missing = 0;
        for (std::size_t i = 0; i < m_image.codes.size(); ++i) {
            const auto found = byCode.find(m_image.codes[i]);
            m_image.kanji[i] = found == byCode.end() ? nullptr : found->second;
            if (!m_image.kanji[i])
                ++missing;
            // Also called for a missing kanji, whose record still gets its code and the position
            // of the shared empty block.
            WriteKanji(i);
        }
        if (missing > 0) {
            m_diagnostics.Warning(std::to_string(missing) +
                                  " JIS X 0208 kanji are not in KANJIDIC; their records are empty");
        }
    }

private:
    using Strings = std::vector<std::string>;
    // kept counts the strings that really went into the block. The record stores this number,
    // which can be lower than strings.size().
    struct Group {
        Strings strings;
        std::uint32_t kind;
        int kept = 0;
    };

    void WriteKanji(std::size_t index) {
        const std::uint16_t code = m_image.codes[index];
        const auto recordPosition = static_cast<std::uint16_t>(kKanjiRecordSize * index);
        const KanjiEntry* entry = m_image.kanji[index];
        std::uint32_t block = kStringArea;
        // This is the order of the strings in the block, and the subscripts 0 to 3 below depend on
        // it. Limit runs first so that no count exceeds its maximum in the record.
        Group groups[] = {
            {entry ? Limit(entry->meanings, kMaxMeanings, "meanings", code, m_diagnostics) : Strings{},
             kIndexKindMeaning},
            {entry ? Limit(entry->onReadings, kMaxOnReadings, "on readings", code, m_diagnostics) : Strings{},
             kIndexKindOnReading},
            {entry ? Limit(entry->kunReadings, kMaxKunReadings, "kun readings", code, m_diagnostics) : Strings{},
             kIndexKindKunReading},
            {entry ? Limit(entry->nanori, kMaxNanori, "nanori", code, m_diagnostics) : Strings{}, kIndexKindNanori},
        };
        if (entry) {
            const std::uint32_t start = StoredPosition(m_image.bytes);
            WriteBlock(groups, recordPosition, code);
            // If nothing was written, start is where the next kanji's block would begin, so the
            // record must keep the shared empty block.
            if (StoredPosition(m_image.bytes) > start)
                block = start;
        }

        // The block may have moved the bytes: find the record only now.
        std::uint8_t* record = m_image.bytes.data() + KanjiFileOffset(recordPosition);
        PutU16BigEndian(record + kKanjiRecordCodeOffset, code);
        // Strokes and the on count share one word; the kun count and the meaning count share the
        // next.
        PutU16(record + kKanjiRecordWordAOffset, static_cast<std::uint16_t>(Strokes(entry, code) << kWordAStrokeShift |
                                                                            groups[1].kept << kWordAOnCountShift));
        PutU16(record + kKanjiRecordWordBOffset,
               static_cast<std::uint16_t>(groups[2].kept << kWordBKunCountShift | groups[0].kept));
        record[kKanjiRecordNanoriOffset] = static_cast<std::uint8_t>(groups[3].kept);
        PutU24(record + kKanjiRecordBlockOffset, block);
    }

    // A count above the maximum is lowered to it, because a larger one would spill out of its bits
    // in the packed word.
    int Strokes(const KanjiEntry* entry, std::uint16_t code) {
        if (!entry)
            return 0;
        if (entry->strokes <= kMaxStrokeCount)
            return entry->strokes;
        m_diagnostics.Warning(DescribeKanji(code) + ": " + std::to_string(entry->strokes) + " strokes, stored as " +
                              std::to_string(kMaxStrokeCount));
        return kMaxStrokeCount;
    }

    // Appends the strings that fit in one block, in group order; the rest are cut with a warning.
    void WriteBlock(Group (&groups)[4], std::uint16_t recordPosition, std::uint16_t code) {
        std::uint32_t used = 0;
        int dropped = 0;
        for (Group& group : groups) {
            for (const std::string& text : group.strings) {
                // The 1 is for the closing zero: with 4 bytes left, a 3-byte string fits and a
                // 4-byte one does not. After the first string that does not fit, all later ones
                // are dropped, even shorter ones, so what is kept is an unbroken run from the
                // start.
                if (dropped > 0 || used + text.size() + 1 > kMaxStringBlockSize) {
                    ++dropped;
                    continue;
                }
                // Taken before the insert, so that it names the first byte of the text.
                const std::uint32_t target = StoredPosition(m_image.bytes);
                m_image.bytes.insert(m_image.bytes.end(), text.begin(), text.end());
                m_image.bytes.push_back(0);
                used += static_cast<std::uint32_t>(text.size()) + 1;
                ++group.kept;
                Index(group.kind, text, recordPosition, target);
            }
        }
        if (dropped > 0) {
            m_diagnostics.Warning(DescribeKanji(code) + ": strings exceed the " + std::to_string(kMaxStringBlockSize) +
                                  "-byte block; the last " + std::to_string(dropped) + " dropped");
        }
    }

    // An empty string is stored and counted but gets no index entry. A reading gets one entry for
    // its whole text, a meaning one for each word start.
    void Index(std::uint32_t kind, const std::string& text, std::uint16_t recordPosition, std::uint32_t target) {
        if (text.empty())
            return;
        if (kind != kIndexKindMeaning) {
            m_image.readings.push_back({recordPosition, target, kind});
            return;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            // "to rub" at target 100 gives entries at 100 and 103. The apostrophe test keeps the s
            // of "one's" from counting as a word. The first byte always counts, so "(in) love"
            // gives offsets 0, 1 and 5.
            const bool wordStart =
                i == 0 || (IsWordByte(static_cast<unsigned char>(text[i])) &&
                           !IsWordByte(static_cast<unsigned char>(text[i - 1])) && text[i - 1] != '\'');
            if (wordStart)
                m_image.meanings.push_back({recordPosition, target + static_cast<std::uint32_t>(i), kind});
        }
    }

    KanjiDataImage& m_image;
    Diagnostics& m_diagnostics;
};

}  // namespace

bool BuildKanjiData(const std::vector<KanjiEntry>& entries, KanjiDataImage& image, Diagnostics& diagnostics) {
    DataBuilder(image, diagnostics).Build(entries);
    const std::uint32_t end = StoredPosition(image.bytes);
    // end is one past the last byte, so it may equal the mask plus 1. Beyond that, masking a
    // target in the index would make it point elsewhere. The image is already filled when this
    // fails.
    if (end > kIndexTargetPositionMask + 1) {
        diagnostics.Error("the string blocks end at position " + std::to_string(end) +
                          ", beyond what index entries can address");
        return false;
    }
    return true;
}
