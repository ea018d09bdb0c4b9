/*
 * Builds, classifies and compares history records. Word records split a dictionary id into
 * position and kind, and ToWordResult joins them again; kanji records carry a number instead.
 */
#include "history/HistoryRecord.h"

using namespace wce;

bool operator==(const HistoryRecord& a, const HistoryRecord& b) {
    return a.value == b.value && a.position == b.position && a.kind == b.kind;
}

HistoryRecord MakeWordRecord(DWORD lineStart, WORD dicId) {
    HistoryRecord record;
    record.value = lineStart;
    record.position = static_cast<BYTE>(DicIdPosition(dicId));
    record.kind = DicIdKind(dicId);
    return record;
}

HistoryRecord MakeWordRecord(const WordResult& result) {
    return MakeWordRecord(result.lineStart, result.dicId);
}

HistoryRecord MakeKanjiRecord(DWORD kanjiNumber) {
    HistoryRecord record;
    record.value = kanjiNumber;
    // Position keeps its default 0, which DecodeHistoryRecord demands of a kanji record.
    record.kind = kKanjiHistoryKind;
    return record;
}

bool IsWordRecord(const HistoryRecord& record) {
    // A default record has kind 0 and is neither word nor kanji.
    return record.kind == kEnglishSearchKind || record.kind == kJapaneseSearchKind;
}

bool IsKanjiRecord(const HistoryRecord& record) {
    return record.kind == kKanjiHistoryKind;
}

WordResult ToWordResult(const HistoryRecord& record) {
    return WordResult{record.value, MakeDicId(record.kind, record.position)};
}
