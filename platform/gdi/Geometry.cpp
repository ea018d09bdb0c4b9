/*
 * Plain arithmetic on rectangles owned by the caller, with no lock and no shared state. Edges are
 * half-open, so a rectangle whose right is not beyond its left, or bottom not beyond its top,
 * holds no points and counts as empty. The combining calls rest on IsRectEmpty, and they store an
 * all-zero rectangle and return FALSE when nothing is left. They finish reading their inputs
 * before writing, so the destination may be one of the sources.
 */
#include "platform/gdi/Geometry.h"

#include <algorithm>

namespace wce {

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (rect == nullptr)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* destination, const RECT* source) {
    if (destination == nullptr || source == nullptr)
        return FALSE;
    *destination = *source;
    return TRUE;
}

// Null counts as empty, and so does an inverted rectangle such as left 10, right 5.
BOOL IsRectEmpty(const RECT* rect) {
    return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top;
}

// Compares coordinates, not areas: two empty rectangles at different places are not equal.
BOOL EqualRect(const RECT* first, const RECT* second) {
    if (first == nullptr || second == nullptr)
        return FALSE;
    return first->left == second->left && first->top == second->top && first->right == second->right &&
           first->bottom == second->bottom;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
    if (rect == nullptr)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Negative amounts shrink, with no stop at zero: left 0, right 10 with dx -6 gives left 6, right
// 4, which IsRectEmpty reports as empty.
BOOL InflateRect(RECT* rect, int dx, int dy) {
    if (rect == nullptr)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(RECT* destination, const RECT* first, const RECT* second) {
    if (destination == nullptr || first == nullptr || second == nullptr)
        return FALSE;
    // Takes the inner edge on each side. Spans 0..10 and 5..20 give 5..10; the separate spans 0..5
    // and 10..20 give 10..5, whose inverted edges the next test catches.
    const RECT result{std::max(first->left, second->left), std::max(first->top, second->top),
                      std::min(first->right, second->right), std::min(first->bottom, second->bottom)};
    if (IsRectEmpty(&result)) {
        SetRectEmpty(destination);
        return FALSE;
    }
    *destination = result;
    return TRUE;
}

BOOL UnionRect(RECT* destination, const RECT* first, const RECT* second) {
    if (destination == nullptr || first == nullptr || second == nullptr)
        return FALSE;
    // Empty inputs are left out, or their coordinates would stretch the result: an all-zero
    // rectangle joined with 10,10,20,20 must give 10,10,20,20, not 0,0,20,20.
    const bool firstEmpty = IsRectEmpty(first), secondEmpty = IsRectEmpty(second);
    if (firstEmpty && secondEmpty) {
        SetRectEmpty(destination);
        return FALSE;
    }
    if (firstEmpty)
        *destination = *second;
    else if (secondEmpty)
        *destination = *first;
    else
        *destination = RECT{std::min(first->left, second->left), std::min(first->top, second->top),
                            std::max(first->right, second->right), std::max(first->bottom, second->bottom)};
    return TRUE;
}

BOOL SubtractRect(RECT* destination, const RECT* first, const RECT* second) {
    if (destination == nullptr || first == nullptr || second == nullptr)
        return FALSE;
    RECT result = *first;
    RECT overlap;
    // Without an overlap the result stays equal to first.
    if (IntersectRect(&overlap, first, second)) {
        // Only a cut across the whole width or height leaves a rectangle.
        if (overlap.left == first->left && overlap.right == first->right) {
            // Taking 0,0,10,4 from 0,0,10,10 leaves 0,4,10,10. A band through the middle touches
            // neither edge, so first is kept whole. If second covers first, top moves down to
            // bottom and the empty test below returns FALSE.
            if (overlap.top == first->top)
                result.top = overlap.bottom;
            else if (overlap.bottom == first->bottom)
                result.bottom = overlap.top;
        } else if (overlap.top == first->top && overlap.bottom == first->bottom) {
            if (overlap.left == first->left)
                result.left = overlap.right;
            else if (overlap.right == first->right)
                result.right = overlap.left;
        }
    }
    if (IsRectEmpty(&result)) {
        SetRectEmpty(destination);
        return FALSE;
    }
    *destination = result;
    return TRUE;
}

// Leaving out right and bottom means that of two rectangles sharing an edge, only one claims a
// point on it.
BOOL PtInRect(const RECT* rect, POINT point) {
    return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

}  // namespace wce
