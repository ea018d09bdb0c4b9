#pragma once
// The items one test of the check fails for: how many, and a description of the first, so that
// one line can tell about all of them.
#include <cstddef>
#include <string>

class FailureTally {
public:
    void Add(const std::string& description);
    std::size_t Count() const { return m_count; }
    // "K of N what (first: description)".
    std::string Describe(std::size_t total, const std::string& what) const;

private:
    std::size_t m_count = 0;
    std::string m_first;
};
