#pragma once
// Finds the entries of one word dictionary that match a search term: every word of the term is
// looked up in the index, and of the lines matched by all words the ones of highest priority are
// kept, each once, ordered by priority (index order among equal priorities).
#include "platform/base/Types.h"
#include "words/SearchFlags.h"
#include "words/WordResult.h"

class CEdictSearch {
public:
    // Paths are cut to 259 characters. No file is opened until a search.
    CEdictSearch(const wce::WCHAR* indexPath, const wce::WCHAR* textPath, wce::WORD dicId = kNoDicId);
    ~CEdictSearch();
    CEdictSearch(const CEdictSearch&) = delete;
    CEdictSearch& operator=(const CEdictSearch&) = delete;

    // term: terminated EUC-JP words separated by spaces, folded in place by the flags.
    // count: in, the room of results; out, the number written (0 on failure). False when the
    // search could not run: no term, a file not openable, an index size unknown, no memory.
    bool Search(char* term, WordResult* results, int* count, wce::BYTE flags);

    static constexpr wce::WORD kNoDicId = 0x00FF;

private:
    wce::WCHAR m_indexPath[wce::MAX_PATH];
    wce::WCHAR m_textPath[wce::MAX_PATH];
    wce::WORD m_dicId;
};
