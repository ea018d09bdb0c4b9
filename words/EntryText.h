#pragma once
// The text the entry screen shows for one entry line: the headword, "\n[READINGS]\n", the
// readings, "\n[MEANINGS]\n", the glosses, at most 2047 bytes and a NUL (EUC-JP).
#include "platform/base/Types.h"
#include "words/WordDicReader.h"

struct EntryText {
    char text[kEntryLineSize];
    char headword[kEntryLineSize];
};

// Reads the line at lineStart of the open dictionary text and composes its entry text, readings
// in romaji when parts has EF_ROMAJI. False, with entry untouched, when the line cannot be read.
bool ComposeEntryText(wce::HANDLE file, wce::DWORD lineStart, unsigned parts, EntryText& entry);
