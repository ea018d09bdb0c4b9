/*
 * Answers metric queries from two sources: the current screen size, which SetScreenSize can
 * change, and a fixed table. Both functions hold the GDI lock, so a query does not run in the
 * middle of a size change.
 */
#include "platform/gdi/SystemMetrics.h"

#include "platform/gdi/internal/GdiLock.h"

namespace wce {

namespace {

constexpr int kNavigationBarHeight = 26;
constexpr int kMenuBarHeight = 26;

int screenWidth = 240;
int screenHeight = 320;

// Metrics that do not depend on the screen size, as a table.
struct FixedMetric {
    int index;
    int value;
};
constexpr FixedMetric kFixedMetrics[] = {
    {SM_CXVSCROLL, 13},
    {SM_CYHSCROLL, 13},
    {SM_CYCAPTION, kNavigationBarHeight},
    {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},
    {SM_CXDLGFRAME, 3},
    {SM_CYDLGFRAME, 3},
    {SM_CXICON, 32},
    {SM_CYICON, 32},
    {SM_CYMENU, kMenuBarHeight},
    {SM_MOUSEPRESENT, 0},
    {SM_CYVSCROLL, 13},
    {SM_CXHSCROLL, 13},
    {SM_DEBUG, 0},
    {SM_CXDOUBLECLK, 4},
    {SM_CYDOUBLECLK, 4},
    {SM_CXICONSPACING, 75},
    {SM_CYICONSPACING, 75},
    {SM_CXEDGE, 2},
    {SM_CYEDGE, 2},
    {SM_CXSMICON, 16},
    {SM_CYSMICON, 16},
};

}  // namespace

int GetSystemMetrics(int index) {
    GdiLockGuard guard(GdiLock());
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
            return screenWidth;
        case SM_CYSCREEN:
            return screenHeight;
        // Leaves out the navigation bar but not the menu bar: 320 - 26 = 294 at the default size.
        case SM_CYFULLSCREEN:
            return screenHeight - kNavigationBarHeight;
        default:
            break;
    }
    for (const FixedMetric& metric : kFixedMetrics)
        if (metric.index == index)
            return metric.value;
    // An unknown index cannot be told from a metric whose value is 0, such as SM_MOUSEPRESENT.
    return 0;
}

void SetScreenSize(int width, int height) {
    GdiLockGuard guard(GdiLock());
    // One bad dimension rejects both, so width and height change together or not at all.
    if (width <= 0 || height <= 0)
        return;
    screenWidth = width;
    screenHeight = height;
}

}  // namespace wce
