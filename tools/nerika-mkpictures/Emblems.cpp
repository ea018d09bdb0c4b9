/*
 * Builds each emblem from back to front as layers, where every layer is a mask of the canvas's
 * size that is filled with shapes and then painted in one colour or gradient. Later layers cover
 * earlier ones, so the order of the Paint calls is part of the drawing: cover, page edges, page,
 * spine, writing for the book, and body, border, sign for the seal. Measures are fractions of the
 * size passed in, so the same code serves large and small pictures, with a few minimum line widths
 * for the small ones.
 */
#include "tools/nerika-mkpictures/Emblems.h"

#include <cmath>

#include "tools/nerika-mkpictures/Curve.h"

namespace {

// One page's outline; side -1 is the left page, +1 the right one.
std::vector<Point> PageOutline(float cx, float top, float w, float h, float side, float drop) {
    // dx counts from the spine and is mirrored by side, and 0.5 is the outer edge because w spans
    // both pages. With cx 100 and w 80, dx 0.5 lands on 140 for the right page and 60 for the
    // left.
    auto at = [&](float dx, float dy) { return Point{cx + side * dx * w, top + dy * h + drop}; };
    std::vector<Point> outline = Bezier(at(0, 0.10f), at(0.12f, -0.02f), at(0.32f, 0.0f), at(0.5f, 0.03f), 16);
    // The top edge ran from the spine outwards, so this one must run back to the spine; otherwise
    // the joined outline would cross itself. AddPolygon closes the loop along the spine.
    const std::vector<Point> bottom = Bezier(at(0.5f, 0.86f), at(0.32f, 0.83f), at(0.12f, 0.88f), at(0, 1.0f), 16);
    outline.insert(outline.end(), bottom.begin(), bottom.end());
    return outline;
}

void PaintWriting(Canvas& canvas, float cx, float top, float w, float h) {
    // Left page: columns of small characters read top to bottom, right to left, as Japanese
    // is set; each character is a few strokes picked from a handful of shapes.
    Mask columns(canvas.Width(), canvas.Height());
    const float stroke = std::max(1.0f, w * 0.008f);
    const float cell = w * 0.06f;
    // One row per column of writing, holding shape numbers for the switch below. A -1 ends the
    // column early, so the fourth column has only two characters.
    const int shapes[5][4] = {{0, 3, 1, 4}, {2, 0, 4, -1}, {1, 4, 3, 2}, {3, 1, -1, -1}, {4, 2, 0, 1}};
    for (int c = 0; c < 5; ++c) {
        // Column 0 lies nearest the spine, which makes it the rightmost. With w 100 the column
        // centres run from 8.5 to 39.7 left of cx, and half a cell is taken off to get the left
        // edge.
        const float x = cx - w * (0.085f + 0.078f * static_cast<float>(c)) - cell / 2;
        const float lift = h * 0.06f * (1 - static_cast<float>(c) / 5);  // pages rise from the spine
        for (int k = 0; k < 4 && shapes[c][k] >= 0; ++k) {
            // Characters are 1.45 cells apart, which leaves a gap of 0.45 cell between them.
            const float y = top + h * 0.20f + static_cast<float>(k) * cell * 1.45f - lift;
            auto at = [&](float u, float v) { return Point{x + u * cell, y + v * cell}; };
            switch (shapes[c][k]) {
                case 0:  // a cross
                    columns.AddSegment(at(0.05f, 0.45f), at(0.95f, 0.45f), stroke);
                    columns.AddSegment(at(0.5f, 0.0f), at(0.5f, 1.0f), stroke);
                    break;
                case 1:  // a box
                    columns.AddSegment(at(0.1f, 0.1f), at(0.9f, 0.1f), stroke);
                    columns.AddSegment(at(0.1f, 0.1f), at(0.1f, 0.9f), stroke);
                    columns.AddSegment(at(0.9f, 0.1f), at(0.9f, 0.9f), stroke);
                    columns.AddSegment(at(0.1f, 0.9f), at(0.9f, 0.9f), stroke);
                    break;
                case 2:  // two bars
                    columns.AddSegment(at(0.2f, 0.25f), at(0.8f, 0.25f), stroke);
                    columns.AddSegment(at(0.0f, 0.8f), at(1.0f, 0.8f), stroke);
                    break;
                case 3:  // a roof over a stem
                    columns.AddSegment(at(0.5f, 0.0f), at(0.0f, 0.55f), stroke);
                    columns.AddSegment(at(0.5f, 0.0f), at(1.0f, 0.55f), stroke);
                    columns.AddSegment(at(0.5f, 0.35f), at(0.5f, 1.0f), stroke);
                    break;
                default:  // a bar over a hooked stem
                    columns.AddSegment(at(0.0f, 0.15f), at(1.0f, 0.15f), stroke);
                    columns.AddSegment(at(0.55f, 0.15f), at(0.55f, 0.95f), stroke);
                    columns.AddSegment(at(0.55f, 0.95f), at(0.3f, 0.8f), stroke);
                    break;
            }
        }
    }
    canvas.Paint(columns, Rgb(0x3A3F4B, 0.9f));

    // Right page: a headword and lines of English.
    Mask head(canvas.Width(), canvas.Height());
    Mask lines(canvas.Width(), canvas.Height());
    const float lengths[6] = {0.22f, 0.34f, 0.30f, 0.36f, 0.26f, 0.32f};
    for (int l = 0; l < 6; ++l) {
        const float y = top + h * (0.20f + 0.10f * static_cast<float>(l));
        const float x0 = cx + w * 0.07f;
        // A mask holds coverage but no colour, so the headword needs its own mask to be painted
        // darker than the lines.
        Mask& target = l == 0 ? head : lines;
        // The longest line ends 0.07 + 0.36 = 0.43 of w from the spine, short of the page's outer
        // edge at about 0.49.
        target.AddSegment({x0, y}, {x0 + w * lengths[l], y}, l == 0 ? stroke * 2.0f : stroke * 1.1f);
    }
    canvas.Paint(head, Rgb(0x2A3550));
    canvas.Paint(lines, Rgb(0x8C93A3));
}

}  // namespace

