#pragma once
// The drawings that the title picture and the about icon share: an open book, and a seal with
// the katakana ne of the program's name cut into it.
#include "tools/nerika-mkpictures/Canvas.h"

struct BookLook {
    Colour cover;
    Colour coverShade;
    Colour page;
    Colour pageShade;  // towards the spine
    Colour pageEdge;   // the stacked pages under the top ones
    bool writing = true;
};

// The book's pages span width around centreX, from top (outer corners) to top + height (spine foot).
void PaintOpenBook(Canvas& canvas, float centreX, float top, float width, float height, const BookLook& look);
// A square seal of side size at (left, top): ink colour with the sign in paper colour.
void PaintSeal(Canvas& canvas, float left, float top, float size, Colour ink, Colour paper);
