// Drawing from two threads at once, each on its own bitmap, gives the same pixels as drawing
// from one; the lock can be held around several calls.
#include <thread>
#include <vector>

#include "platform/gdi/internal/GdiLock.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;

void DrawCells(HDC dc, COLORREF color) {
    UniqueBrush brush(CreateSolidBrush(color));
    for (int round = 0; round < 200; ++round) {
        const RECT cell{(round % 10) * 4, (round / 10) * 2, (round % 10) * 4 + 4, (round / 10) * 2 + 2};
        FillRect(dc, &cell, brush.get());
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 0, 0, u"x", 1);
    }
}

TEST(GdiLock, TwoThreadsDrawingApartGetTheirOwnPixels) {
    DibCanvas first(40, 40, RGB(255, 255, 255)), second(40, 40, RGB(255, 255, 255));
    DibCanvas expected(40, 40, RGB(255, 255, 255));
    DrawCells(expected.Dc(), RGB(0, 0, 255));
    std::thread worker([&] { DrawCells(second.Dc(), RGB(0, 0, 255)); });
    DrawCells(first.Dc(), RGB(0, 0, 255));
    worker.join();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(first.At(x, y), expected.At(x, y));
            ASSERT_EQ(second.At(x, y), expected.At(x, y));
        }
}

TEST(GdiLock, IsRecursiveAroundDrawingCalls) {
    DibCanvas canvas(4, 4);
    GdiLockGuard outer(GdiLock());
    GdiLockGuard inner(GdiLock());
    EXPECT_EQ(SetPixel(canvas.Dc(), 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
}

}  // namespace
