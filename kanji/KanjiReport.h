#pragma once
// The information text of one kanji: the kanji, then its meanings, on readings, kun readings and
// nanori under their headers, readings in kana or romaji, ending in CR LF.
#include <cstddef>

#include "platform/base/Types.h"

inline constexpr std::size_t kKanjiReportSize = 2048;  // the buffer; the text is at most 2047 bytes

enum class KanjiReportStatus { Done, DataFileMissing, RecordUnreadable };

struct KanjiReportResult {
    KanjiReportStatus status;
    wce::WORD code;  // the kanji's JIS code when done
};

// kanji is a kanji number when byNumber is set, else a record position. romaji is the "rtype"
// option. buffer has kKanjiReportSize bytes; it holds no report unless the result is Done.
KanjiReportResult ComposeKanjiReport(wce::DWORD kanji, bool byNumber, bool romaji, char* buffer);
