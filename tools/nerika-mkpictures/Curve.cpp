/*
 * Turns a cubic curve into sample points and makes matching stroke widths; called with the same
 * count, at least 1 since t divides by it, the two lists have equal length, as Mask::AddStroke
 * requires.
 */
#include "tools/nerika-mkpictures/Curve.h"

#include <cmath>

std::vector<Point> Bezier(Point p0, Point p1, Point p2, Point p3, int count) {
    std::vector<Point> points;
    for (int i = 0; i <= count; ++i) {
        const float t = static_cast<float>(i) / count;
        const float u = 1 - t;
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        points.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
    return points;
}

std::vector<float> SwellingWidths(float start, float middle, float end, int count) {
    std::vector<float> widths;
    for (int i = 0; i <= count; ++i) {
        const float t = static_cast<float>(i) / count;
        // A sine bump keeps the middle full and the ends soft.
        const float bump = std::sin(t * 3.14159265f);
        // With start 2, middle 6 and end 4, the halfway base is 3 and the full bump adds 6 - 3,
        // giving 6.
        const float base = start + (end - start) * t;
        widths.push_back(base + (middle - (start + end) / 2) * bump);
    }
    return widths;
}
