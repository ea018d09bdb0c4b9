#pragma once
// Records in test failure messages as {value, position, kind}.
#include <ostream>

#include "history/HistoryRecord.h"

void PrintTo(const HistoryRecord& record, std::ostream* out);
