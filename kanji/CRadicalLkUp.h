#pragma once
// Kanji that contain every one of a set of radicals (radical.bin, layout in
// kanji/format/RadicalListLayout.h), kept inside a stroke range and ordered by stroke count
// through data.bin. Both files are opened by name in the search folders.
#include "platform/base/Types.h"

struct SearchFolders;

// Capacity every caller gives a radical or stroke-count lookup.
inline constexpr int kKanjiListCapacity = 2000;
// A lookup reads at most this many kanji numbers of one radical's list.
inline constexpr int kRadicalListMaxRead = 2000;

class CRadicalLkUp {
public:
    CRadicalLkUp(const wce::WCHAR* radicalName, const wce::WCHAR* dataName, const SearchFolders& folders);
    ~CRadicalLkUp();
    CRadicalLkUp(const CRadicalLkUp&) = delete;
    CRadicalLkUp& operator=(const CRadicalLkUp&) = delete;

    // radicals are radical numbers (0-248); kanji receives kanji numbers, 0 for those that drop
    // out, the others first and by stroke count. count: capacity on entry, entries on return.
    // Returns the number of entries, zeros included.
    int FindByRadicals(int fromStrokes, int toStrokes, const int* radicals, int radicalCount, wce::WORD* kanji,
                       int& count);

private:
    int ReadRadicalList(wce::HANDLE file, int radical, wce::WORD* list, int capacity) const;
    bool KeepStrokeRange(int fromStrokes, int toStrokes, wce::WORD* kanji, int count) const;

    wce::WCHAR m_radicalName[wce::MAX_PATH] = {};
    wce::WCHAR m_dataName[wce::MAX_PATH] = {};
    const SearchFolders& m_folders;
};
