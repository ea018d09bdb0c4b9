/*
 * Builds the image of radical.bin: a header, a table with one fixed-size entry per radical, then
 * the kanji lists one after another. Each radical's cell code is mapped to a RADKFILE element, and
 * the kanji of that element are turned from JIS codes into their numbers in data.bin. The table
 * has its full size from the start, so its entries can be filled in while the lists grow behind
 * it.
 */
#include "tools/nerika-mkkanji/RadicalListWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "kanji/CRadicalLkUp.h"
#include "kanji/format/KanjiFileBytes.h"
#include "kanji/format/RadicalCellTable.h"
#include "kanji/format/RadicalListLayout.h"
#include "tools/radicalmap/RadicalStandIns.h"

using namespace kanjifile;

namespace {

std::string DescribeRadical(int radical, std::uint16_t code) {
    char text[64];
    std::snprintf(text, sizeof text, "radical %d (cell code %04X", radical, code);
    std::string description = text;
    if (const RadicalStandIn* standIn = FindRadicalStandIn(code)) {
        description += std::string(", ") + standIn->radical + " " + standIn->name;
    }
    return description + ")";
}

}  // namespace

std::vector<std::uint8_t> BuildRadicalLists(const std::map<std::uint16_t, std::vector<std::uint16_t>>& elements,
                                            const KanjiDataImage& data, Diagnostics& diagnostics) {
    // Kanji numbers start at 1: the code at index 0 of data.codes is number 1.
    std::map<std::uint16_t, std::uint16_t> numberOfCode;
    for (std::size_t i = 0; i < data.codes.size(); ++i)
        numberOfCode[data.codes[i]] = static_cast<std::uint16_t>(i + 1);

    std::vector<std::uint8_t> bytes(kKanjiFileHeaderSize + kRadicalEntrySize * kRadicalCount);
    PutU16(bytes.data(), kRadicalListHeaderTag);
    int missing = 0;
    for (int radical = 0; radical < kRadicalCount; ++radical) {
        const std::uint16_t code = RadicalCode(radical);
        const std::uint16_t element = RadkfileElementForCode(code);
        // An element of 0 means the cell code has no counterpart, and it is treated like an
        // element that RADKFILE does not list.
        const auto found = element == 0 ? elements.end() : elements.find(element);
        std::vector<std::uint16_t> kanji;
        if (found == elements.end()) {
            diagnostics.Note(DescribeRadical(radical, code) + " is not in RADKFILE; its list is empty");
            ++missing;
        } else {
            for (std::uint16_t member : found->second) {
                // Kanji that RADKFILE names but data.bin does not hold have no number and are left
                // out.
                const auto number = numberOfCode.find(member);
                if (number != numberOfCode.end())
                    kanji.push_back(number->second);
            }
            // unique removes only neighbours, so the sort must come first. Repeats can occur
            // because ParseRadkfile appends every kanji it reads to its element's list.
            std::sort(kanji.begin(), kanji.end());
            kanji.erase(std::unique(kanji.begin(), kanji.end()), kanji.end());
        }
        // Only a warning: the list is still stored in full, and its count with it.
        if (kanji.size() > kRadicalListMaxRead) {
            diagnostics.Warning(DescribeRadical(radical, code) + ": " + std::to_string(kanji.size()) +
                                " kanji; lookups read only the first " + std::to_string(kRadicalListMaxRead));
        }
        // This pointer is good only until the resize below, which may move the buffer, so both
        // fields are written first. Offsets count from the end of the header: the first list is at
        // kRadicalEntrySize * kRadicalCount.
        std::uint8_t* entry = bytes.data() + kKanjiFileHeaderSize + kRadicalEntrySize * radical;
        PutU16BigEndian(entry + kRadicalEntryCountOffset, static_cast<std::uint16_t>(kanji.size()));
        PutU24(entry + kRadicalEntryListOffset, static_cast<std::uint32_t>(bytes.size() - kKanjiFileHeaderSize));
        for (std::uint16_t number : kanji) {
            bytes.resize(bytes.size() + kRadicalListItemSize);
            PutU16(bytes.data() + bytes.size() - kRadicalListItemSize, number);
        }
    }
    if (missing > 0)
        diagnostics.Note(std::to_string(missing) + " radical(s) without a RADKFILE element");
    return bytes;
}
