#pragma once
// One remembered entry: a word entry line of a dictionary, or a kanji.
#include "platform/base/Types.h"
#include "words/WordResult.h"

// Kinds 1 and 2 are the search kinds of WordResult (English, Japanese or compound search).
inline constexpr wce::BYTE kKanjiHistoryKind = 3;
inline constexpr wce::DWORD kMaxKanjiNumber = 6355;

struct HistoryRecord {
    wce::DWORD value = 0;    // kinds 1, 2: line start in the dictionary text; kind 3: kanji number
    wce::BYTE position = 0;  // kinds 1, 2: position of the dictionary in DicList; kind 3: 0
    wce::BYTE kind = 0;      // 0 only in a record that is no record (outside the history)
    wce::WORD unused = 0;    // never compared
};

// Equal when value, dictionary position and kind are.
bool operator==(const HistoryRecord& a, const HistoryRecord& b);

// The record of a word entry shown from a result (dictionary id: position, search kind).
HistoryRecord MakeWordRecord(wce::DWORD lineStart, wce::WORD dicId);
HistoryRecord MakeWordRecord(const WordResult& result);
HistoryRecord MakeKanjiRecord(wce::DWORD kanjiNumber);
bool IsWordRecord(const HistoryRecord& record);
bool IsKanjiRecord(const HistoryRecord& record);
// The result a word record points at (line start, dictionary id).
WordResult ToWordResult(const HistoryRecord& record);
