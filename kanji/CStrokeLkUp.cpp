/*
 * Looks up one stroke count in two reads. The first fetches a table entry that packs a list's
 * length and position into 32 bits, the second the list itself. count is zeroed before anything
 * can fail, and the kanji array is written only after the reads succeed, so an early return leaves
 * it untouched.
 */
#include "kanji/CStrokeLkUp.h"

#include <algorithm>
#include <vector>

#include "core/CFileHandle.h"
#include "kanji/ReadAt.h"
#include "kanji/format/KanjiFileBytes.h"
#include "kanji/format/StrokeListLayout.h"
#include "platform/base/Debug.h"
#include "platform/base/WideString.h"

using namespace wce;
using namespace kanjifile;

CStrokeLkUp::CStrokeLkUp(const WCHAR* strokeName, const SearchFolders& folders) : m_folders(folders) {
    wcsncpy(m_strokeName, strokeName, MAX_PATH - 1);
}

CStrokeLkUp::~CStrokeLkUp() {
    OutputDebugString("~CStrokeLkUp()\n");
}

int CStrokeLkUp::FindByStrokes(int strokes, WORD* kanji, int& count) {
    const int capacity = std::max(count, 0);
    count = 0;
    if (strokes < 1)
        return 0;
    CFileHandle file;
    if (!file.OpenInFolders(m_strokeName, m_folders))
        return 0;

    BYTE entry[kStrokeEntrySize];
    // The table starts at stroke count 1, so count 1 reads entry 0.
    if (!ReadFileAtExactly(file.GetHandle(), kKanjiFileHeaderSize + kStrokeEntrySize * (strokes - 1), entry,
                           kStrokeEntrySize)) {
        return 0;
    }
    const DWORD value = GetU32(entry);
    // A list longer than capacity is cut to its first entries.
    const int listCount = std::min<int>(value & kStrokeEntryCountMask, capacity);
    std::vector<BYTE> bytes(static_cast<std::size_t>(listCount) * kStrokeListItemSize);
    if (listCount > 0 && !ReadFileAtExactly(file.GetHandle(), KanjiFileOffset(value >> kStrokeEntryListShift),
                                            bytes.data(), static_cast<DWORD>(bytes.size()))) {
        return 0;
    }
    for (int i = 0; i < listCount; ++i)
        kanji[i] = GetU16(bytes.data() + kStrokeListItemSize * i);
    count = listCount;
    return listCount;
}
