#pragma once
// nerika-install check, kanji files (layouts in kanji/format): data.bin's 6355 records and their
// string blocks, every entry of reading.bin and meaning.bin inside data.bin, the lists of
// radical.bin and stroke.bin inside their files, and bushu.bin when it is there.
class CheckReport;

void CheckKanjiFiles(CheckReport& report);
