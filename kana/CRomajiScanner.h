#pragma once
// Cuts typed romaji into units, each of which becomes one or two EUC-JP characters.
#include "platform/base/Types.h"

// What one unit of typed text becomes.
struct RomajiUnit {
    struct Piece {
        wce::BYTE bytes[2];
        int length;  // 2 for a kana or the long-vowel mark, 1 for a byte passed through
    };
    Piece pieces[2];
    int pieceCount;
    int consumed;  // typed characters used
};

class CRomajiScanner {
public:
    explicit CRomajiScanner(const wce::WCHAR* text);

    bool AtEnd() const;
    // Scans the unit at the current position and moves past it. Not to be called at the end.
    RomajiUnit Next();

private:
    const wce::WCHAR* m_position;
};
