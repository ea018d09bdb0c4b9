/*
 * Turns a kanji number or record position into one fixed-size record held in the object and, on
 * request, a block of strings split into four groups. Open must succeed before a read or a search.
 * ReadByNumber checks its range and hands on to ReadAtPosition, which fills the counts first
 * because they tell where each group starts. A failed read clears the record, so the accessors
 * then give zeros and empty strings. FindByCode searches the file itself and leaves the held
 * record alone.
 */
#include "kanji/CKanjiInfo.h"

#include "core/SearchFolders.h"
#include "kanji/ReadAt.h"
#include "kanji/format/KanjiFileBytes.h"
#include "platform/base/Debug.h"
#include "platform/base/WideString.h"

using namespace wce;
using namespace kanjifile;

CKanjiInfo::CKanjiInfo(const WCHAR* path) {
    wcsncpy(m_name, path, MAX_PATH - 1);
}

// Keeps only a pointer to folders, which has to stay alive for as long as Open may be called.
CKanjiInfo::CKanjiInfo(const WCHAR* fileName, const SearchFolders& folders) : m_folders(&folders) {
    wcsncpy(m_name, fileName, MAX_PATH - 1);
}

CKanjiInfo::~CKanjiInfo() {
    Close();
    OutputDebugString("~CKanjiInfo()\n");
}

bool CKanjiInfo::Open() {
    if (m_open)
        return true;
    m_open = m_folders ? m_file.OpenInFolders(m_name, *m_folders) : m_file.Open(m_name);
    return m_open;
}

void CKanjiInfo::Close() {
    m_file.Close();
    m_open = false;
}

int CKanjiInfo::StrokeCount() const {
    return (m_wordA >> kWordAStrokeShift) & kWordAStrokeMask;
}
int CKanjiInfo::MeaningCount() const {
    return m_wordB & kWordBMeaningCountMask;
}
int CKanjiInfo::OnCount() const {
    return (m_wordA >> kWordAOnCountShift) & kWordAOnCountMask;
}
int CKanjiInfo::KunCount() const {
    return (m_wordB >> kWordBKunCountShift) & kWordBKunCountMask;
}

void CKanjiInfo::ClearRecord() {
    m_code = 0;
    m_wordA = 0;
    m_wordB = 0;
    m_nanoriCount = 0;
    m_blockPosition = 0;
    m_blockLength = 0;
    m_block[0] = 0;
    // With the length at 0 too, NextString also stays on this empty string.
    m_meanings = m_onReadings = m_kunReadings = m_nanori = m_block;
}

bool CKanjiInfo::ReadByNumber(int kanjiNumber, bool withStrings) {
    if (kanjiNumber < 1 || kanjiNumber > kKanjiCount) {
        ClearRecord();
        return false;
    }
    return ReadAtPosition(KanjiRecordPosition(kanjiNumber), withStrings);
}

bool CKanjiInfo::ReadAtPosition(DWORD recordPosition, bool withStrings) {
    BYTE record[kKanjiRecordSize];
    if (!ReadFileAtExactly(m_file.GetHandle(), KanjiFileOffset(recordPosition), record, kKanjiRecordSize)) {
        ClearRecord();
        return false;
    }
    m_code = GetU16BigEndian(record + kKanjiRecordCodeOffset);
    m_wordA = GetU16(record + kKanjiRecordWordAOffset);
    m_wordB = GetU16(record + kKanjiRecordWordBOffset);
    m_nanoriCount = record[kKanjiRecordNanoriOffset];
    m_blockPosition = GetU24(record + kKanjiRecordBlockOffset);
    // Without strings, the block and the group pointers keep what an earlier read left.
    if (!withStrings)
        return true;

    DWORD bytesRead = 0;
    // The record gives no length, so the largest block is asked for and a shorter read near the
    // end of the file is accepted.
    if (!ReadFileAt(m_file.GetHandle(), KanjiFileOffset(m_blockPosition), m_block, kMaxStringBlockSize, &bytesRead) ||
        bytesRead == 0) {
        ClearRecord();
        return false;
    }
    m_blockLength = bytesRead;
    m_block[bytesRead] = 0;
    m_meanings = m_block;
    m_onReadings = SkipStrings(m_meanings, MeaningCount());
    m_kunReadings = SkipStrings(m_onReadings, OnCount());
    m_nanori = SkipStrings(m_kunReadings, KunCount());
    return true;
}

const char* CKanjiInfo::NextString(const char* text) const {
    const char* end = m_block + m_blockLength;
    while (text < end && *text != 0)
        ++text;
    return text < end ? text + 1 : end;
}

const char* CKanjiInfo::SkipStrings(const char* text, int count) const {
    for (int i = 0; i < count; ++i)
        text = NextString(text);
    return text;
}

// Binary search over the file, which needs the records in ascending code order. The first probe is
// index 3177, from (0 + 6354) / 2; a smaller code keeps 0 to 3177, a larger one 3178 to 6354. The
// probe at lo == hi is the last.
WORD CKanjiInfo::FindByCode(WORD code) {
    int lo = 0;
    int hi = kKanjiCount - 1;
    for (;;) {
        const int mid = (lo + hi) / 2;
        BYTE record[kKanjiRecordSize];
        if (!ReadFileAtExactly(m_file.GetHandle(), KanjiFileOffset(kKanjiRecordSize * mid), record, kKanjiRecordSize)) {
            return kKanjiNotFound;
        }
        const int difference = code - GetU16BigEndian(record + kKanjiRecordCodeOffset);
        if (difference == 0)
            return static_cast<WORD>(mid);
        if (lo == hi)
            return kKanjiNotFound;
        if (difference < 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
}
