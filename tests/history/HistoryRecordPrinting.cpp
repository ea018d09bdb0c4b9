/*
 * Prints a record's byte fields through int, which keeps them from appearing as characters.
 */
#include "tests/history/HistoryRecordPrinting.h"

void PrintTo(const HistoryRecord& record, std::ostream* out) {
    *out << "{" << record.value << ", " << int(record.position) << ", " << int(record.kind) << "}";
}