void PaintOpenBook(Canvas& canvas, float cx, float top, float w, float h, const BookLook& look) {
    const int cw = canvas.Width(), ch = canvas.Height();
    // The cover, a little wider and lower than the pages.
    Mask cover(cw, ch);
    // The cover gets 2 * pad more width, which is one pad on each side. With w 100, pad is 3.5 and
    // the cover reaches 53.5 from the spine, against 49.3 for the pages.
    const float pad = w * 0.035f;
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Point> outline = PageOutline(cx, top, w + 2 * pad, h, side, pad * 1.4f);
        cover.AddPolygon(outline);
    }
    // The cover's lowest point is h + 1.4 pad below top, so dividing by h + 2 pad keeps the factor
    // below 1. Mix does not clamp it.
    canvas.Paint(cover, [&](float, float y) { return Mix(look.cover, look.coverShade, (y - top) / (h + pad * 2)); });

    for (float side : {-1.0f, 1.0f}) {
        // Stacked pages show as thin edges below the top page.
        for (float drop : {pad * 1.0f, pad * 0.5f}) {
            // The edges must be painted before the page, which then hides all but their lowered
            // rim. At the spine foot they reach 1 pad below the page and the cover 1.4 pad, so a
            // strip of cover still shows.
            Mask edge(cw, ch);
            edge.AddPolygon(PageOutline(cx, top, w - 2 * pad * 0.2f, h, side, drop));
            canvas.Paint(edge, look.pageEdge);
        }
        Mask page(cw, ch);
        page.AddPolygon(PageOutline(cx, top, w - 2 * pad * 0.2f, h, side, 0));
        canvas.Paint(page, [&](float x, float) {
            // The distance is 0 at the spine and 1 at w / 2. Multiplied by 4 and capped at 1, it
            // confines the shading to the inner quarter: with w 80, the plain page colour starts
            // 10 pixels out.
            const float fromSpine = std::fabs(x - cx) / (w / 2);
            return Mix(look.pageShade, look.page, std::min(1.0f, fromSpine * 4.0f));
        });
    }
    Mask spine(cw, ch);
    spine.AddSegment({cx, top + h * 0.11f}, {cx, top + h * 0.99f}, std::max(1.0f, w * 0.008f));
    canvas.Paint(spine, Mix(look.pageShade, look.coverShade, 0.4f));
    if (look.writing)
        PaintWriting(canvas, cx, top, w, h);
}

void PaintSeal(Canvas& canvas, float left, float top, float size, Colour ink, Colour paper) {
    const int cw = canvas.Width(), ch = canvas.Height();
    Mask body(cw, ch);
    body.AddRoundedRectangle(left, top, left + size, top + size, size * 0.14f);
    canvas.Paint(body, ink);
    // A thin inner border, as carved seals have.
    Mask border(cw, ch);
    const float inset = size * 0.09f;
    const float line = std::max(0.8f, size * 0.035f);
    // The border is a filled shape with a smaller one cut out of it. For size 100 it covers 9 to
    // 12.5 from each side.
    border.AddRoundedRectangle(left + inset, top + inset, left + size - inset, top + size - inset, size * 0.08f);
    Mask inner(cw, ch);
    inner.AddRoundedRectangle(left + inset + line, top + inset + line, left + size - inset - line,
                              top + size - inset - line, size * 0.05f);
    border.Subtract(inner);
    canvas.Paint(border, paper);

    // The katakana ne, in four brush strokes.
    const float s = size - 2 * (inset + line) - size * 0.08f;
    const float ox = left + inset + line + size * 0.04f;
    const float oy = top + inset + line + size * 0.04f;
    auto at = [&](float x, float y) { return Point{ox + x * s, oy + y * s}; };
    auto width = [&](float fraction) { return fraction * s; };
    Mask sign(cw, ch);
    sign.AddStroke({at(0.46f, 0.06f), at(0.52f, 0.14f), at(0.57f, 0.22f)}, {width(0.10f), width(0.13f), width(0.12f)});
    std::vector<Point> bend = {at(0.16f, 0.38f), at(0.50f, 0.36f), at(0.80f, 0.34f)};
    const std::vector<Point> down = Bezier(at(0.80f, 0.34f), at(0.62f, 0.52f), at(0.42f, 0.66f), at(0.12f, 0.78f), 12);
    // The curve's first point is already the last one of bend, so it is skipped.
    bend.insert(bend.end(), down.begin() + 1, down.end());
    std::vector<float> bendWidths = {width(0.10f), width(0.11f), width(0.13f)};
    // Starting at 1 matches the skipped point: 3 + 12 widths for 3 + 12 points. AddStroke draws
    // nothing when the counts differ.
    for (std::size_t i = 1; i < down.size(); ++i)
        bendWidths.push_back(width(0.13f - 0.05f * static_cast<float>(i) / static_cast<float>(down.size())));
    sign.AddStroke(bend, bendWidths);
    sign.AddStroke({at(0.50f, 0.56f), at(0.50f, 0.76f), at(0.50f, 0.96f)}, {width(0.12f), width(0.12f), width(0.09f)});
    sign.AddStroke({at(0.62f, 0.62f), at(0.74f, 0.72f), at(0.86f, 0.84f)}, {width(0.08f), width(0.12f), width(0.13f)});
    canvas.Paint(sign, paper);
}
