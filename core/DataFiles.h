#pragma once
// Names and paths of the kanji and stroke data files.
#include <cstddef>

#include "platform/base/Types.h"

enum class DataFileKind { Data, Bushu, Radical, Stroke, Reading, Meaning, StrokeIndex, StrokeData };

struct DataFileNameRequest {
    DataFileKind kind;
    wce::WCHAR* buffer;
    std::size_t capacity;
};

// Writes the file name of each requested kind: the registry value when it is a string that fits,
// else the default. The key is opened once for all requests.
void GetDataFileNames(DataFileNameRequest* requests, std::size_t count);
// Data folder, "\", and the kind's file name, cut to 259 characters.
bool GetDataFilePath(DataFileKind kind, wce::WCHAR* buffer, std::size_t capacity);
// Path of a font file ("LgFont"/"SmFont" or the default), found through the search folders.
bool GetFontFilePath(bool large, wce::WCHAR* buffer, std::size_t capacity);
