/*
 * Builds the picture in layers: each shape is drawn as coverage into its own full-size mask, then
 * painted onto one canvas in gradients or flat colours. The book and seal follow the sun, and the
 * result is laid over white.
 */
#include "tools/nerika-mkpictures/TitlePicture.h"

#include "tools/nerika-mkpictures/Canvas.h"
#include "tools/nerika-mkpictures/Emblems.h"
#include "tools/nerika-mkpictures/Palette.h"

Picture DrawTitlePicture(const FontFace& serif, const FontFace& sans) {
    Canvas canvas(kTitleWidth, kTitleHeight);
    const float cx = kTitleWidth / 2.0f;

    Mask name(kTitleWidth, kTitleHeight);
    serif.DrawCentred(name, "Nerika", cx, 42, 36, 0.5f);
    canvas.Paint(name, [](float, float y) { return Mix(kIndigoLight, kIndigoDeep, (y - 14) / 30); });

    Mask subtitle(kTitleWidth, kTitleHeight);
    sans.DrawCentred(subtitle, "JAPANESE  \xB7  ENGLISH", cx, 60, 9.5f, 1.2f);
    canvas.Paint(subtitle, Rgb(0x6B7385));

    Mask sun(kTitleWidth, kTitleHeight);
    sun.AddCircle(cx, 106, 28);
    // The circle spans y 106 - 28 = 78 to 134, so (y - 78) / 56 runs from 0 to 1.
    canvas.Paint(sun, [](float, float y) { return Mix(Rgb(0xE4603F), kVermilionDeep, (y - 78) / 56); });

    BookLook look{kIndigo, kIndigoDeep, kPaper, kPaperShade, kPaperEdge, true};
    PaintOpenBook(canvas, cx, 100, 152, 68, look);

    PaintSeal(canvas, 136, 140, 26, kVermilion, kPaper);
    return canvas.Over(0xFFFFFF);
}
