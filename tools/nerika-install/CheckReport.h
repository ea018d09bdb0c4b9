#pragma once
// What nerika-install check found: one line per problem, each naming the file (or the registry
// key) it is about, and a short note of what was looked at.
#include <string>
#include <vector>

class CheckReport {
public:
    // subject: a device path or "registry ...".
    void Problem(const std::string& subject, const std::string& what);
    void Problem(const std::u16string& file, const std::string& what);
    // A note for the summary, e.g. "3 word dictionaries (4,000,000 index entries)".
    void Checked(const std::string& what);

    bool Passed() const { return m_problems.empty(); }
    const std::vector<std::string>& Problems() const { return m_problems; }
    // The notes joined by ", ".
    std::string Summary() const;

private:
    std::vector<std::string> m_problems;
    std::vector<std::string> m_checked;
};

// "1,234,567".
std::string GroupedNumber(unsigned long long value);
// "0x%04X".
std::string Hex16(unsigned value);
