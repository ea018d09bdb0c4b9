/*
 * Limits a grid dimension: 0 becomes 2, 4 stays, 9 becomes 6.
 */
#include "gridmenu/GridMenuSelected.h"

#include <algorithm>

int ClampGridCells(int count) {
    return std::clamp(count, kMinGridCells, kMaxGridCells);
}
