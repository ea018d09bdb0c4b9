#pragma once
// nerika-lookup's work: a word search over the installed dictionary set, as the English and
// Japanese search screens run it, with the entry lines printed as UTF-8.
#include <string>
#include <vector>

struct LookupOptions {
    bool japanese = false;  // romaji (or kana) term, searched as the Japanese flow does
    bool exact = false;
    std::vector<std::string> terms;  // UTF-8 words, joined by spaces
};

// Exit statuses.
inline constexpr int kLookupFound = 0;
inline constexpr int kLookupNothing = 1;
inline constexpr int kLookupError = 2;

// Room of a search term with its terminator, as the search screens hold it.
inline constexpr int kLookupTermSize = 100;

// The EUC-JP search term of the options; false when it comes out empty.
bool MakeLookupTerm(const LookupOptions& options, char (&term)[kLookupTermSize]);

// The Japanese flow's finishing of a converted term: a final "n" becomes ん and a final "N" ン
// when two more bytes fit in a buffer of size bytes, otherwise it is dropped.
void FinishKanaTerm(char* term, int size);

// Loads the settings and the dictionary set, searches, and fills output (one UTF-8 entry line per
// result) or message (what to tell the user). Returns the exit status.
int RunLookup(const LookupOptions& options, std::string& output, std::string& message);
