/*
 * Opens the data file anew for each call, reads one record without its strings, and lets the local
 * reader close it on return.
 */
#include "kanji/KanjiCode.h"

#include "core/DataFiles.h"
#include "core/SearchFolders.h"
#include "kanji/CKanjiInfo.h"

using namespace wce;

WORD GetKanjiCode(int kanjiNumber) {
    WCHAR name[MAX_PATH];
    DataFileNameRequest request{DataFileKind::Data, name, MAX_PATH};
    GetDataFileNames(&request, 1);
    CKanjiInfo data(name, g_searchFolders);
    if (!data.Open() || !data.ReadByNumber(kanjiNumber, false))
        return kKanjiNotFound;
    return data.Code();
}
