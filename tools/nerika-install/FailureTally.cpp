/*
 * Keeps a count and only the first description, so a check can tally thousands of failures and
 * report one line.
 */
#include "tools/nerika-install/FailureTally.h"

#include "tools/nerika-install/CheckReport.h"

void FailureTally::Add(const std::string& description) {
    if (m_count++ == 0)
        m_first = description;
}

std::string FailureTally::Describe(std::size_t total, const std::string& what) const {
    return GroupedNumber(m_count) + " of " + GroupedNumber(total) + " " + what + " (first: " + m_first + ")";
}
