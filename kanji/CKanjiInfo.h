#pragma once
// Reader of data.bin (layout in kanji/format/KanjiDataLayout.h): fetches one kanji record, and
// optionally its string block, by kanji number, by record position or by code. Made for one
// operation and destroyed after it; destroying it closes the file.
#include <cstdint>

#include "core/CFileHandle.h"
#include "kanji/format/KanjiDataLayout.h"
#include "platform/base/Types.h"

struct SearchFolders;

inline constexpr wce::WORD kKanjiNotFound = 0xFFFF;

class CKanjiInfo {
public:
    // Opens the file by its full path.
    explicit CKanjiInfo(const wce::WCHAR* path);
    // Opens the file by name in the first of the folders that holds it.
    CKanjiInfo(const wce::WCHAR* fileName, const SearchFolders& folders);
    ~CKanjiInfo();
    CKanjiInfo(const CKanjiInfo&) = delete;
    CKanjiInfo& operator=(const CKanjiInfo&) = delete;

    bool Open();
    bool IsOpen() const { return m_open; }
    void Close();
    // The open file, for callers that read the string area directly.
    wce::HANDLE GetHandle() const { return m_file.GetHandle(); }

    // Kanji numbers run 1 to 6355; anything else clears the record and fails without reading.
    bool ReadByNumber(int kanjiNumber, bool withStrings);
    bool ReadAtPosition(wce::DWORD recordPosition, bool withStrings);
    // 0-based record index of code (kanji number − 1), or kKanjiNotFound.
    wce::WORD FindByCode(wce::WORD code);

    wce::WORD Code() const { return m_code; }
    wce::WORD WordA() const { return m_wordA; }
    wce::WORD WordB() const { return m_wordB; }
    wce::DWORD BlockPosition() const { return m_blockPosition; }
    int StrokeCount() const;
    int MeaningCount() const;
    int OnCount() const;
    int KunCount() const;
    int NanoriCount() const { return m_nanoriCount; }

    // First string of each group in the block; walk a group with NextString.
    const char* Meanings() const { return m_meanings; }
    const char* OnReadings() const { return m_onReadings; }
    const char* KunReadings() const { return m_kunReadings; }
    const char* Nanori() const { return m_nanori; }
    // The string after text, never past the bytes read (at the end it stays on an empty string).
    const char* NextString(const char* text) const;

private:
    void ClearRecord();
    const char* SkipStrings(const char* text, int count) const;

    wce::WORD m_code = 0;
    wce::WORD m_wordA = 0;
    wce::WORD m_wordB = 0;
    wce::BYTE m_nanoriCount = 0;
    wce::DWORD m_blockPosition = 0;

    // The block plus a terminator that stays 0, so walking strings never leaves the buffer.
    char m_block[kanjifile::kMaxStringBlockSize + 1] = {};
    wce::DWORD m_blockLength = 0;
    const char* m_meanings = m_block;
    const char* m_onReadings = m_block;
    const char* m_kunReadings = m_block;
    const char* m_nanori = m_block;

    wce::WCHAR m_name[wce::MAX_PATH] = {};
    const SearchFolders* m_folders = nullptr;  // null when m_name is a full path
    CFileHandle m_file;
    bool m_open = false;
};
