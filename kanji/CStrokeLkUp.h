#pragma once
// Kanji with a given stroke count (stroke.bin, layout in kanji/format/StrokeListLayout.h),
// opened by name in the search folders.
#include "platform/base/Types.h"

struct SearchFolders;

// The fixed name the stroke-count lookup always opens.
inline constexpr const wce::WCHAR* kStrokeFileName = u"stroke.bin";

class CStrokeLkUp {
public:
    CStrokeLkUp(const wce::WCHAR* strokeName, const SearchFolders& folders);
    ~CStrokeLkUp();
    CStrokeLkUp(const CStrokeLkUp&) = delete;
    CStrokeLkUp& operator=(const CStrokeLkUp&) = delete;

    // kanji receives the kanji numbers in the file's order. count: capacity on entry, kanji on
    // return. Returns the number of kanji; 0 on any failure or for a count the file lacks.
    int FindByStrokes(int strokes, wce::WORD* kanji, int& count);

private:
    wce::WCHAR m_strokeName[wce::MAX_PATH] = {};
    const SearchFolders& m_folders;
};
