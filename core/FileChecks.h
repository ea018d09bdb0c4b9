#pragma once
// Small tests of a data file on a device path, shared by the data-file lookup, the search
// folders and the dictionary list.
#include "platform/base/Types.h"

// The file opens for reading.
bool FileExists(const wce::WCHAR* path);
// The file opens for reading and its first two bytes, little-endian, equal tag.
bool FileHasTag(const wce::WCHAR* path, wce::WORD tag);
