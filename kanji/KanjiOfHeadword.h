#pragma once
// The kanji that make up a word's headword ("Analyze Kanji").
#include "kanji/KanjiMatch.h"

// Most kanji taken from one headword.
inline constexpr int kHeadwordKanjiCapacity = 300;

// Fills matches (room for kHeadwordKanjiCapacity) with the kanji of an EUC-JP headword, in
// order; kana and other characters are skipped. count receives how many. False when data.bin
// cannot be opened or there is no headword.
bool FindKanjiOfHeadword(const char* headword, KanjiMatch* matches, int& count);
