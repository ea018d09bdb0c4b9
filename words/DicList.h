#pragma once
// The installed word dictionaries, read at start-up from the numbered subkeys of
// "Software\Pelimarc\Nerika\Dics" ("dic", "idx", "enabled") and ordered by number.
#include <vector>

#include "platform/base/Types.h"
#include "words/WordDicReader.h"

// Room of a "Dics" subkey name with its terminator.
inline constexpr int kDicSubkeyChars = 10;

struct DicInfo {
    wce::WCHAR indexPath[wce::MAX_PATH];
    wce::WCHAR textPath[wce::MAX_PATH];
    wce::WCHAR name[kDicNameChars];      // from the index, or "Unknown"
    int enabled;                         // non-zero: takes part in word searches
    int present;                         // both files open for reading (at start-up)
    int valid;                           // both files carry the tag 0xDE8C (at start-up)
    int number;                          // the subkey name as a decimal number
    wce::WCHAR subkey[kDicSubkeyChars];  // the subkey name as read ("007"), where the flag is written back

    bool IsUsable() const { return present == 1 && valid == 1; }
};

class DicList {
public:
    int Count() const { return static_cast<int>(m_records.size()); }
    const DicInfo& At(int position) const { return m_records[static_cast<std::size_t>(position)]; }
    void SetEnabled(int position, int enabled) { m_records[static_cast<std::size_t>(position)].enabled = enabled; }

    void Add(const DicInfo& info);
    void SortByNumber();
    void Clear();

private:
    static constexpr std::size_t kGrowth = 3;
    std::vector<DicInfo> m_records;
};

// The process's dictionary set.
extern DicList g_dicList;

// Fills g_dicList from the registry; true when at least one dictionary was added. A subkey whose
// name is longer than 9 characters is skipped with a debug line.
bool LoadDicList();
// Writes each record's enabled flag back to the subkey it was read from; whether the last write
// succeeded.
bool SaveEnabledFlags();
