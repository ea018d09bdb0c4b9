#pragma once
// nerika-install check, word dictionaries: the subkeys of the registry's "Dics" key as the
// dictionary set reads them, and each dictionary's text and index file (layout in
// words/WordDicFormat.h).
#include <cstddef>
#include <string>

class CheckReport;

void CheckWordDictionaries(CheckReport& report);

// One dictionary's files (device paths): both there with the tag, the index 18 + 4n bytes with
// its name readable, every key inside the text, and for a sample of the entries whole lines
// around their keys and the index order. Returns the number of index entries.
std::size_t CheckWordDictionary(const std::u16string& textPath, const std::u16string& indexPath, CheckReport& report);
