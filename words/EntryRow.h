#pragma once
// One entry line drawn as a list row: headword in its colour, reading, glosses, read from the
// dictionary text each time the row is measured or drawn. Shared by the results and history
// lists; drawn rows are kept in a row image cache so that painting one again only copies it.
#include "platform/gdi/Gdi.h"
#include "words/EntryLine.h"

class CBitmapFont;
class CRowImageCache;

// Display parts: the part flags of ParseEntryLine plus the history's layout flag.
inline constexpr unsigned EF_MEANINGS_FIRST = 16;
// What the word flows show: headword, reading and meanings; romaji readings when asked.
inline constexpr unsigned kWordDisplayParts = EF_HEADWORD | EF_READING | EF_MEANINGS;
inline constexpr unsigned kWordDisplayPartsRomaji = kWordDisplayParts | EF_ROMAJI;

// The row's width in pixels; 0 when the line cannot be read.
int MeasureEntryRow(wce::HDC dc, const wce::WCHAR* textPath, wce::DWORD lineStart, CBitmapFont* font, unsigned parts);

// Draws the row into rect in the font's ink on its paper, the headword in headwordColour; from
// the cache when the same row was drawn before. False when nothing was drawn.
bool DrawEntryRow(CRowImageCache& cache, wce::HDC dc, const wce::WCHAR* textPath, int position, wce::DWORD lineStart,
                  const wce::RECT& rect, CBitmapFont* font, wce::COLORREF headwordColour, unsigned parts);
