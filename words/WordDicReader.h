#pragma once
// Readers over the files of a word dictionary (layout in words/format/WordDicFormat.h). Every read is a move
// plus a short read of an open file; nothing is cached.
#include "platform/base/Types.h"
#include "words/format/WordDicFormat.h"

// Room of a dictionary name with its terminator.
inline constexpr int kDicNameChars = wordfile::kIndexNameSize + 1;

// How far back from a key the start of its line is looked for.
inline constexpr wce::DWORD kLineStartLookBack = 300;
// Line buffers of a result row and of the full entry.
inline constexpr int kRowLineSize = 300;
inline constexpr int kEntryLineSize = 2048;

// Opens the index, reads its 16-byte name and converts it from the default code page.
bool ReadIndexName(const wce::WCHAR* indexPath, wce::WCHAR (&name)[kDicNameChars]);

// (index size - 18) / 4, and 0 for an index shorter than its header. False when the size
// cannot be read.
bool GetIndexEntryCount(wce::HANDLE index, wce::DWORD* count);

// Moves to offset and reads up to length bytes; false when the move fails or lands elsewhere,
// or the read fails. *read gets the number of bytes read.
bool ReadAt(wce::HANDLE file, wce::DWORD offset, void* buffer, wce::DWORD length, wce::DWORD* read);

// Reads entry number entryNumber; false unless all 4 bytes are read.
bool ReadIndexEntry(wce::HANDLE index, wce::DWORD entryNumber, wce::DWORD* entry);
// Reads count entries from entry number first on with one read; false (entries set to 0) unless
// all are read.
bool ReadIndexEntries(wce::HANDLE index, wce::DWORD first, wce::DWORD count, wce::DWORD* entries);

// Reads up to length bytes of the entry's key text; *read is less than length only where the
// text ends. False when the move or the read fails.
bool ReadKeyText(wce::HANDLE text, wce::DWORD entry, wce::BYTE* buffer, wce::DWORD length, wce::DWORD* read);

// File offset of the start of the line holding the byte at keyOffset, looking back at most
// 300 bytes; -1 when the move or the read fails or reads fewer bytes (the key lies past the end).
wce::LONG FindLineStart(wce::HANDLE text, wce::DWORD keyOffset);

// Reads the line at position into buffer (terminated, without its line end). Returns the
// length consumed with the line end, or 0 on failure or for an empty line.
int ReadLine(wce::HANDLE text, wce::DWORD position, char* buffer, int size);
