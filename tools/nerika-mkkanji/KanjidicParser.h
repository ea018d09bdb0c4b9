#pragma once
// Reads KANJIDIC (EUC-JP, one kanji a line) into entries sorted by code.
#include <string>
#include <vector>

#include "tools/nerika-mkkanji/Diagnostics.h"
#include "tools/nerika-mkkanji/KanjiEntry.h"

// Lines that are not a kanji entry are reported with their number as errors; readings that are
// not kana are skipped with a warning. Fails when the file cannot be read.
bool ParseKanjidic(const std::string& path, std::vector<KanjiEntry>& entries, Diagnostics& diagnostics);

// The compact form of one KANJIDIC reading ("ひと.つ", "-び", "ジョウ"): the '-' markers dropped,
// the kana before '.' marked as the end of the stem. Empty when it holds anything but kana, ー
// and at most one '.' inside the kana.
std::string CompactKanjidicReading(const std::string& reading);
