/*
 * Paints the about icon from back to front, tile, sun, then book, so each shape covers what lies
 * under it.
 */
#include "tools/nerika-mkpictures/AboutIcon.h"

#include "tools/nerika-mkpictures/Canvas.h"
#include "tools/nerika-mkpictures/Emblems.h"
#include "tools/nerika-mkpictures/Palette.h"

Picture DrawAboutIcon() {
    constexpr int kSize = kAboutIconSize;
    Canvas canvas(kSize, kSize);
    Mask tile(kSize, kSize);
    // The one-pixel margin and the rounded corners stay unpainted and come out white through Over.
    tile.AddRoundedRectangle(1, 1, kSize - 1, kSize - 1, 9);
    canvas.Paint(tile, [](float, float y) { return Mix(kIndigoLight, kIndigoDeep, y / kSize); });

    Mask sun(kSize, kSize);
    sun.AddCircle(25, 22, 10);
    canvas.Paint(sun, kVermilion);

    BookLook look{Rgb(0x0E1C3A), Rgb(0x0E1C3A), kPaper, kPaperShade, kPaperEdge, false};
    PaintOpenBook(canvas, 25, 25, 36, 17, look);
    return canvas.Over(0xFFFFFF);
}
