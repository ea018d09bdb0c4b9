#include "kanji/CRadicalLkUp.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/CFileHandle.h"
#include "kanji/CKanjiInfo.h"
#include "kanji/ReadAt.h"
#include "kanji/format/KanjiDataLayout.h"
#include "kanji/format/KanjiFileBytes.h"
#include "kanji/format/RadicalCellTable.h"
#include "kanji/format/RadicalListLayout.h"
#include "platform/base/Debug.h"
#include "platform/base/WideString.h"

using namespace wce;
using namespace kanjifile;

CRadicalLkUp::CRadicalLkUp(const WCHAR* radicalName, const WCHAR* dataName, const SearchFolders& folders)
    : m_folders(folders) {
    wcsncpy(m_radicalName, radicalName, MAX_PATH - 1);
    wcsncpy(m_dataName, dataName, MAX_PATH - 1);
}

CRadicalLkUp::~CRadicalLkUp() {
    OutputDebugString("~CRadicalLkUp()\n");
}

// Reads up to capacity kanji numbers of a radical's list; -1 on any failure.
int CRadicalLkUp::ReadRadicalList(HANDLE file, int radical, WORD* list, int capacity) const {
    if (radical < 0 || radical >= kRadicalCount)
        return -1;
    BYTE entry[kRadicalEntrySize];
    if (!ReadFileAtExactly(file, kKanjiFileHeaderSize + kRadicalEntrySize * radical, entry, kRadicalEntrySize)) {
        return -1;
    }
    const int count = std::min<int>(GetU16BigEndian(entry + kRadicalEntryCountOffset), capacity);
    const DWORD listOffset = KanjiFileOffset(GetU24(entry + kRadicalEntryListOffset));
    // Read straight into the list, then put each number in host order where it lies.
    auto* bytes = reinterpret_cast<BYTE*>(list);
    if (count > 0 && !ReadFileAtExactly(file, listOffset, bytes, static_cast<DWORD>(count) * kRadicalListItemSize)) {
        return -1;
    }
    for (int i = 0; i < count; ++i)
        list[i] = GetU16(bytes + kRadicalListItemSize * i);
    return count;
}

int CRadicalLkUp::FindByRadicals(int fromStrokes, int toStrokes, const int* radicals, int radicalCount, WORD* kanji,
                                 int& count) {
    const int capacity = std::max(count, 0);
    count = 0;
    if (radicalCount < 1)
        return 0;
    CFileHandle radicalFile;
    if (!radicalFile.OpenInFolders(m_radicalName, m_folders))
        return 0;

    const int found = ReadRadicalList(radicalFile.GetHandle(), radicals[0], kanji, capacity);
    if (found < 0)
        return 0;
    std::vector<WORD> work(kRadicalListMaxRead);
    // By kanji number: the radical whose list last held the kanji, so no clearing between radicals.
    std::vector<int> inWork(kKanjiCount + 1, 0);
    auto isKanjiNumber = [](WORD number) { return number <= kKanjiCount; };
    for (int r = 1; r < radicalCount; ++r) {
        const int workCount = ReadRadicalList(radicalFile.GetHandle(), radicals[r], work.data(), kRadicalListMaxRead);
        if (workCount < 0)
            return 0;
        for (int i = 0; i < workCount; ++i) {
            if (isKanjiNumber(work[i]))
                inWork[work[i]] = r;
        }
        for (int i = 0; i < found; ++i) {
            if (kanji[i] != 0 && !(isKanjiNumber(kanji[i]) && inWork[kanji[i]] == r))
                kanji[i] = 0;
        }
    }
    radicalFile.Close();

    if (!KeepStrokeRange(fromStrokes, toStrokes, kanji, found))
        return 0;
    count = found;
    return found;
}

// Clears the kanji outside the range, then orders the rest by stroke count ahead of the zeros.
bool CRadicalLkUp::KeepStrokeRange(int fromStrokes, int toStrokes, WORD* kanji, int count) const {
    CKanjiInfo data(m_dataName, m_folders);
    if (!data.Open())
        return false;
    std::vector<std::pair<int, WORD>> kept;
    for (int i = 0; i < count; ++i) {
        if (kanji[i] == 0)
            continue;
        // A record that cannot be read has no stroke count and drops out.
        const int strokes = data.ReadByNumber(kanji[i], false) ? data.StrokeCount() : 0;
        if (strokes < fromStrokes || strokes > toStrokes)
            continue;
        kept.emplace_back(strokes, kanji[i]);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::fill(kanji, kanji + count, WORD{0});
    for (std::size_t i = 0; i < kept.size(); ++i)
        kanji[i] = kept[i].second;
    return true;
}
