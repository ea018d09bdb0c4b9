#pragma once
// One kanji as read from KANJIDIC: readings already in compact form, meanings as written.
#include <cstdint>
#include <string>
#include <vector>

struct KanjiEntry {
    std::uint16_t code = 0;  // JIS X 0208
    int strokes = 0;         // first S field
    int frequency = 0;       // F field, 0 when absent
    int bushu = 0;           // B field, 0 when absent
    int line = 0;            // where it came from, for messages
    std::vector<std::string> meanings;
    std::vector<std::string> onReadings;
    std::vector<std::string> kunReadings;
    std::vector<std::string> nanori;
};

// "亜 (3021)" in UTF-8, for messages.
std::string DescribeKanji(std::uint16_t code);
