/*
 * Reads RADKFILE line by line into a map from element code to kanji codes. A "$" line selects the
 * list that the kanji lines after it add to, so the meaning of a line depends on those before it.
 * Bad lines are reported and reading goes on; only a file that cannot be opened or read makes the
 * result false.
 */
#include "tools/nerika-mkkanji/RadkfileParser.h"

#include <fstream>

namespace {

bool IsEucTwoByte(unsigned char byte) {
    return byte >= 0xA1 && byte <= 0xFE;
}

std::uint16_t JisCode(const std::string& text, std::size_t i) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(text[i]) & 0x7F) << 8 |
                                      (static_cast<unsigned char>(text[i + 1]) & 0x7F));
}

// The element of a "$" line, or 0 when the line is malformed.
std::uint16_t ElementOf(const std::string& line) {
    // "$ 一 1" has the element in bytes 2 and 3, here B0 EC, which gives 306C. Byte 4 must be a
    // space or absent. A valid code is at least 2121, so 0 is free to mean malformed.
    if (line.size() < 4 || line[1] != ' ')
        return 0;
    const auto first = static_cast<unsigned char>(line[2]);
    const auto second = static_cast<unsigned char>(line[3]);
    if (!IsEucTwoByte(first) || !IsEucTwoByte(second))
        return 0;
    if (line.size() > 4 && line[4] != ' ')
        return 0;
    return JisCode(line, 2);
}

}  // namespace

bool ParseRadkfile(const std::string& path, std::map<std::uint16_t, std::vector<std::uint16_t>>& elements,
                   Diagnostics& diagnostics) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diagnostics.Error("cannot read RADKFILE " + path);
        return false;
    }
    // Points into the map; adding elements to a std::map does not move the existing ones, so it
    // stays valid.
    std::vector<std::uint16_t>* current = nullptr;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '$') {
            const std::uint16_t element = ElementOf(line);
            if (element == 0) {
                diagnostics.ErrorAt(path, number, "an element line must read \"$ ELEMENT STROKES\"");
                // Without this, the kanji after a malformed element line would be added to the
                // previous element. They are reported as errors instead.
                current = nullptr;
                continue;
            }
            // An element that appears on a second "$" line continues its earlier list.
            current = &elements[element];
            continue;
        }
        if (!current) {
            diagnostics.ErrorAt(path, number, "kanji before the first element line");
            continue;
        }
        for (std::size_t i = 0; i < line.size(); i += 2) {
            // An odd byte at the end of the line fails here as well. The rest of the line is
            // dropped, but the kanji before the bad byte are kept.
            if (i + 1 >= line.size() || !IsEucTwoByte(static_cast<unsigned char>(line[i])) ||
                !IsEucTwoByte(static_cast<unsigned char>(line[i + 1]))) {
                diagnostics.ErrorAt(path, number,
                                    "byte " + std::to_string(i + 1) + " does not begin a JIS X 0208 character");
                break;
            }
            current->push_back(JisCode(line, i));
        }
    }
    if (in.bad()) {
        diagnostics.Error("error while reading " + path);
        return false;
    }
    return true;
}
