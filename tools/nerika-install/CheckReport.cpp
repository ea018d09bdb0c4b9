/*
 * Gathers check findings as finished lines of text and formats numbers for them.
 */
#include "tools/nerika-install/CheckReport.h"

#include <cstdio>

#include "platform/Windows.h"

void CheckReport::Problem(const std::string& subject, const std::string& what) {
    m_problems.push_back(subject + ": " + what);
}

void CheckReport::Problem(const std::u16string& file, const std::string& what) {
    Problem(wce::ToUtf8(file.c_str()), what);
}

void CheckReport::Checked(const std::string& what) {
    m_checked.push_back(what);
}

std::string CheckReport::Summary() const {
    std::string summary;
    for (const std::string& item : m_checked)
        summary += (summary.empty() ? "" : ", ") + item;
    return summary;
}

std::string GroupedNumber(unsigned long long value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: "12345" gets one at i =
        // 2, with 3 left. The test i > 0 keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string Hex16(unsigned value) {
    char text[8];
    // The mask limits the text to 6 characters, which fit the buffer with their null: 0x12345
    // gives "0x2345".
    std::snprintf(text, sizeof text, "0x%04X", value & 0xFFFF);
    return text;
}
