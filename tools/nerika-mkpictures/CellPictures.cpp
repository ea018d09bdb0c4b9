/*
 * Draws the background of a cell in one of its states. LookOf picks the colours, and DrawCell lays
 * them down in a fixed order: the rim as a full rounded square, the face inside it, a white sheen
 * and a thin highlight. Only the rim width depends on the kind outside LookOf.
 */
#include "tools/nerika-mkpictures/CellPictures.h"

#include <algorithm>

#include "tools/nerika-mkpictures/Canvas.h"
#include "tools/nerika-mkpictures/Palette.h"

namespace {

struct CellLook {
    Colour top;
    Colour bottom;
    Colour rim;
    float gloss;  // white laid over the upper half
};

CellLook LookOf(CellKind kind) {
    switch (kind) {
        case CellKind::Selected:
            return {Rgb(0xFFF8E4), Rgb(0xF4DFA6), kVermilion, 0.5f};
        case CellKind::Disabled:
            return {Rgb(0x686D77), Rgb(0x4A4E57), Rgb(0x373A41), 0.18f};
        case CellKind::Pressed:
            return {Rgb(0xE2603F), kVermilionDeep, Rgb(0x7E2514), 0.2f};
        // Shares its look with any value outside the enum, so a look is always returned.
        case CellKind::Normal:
        default:
            return {kIndigoLight, kIndigoDeep, Rgb(0x0E1C3A), 0.2f};
    }
}

}  // namespace

Picture DrawCell(CellKind kind) {
    const CellLook look = LookOf(kind);
    constexpr float kEdge = 0.5f;
    constexpr float kRadius = 7;
    const float size = static_cast<float>(kCellSize);
    Canvas canvas(kCellSize, kCellSize);

    Mask outer(kCellSize, kCellSize);
    outer.AddRoundedRectangle(kEdge, kEdge, size - kEdge, size - kEdge, kRadius);
    canvas.Paint(outer, look.rim);

    const float rim = kind == CellKind::Selected ? 2.5f : 1.5f;
    Mask face(kCellSize, kCellSize);
    // The radius shrinks with the inset, which keeps the rim equally wide around the corners: for
    // Selected the face starts at 3 with radius 4.5.
    face.AddRoundedRectangle(kEdge + rim, kEdge + rim, size - kEdge - rim, size - kEdge - rim, kRadius - rim);
    canvas.Paint(face, [&](float, float y) { return Mix(look.top, look.bottom, y / size); });

    // A soft sheen fading out towards the middle.
    canvas.Paint(face, [&](float, float y) {
        // Full gloss at the top edge, none from 55% of the height down; max keeps the alpha from
        // going negative below that.
        const float fade = std::max(0.0f, 1 - y / (size * 0.55f));
        return Rgb(0xFFFFFF, look.gloss * fade);
    });

    // A light line under the rim at the top catches the eye as an edge.
    Mask shine(kCellSize, kCellSize);
    // Starts and ends one radius in, clear of the rounded corners. With a rim of 1.5 it runs at y
    // = 2.6.
    shine.AddSegment({kRadius, kEdge + rim + 0.6f}, {size - kRadius, kEdge + rim + 0.6f}, 0.8f);
    canvas.Paint(shine, Rgb(0xFFFFFF, 0.35f));
    // The corners outside the outer shape become the transparent colour, and the partly covered
    // edge pixels are blended with white.
    return canvas.Keyed(kTransparentRgb, 0xFFFFFF);
}
