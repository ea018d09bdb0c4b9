/*
 * Converts a record to and from its 8 file bytes, one byte at a time, so the result does not
 * depend on the machine's byte order or struct padding. Decoding also checks the record.
 */
#include "history/HistoryFileLayout.h"

using namespace wce;

void EncodeHistoryRecord(const HistoryRecord& record, BYTE* bytes) {
    for (std::size_t i = 0; i < 4; ++i) {
        // Lowest byte first: 0x1234 is stored as 34 12 00 00.
        bytes[kRecordValueOffset + i] = static_cast<BYTE>(record.value >> (8 * i));
    }
    bytes[kRecordPositionOffset] = record.position;
    bytes[kRecordKindOffset] = record.kind;
    bytes[6] = 0;
    bytes[7] = 0;
}

bool DecodeHistoryRecord(const BYTE* bytes, HistoryRecord& record) {
    HistoryRecord decoded;
    for (std::size_t i = 0; i < 4; ++i) {
        decoded.value |= static_cast<DWORD>(bytes[kRecordValueOffset + i]) << (8 * i);
    }
    decoded.position = bytes[kRecordPositionOffset];
    decoded.kind = bytes[kRecordKindOffset];
    bool sound = IsWordRecord(decoded) || (IsKanjiRecord(decoded) && decoded.position == 0 && decoded.value >= 1 &&
                                           decoded.value <= kMaxKanjiNumber);
    // On failure the caller's record is left untouched.
    if (sound) {
        record = decoded;
    }
    return sound;
}
