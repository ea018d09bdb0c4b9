#pragma once
// The history file: "Nerika.hst" (text 40140) in the user's documents folder. Read once at
// start-up; written at shut-down and whenever the program loses the foreground, through a
// temporary file beside it that is renamed over it, so a failed or cut-off write leaves the
// previous file whole.
#include <cstddef>

#include "platform/base/Types.h"

class CSearchHistory;

// documents folder + "\" + the file name; false when either cannot be had or the path would
// pass 259 characters.
bool GetHistoryFilePath(wce::WCHAR* buffer, std::size_t capacity);

// Adds the file's records to history (see CSearchHistory::LoadHistory) when the file exists and
// opens; true when at least one record was read. Also removes a temporary left by a save that
// did not finish.
bool LoadHistoryFile(CSearchHistory& history);
bool LoadHistoryFile(CSearchHistory& history, const wce::WCHAR* path);

// Writes every record to path + ".tmp", flushes it and renames it over the file. On failure the
// old file is left as it was, the temporary is removed, and false is returned. Makes the
// documents folder when it is missing.
bool SaveHistoryFile(CSearchHistory& history);
bool SaveHistoryFile(CSearchHistory& history, const wce::WCHAR* path);

// SaveHistoryFile unless nothing changed since the file was last read or written; true when the
// file holds the history.
bool SaveHistoryNow(CSearchHistory& history);
