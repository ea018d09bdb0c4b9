#pragma once
// nerika-mkdict's work: an EDICT file in, one or more word dictionaries (text and index) out.
//
// Output files: OUT_PREFIX.dic (text) and OUT_PREFIX.idx (index); when the text passes
// 8,388,608 bytes, further parts OUT_PREFIX-2.dic/.idx, OUT_PREFIX-3.dic/.idx and so on, each a
// complete dictionary named "NAME 1/3", "NAME 2/3" ... (just NAME when there is one part).
// Common entries ("(P)") come first, so they all lie in the first part. Each part's text starts
// with EDICT's header line (or an empty line), so no entry is the first line of its file.
// Files are written under temporary names and renamed when complete.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/nerika-mkdict/EdictSource.h"
#include "tools/nerika-mkdict/TranslationList.h"
#include "words/format/WordDicFormat.h"

struct MakeDictOptions {
    std::string name;  // UTF-8; default: the input file's name without extension
    bool utf8 = false;
    std::string translations;  // the .index of a translation list (TranslationList.h), or empty
};

struct DicPartSummary {
    std::filesystem::path textPath;
    std::filesystem::path indexPath;
    std::string name;  // as stored, Windows-1252
    std::size_t lineCount = 0;
    std::size_t keyCount = 0;
    std::size_t textSize = 0;
};

// The path of part number (1-based) with the given extension (".dic" or ".idx").
std::filesystem::path PartPath(const std::string& outPrefix, std::size_t number, const char* extension);

// Builds the parts of source under outPrefix, each with at most maxPartText bytes of text (the
// format's limit unless smaller), ranking keys with the translation list when there is one. False
// with error on failure.
bool BuildDictionary(const EdictSource& source, const std::string& outPrefix, const std::string& name,
                     const TranslationList* translations, std::vector<DicPartSummary>& parts, std::string& error,
                     std::size_t maxPartText = wordfile::kMaxTextSize);

// Reads input and builds; reports each part to log and failures to errors. Returns the process
// exit status.
int MakeDict(const std::string& input, const std::string& outPrefix, const MakeDictOptions& options, std::ostream& log,
             std::ostream& errors);
