/*
 * Walks the headword two bytes at a time and looks each pair up by binary search in one data file
 * opened for the whole call.
 */
#include "kanji/KanjiOfHeadword.h"

#include "core/DataFiles.h"
#include "kanji/CKanjiInfo.h"

using namespace wce;
using namespace kanjifile;

bool FindKanjiOfHeadword(const char* headword, KanjiMatch* matches, int& count) {
    count = 0;
    if (headword == nullptr)
        return false;
    WCHAR path[MAX_PATH];
    if (!GetDataFilePath(DataFileKind::Data, path, MAX_PATH))
        return false;
    CKanjiInfo data(path);
    if (!data.Open())
        return false;

    const auto* bytes = reinterpret_cast<const BYTE*>(headword);
    for (; bytes[0] != 0 && bytes[1] != 0 && count < kHeadwordKanjiCapacity; bytes += 2) {
        // Clearing bit 7 turns EUC-JP into JIS: 0xB4 0xC1 becomes 0x3441.
        const WORD code = static_cast<WORD>((bytes[0] & 0x7F) << 8 | (bytes[1] & 0x7F));
        const WORD index = data.FindByCode(code);
        // The index is 0-based, so index 2 gives position 20.
        if (index != kKanjiNotFound)
            matches[count++] = MakeKanjiMatch(kKanjiRecordSize * index);
    }
    return true;
}
