#pragma once
// Sorts index entries into the order the search relies on: ascending folded key text (both
// foldings), compared as unsigned bytes, a prefix first (see words/KeyText.h). Keys whose texts
// agree over their first kIndexOrderDepth bytes are left in text order: a search compares at most
// 99 bytes, and repeated lines would otherwise be compared to the end of the text.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr std::size_t kIndexOrderDepth = 1024;

// entries are index entries whose key positions point into text.
void SortIndexEntries(std::string_view text, std::vector<std::uint32_t>& entries);
