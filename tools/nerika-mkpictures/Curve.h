#pragma once
// Points along a cubic Bézier curve, for strokes and outlines.
#include <vector>

#include "tools/nerika-mkpictures/Mask.h"

// count + 1 points from p0 to p3, evenly spaced in the curve's parameter.
std::vector<Point> Bezier(Point p0, Point p1, Point p2, Point p3, int count);
// Widths that swell from start to middle and taper to end along count + 1 points.
std::vector<float> SwellingWidths(float start, float middle, float end, int count);
