// Painting: merged update regions, erase before paint, class and pattern brushes, clipping of
// children and siblings, invalidation from a worker thread. Checked on the presented pixels.
#include <thread>
#include <vector>

#include "tests/user/UserFixture.h"

namespace user_test {
namespace {

using namespace wce;
using Lines = std::vector<std::string>;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class PaintTest : public UserTest {
protected:
    // The window's WM_PAINT fills everything it may with colour, and keeps rcPaint.
    void PaintsWith(const std::string& name, COLORREF colour, RECT* painted = nullptr) {
        // The pointer is copied into the handler, so the RECT it refers to has to live as long as
        // the window can still be painted. Messages other than WM_PAINT get no answer from this
        // handler.
        Handle(name, [colour, painted](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT paint;
            // BeginPaint limits the DC to the update region and marks that region valid. Without
            // it the window would stay invalid and be asked to paint again.
            HDC dc = BeginPaint(window, &paint);
            if (painted != nullptr)
                *painted = paint.rcPaint;
            UniqueBrush brush(CreateSolidBrush(colour));
            // Deliberately larger than the test windows, so the clipping alone decides which
            // pixels change.
            RECT all{0, 0, 1000, 1000};
            FillRect(dc, &all, brush.get());
            EndPaint(window, &paint);
            return 0;
        });
    }
    // Fills the window's whole client area through GetDC.
    void FillThroughGetDC(HWND window, COLORREF colour) {
        Run([&] {
            HDC dc = GetDC(window);
            UniqueBrush brush(CreateSolidBrush(colour));
            // Reaches past the window on all sides, so a clipping error at any edge would spill
            // outside. GetDC, unlike BeginPaint, does not limit drawing to an update region.
            RECT all{-1000, -1000, 1000, 1000};
            FillRect(dc, &all, brush.get());
            ReleaseDC(window, dc);
        });
    }
};

// The erase is logged after WM_PAINT because BeginPaint sends it while the paint is being handled.
// WM_NCPAINT is watched too, and its absence is part of the check. A window 50 wide starting at 10
// covers pixels 10 to 59, so 60 is the first one outside.
TEST_F(PaintTest, AShownWindowIsErasedWithItsClassBrushThenPainted) {
    m_log.Watch({WM_PAINT, WM_ERASEBKGND, WM_NCPAINT});
    Make("main", WS_VISIBLE, 10, 10, 50, 50);
    EXPECT_EQ(m_log.Lines(), (Lines{"main WM_PAINT", "main WM_ERASEBKGND"}));
    EXPECT_EQ(Pixel(10, 10), kBackground);
    EXPECT_EQ(Pixel(59, 59), kBackground);
    EXPECT_NE(Pixel(60, 60), kBackground);
}

TEST_F(PaintTest, InvalidationsMergeIntoOnePaintClippedToWhatWasInvalid) {
    RECT painted{};
    PaintsWith("main", kBlack, &painted);
    m_log.Watch({WM_PAINT, WM_ERASEBKGND});
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    // Removes any pending paint, so the white fill that follows is not painted over before the two
    // small areas are invalidated.
    Run([&] { ValidateRect(main, nullptr); });
    FillThroughGetDC(main, kWhite);
    m_log.Clear();
    Run([&] {
        RECT first{0, 0, 10, 10}, second{50, 50, 60, 60}, box{};
        InvalidateRect(main, &first, FALSE);
        // Only this call asks for an erase, and one such request is enough for the merged region
        // to be erased.
        InvalidateRect(main, &second, TRUE);
        EXPECT_TRUE(GetUpdateRect(main, &box, FALSE));
        EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}), (std::vector<LONG>{0, 0, 60, 60}));
    });
    EXPECT_EQ(m_log.Lines(), (Lines{"main WM_PAINT", "main WM_ERASEBKGND"}));
    // rcPaint is the bounding box of the two squares, (0, 0) to (60, 60), while the clip is the
    // region itself. That is why (5, 5) and (55, 55) turn black but (30, 30) stays white.
    EXPECT_EQ((std::vector<LONG>{painted.left, painted.top, painted.right, painted.bottom}),
              (std::vector<LONG>{0, 0, 60, 60}));
    EXPECT_EQ(Pixel(5, 5), kBlack);
    EXPECT_EQ(Pixel(55, 55), kBlack);
    EXPECT_EQ(Pixel(30, 30), kWhite);  // inside the box, outside the region
}

// Both calls are made in one Run, leaving no chance to paint between them. Validating the whole
// window empties the region, so no WM_PAINT is due.
TEST_F(PaintTest, ValidatedWindowsGetNoPaint) {
    m_log.Watch({WM_PAINT});
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    m_log.Clear();
    Run([&] {
        InvalidateRect(main, nullptr, TRUE);
        ValidateRect(main, nullptr);
    });
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(PaintTest, PatternBrushesStartAtTheWindowsClientOrigin) {
    // A 2 x 2 pattern: black at (0, 0) and (1, 1), white elsewhere.
    const std::uint32_t pixels[4] = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000};
    // The header alone is enough, since 32-bit BI_RGB has no colour table. The negative height
    // makes the rows run from the top down, so the first pixel of the array is the top left one.
    struct {
        BITMAPINFOHEADER header;
    } info{{sizeof(BITMAPINFOHEADER), 2, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0}};
    void* bits = nullptr;
    UniqueBitmap bitmap(
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
    // A row of two 32-bit pixels takes 8 bytes and needs no padding, so the four values can be
    // copied in one go.
    std::copy(pixels, pixels + 4, static_cast<std::uint32_t*>(bits));
    // Static because the registered class goes on using its brush, which therefore must not be
    // freed when the test returns.
    static UniqueBrush pattern(CreatePatternBrush(bitmap.get()));
    static UniqueBrush solid(CreateSolidBrush(RGB(0, 0, 255)));
    WNDCLASS info2{};
    info2.lpfnWndProc = &DefWindowProc;
    info2.hbrBackground = pattern.get();
    info2.lpszClassName = u"Patterned";
    Run([&] {
        RegisterClass(&info2);
        info2.hbrBackground = solid.get();
        // Registering a name twice fails with 0 and leaves the first class as it was. The pixels
        // checked below come from the pattern, not from the solid blue brush.
        EXPECT_EQ(RegisterClass(&info2), 0);
    });
    // Odd origins: a pattern anchored at the screen would start white here.
    for (POINT origin : {POINT{11, 31}, POINT{20, 40}}) {
        Run([&] {
            CreateWindowEx(0, u"Patterned", u"", WS_VISIBLE, origin.x, origin.y, 8, 8, nullptr, nullptr, nullptr,
                           nullptr);
        });
        EXPECT_EQ(Pixel(origin.x, origin.y), kBlack);
        EXPECT_EQ(Pixel(origin.x + 1, origin.y), kWhite);
        EXPECT_EQ(Pixel(origin.x + 1, origin.y + 1), kBlack);
    }
}

// Pairs a parent style with the colour expected inside the child after the parent has been filled.
struct ClipCase {
    DWORD parentStyle;
    COLORREF childPixelAfterParentFill;
};

class ChildClipTest : public PaintTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ChildClipTest, AParentDrawsOverItsChildrenOnlyWithoutClipChildren) {
    PaintsWith("child", kWhite);
    HWND main = Make("main", WS_VISIBLE | GetParam().parentStyle, 0, 0, 100, 100);
    Make("child", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, main);
    EXPECT_EQ(Pixel(15, 15), kWhite);
    // Filling through a DC invalidates nothing, so the child does not repaint itself. With
    // WS_CLIPCHILDREN its area is left out and stays white; without the style it is painted over
    // in black.
    FillThroughGetDC(main, kBlack);
    EXPECT_EQ(Pixel(50, 50), kBlack);
    EXPECT_EQ(Pixel(15, 15), GetParam().childPixelAfterParentFill);
}

INSTANTIATE_TEST_SUITE_P(Styles, ChildClipTest,
                         ::testing::Values(ClipCase{WS_CLIPCHILDREN, kWhite}, ClipCase{0, kBlack}));

// The two children overlap from 30 to 49 in both directions, and the one made second lies on top.
// Neither asks for sibling clipping in its style, yet the fill of the lower one must stop at the
// upper one, as (35, 35) shows.
TEST_F(PaintTest, SiblingsAboveAreAlwaysClipped) {
    PaintsWith("upper", kWhite);
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    HWND lower = Make("lower", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, main);
    Make("upper", WS_CHILD | WS_VISIBLE, 30, 30, 40, 40, main);
    FillThroughGetDC(lower, kBlack);
    EXPECT_EQ(Pixel(15, 15), kBlack);
    EXPECT_EQ(Pixel(35, 35), kWhite);
}

// Invalidating the whole parent invalidates the child as well. The parent has to go first: it does
// not clip its children, so painting later would cover what the child had drawn.
TEST_F(PaintTest, ParentsPaintBeforeTheirChildren) {
    m_log.Watch({WM_PAINT});
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    Make("child", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, main);
    m_log.Clear();
    Run([&] { InvalidateRect(main, nullptr, TRUE); });
    EXPECT_EQ(m_log.Lines(), (Lines{"main WM_PAINT", "child WM_PAINT"}));
}

// Each step uncovers what lies beneath at the same point: hiding the child brings back the
// parent's class brush, and destroying the parent brings back the desktop colour.
TEST_F(PaintTest, AHiddenChildUncoversItsParent) {
    PaintsWith("child", kWhite);
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, main);
    EXPECT_EQ(Pixel(15, 15), kWhite);
    Run([&] { ShowWindow(child, SW_HIDE); });
    EXPECT_EQ(Pixel(15, 15), kBackground);
    Run([&] { DestroyWindow(main); });
    EXPECT_EQ(Pixel(15, 15), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(PaintTest, InvalidatingFromAWorkerThreadWakesTheUiThreadToPaint) {
    m_log.Watch({WM_PAINT});
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    m_log.Clear();
    std::thread worker([&] { InvalidateRect(main, nullptr, TRUE); });
    // Joining before Idle makes sure the invalidation has been made by the time the test waits for
    // the window to settle. A paint in the log then shows that a request from another thread was
    // noticed.
    worker.join();
    Idle();
    EXPECT_EQ(m_log.Lines(), (Lines{"main WM_PAINT"}));
}

// Checks that a file with content is written and that something was presented, not what the
// picture shows.
TEST_F(PaintTest, AScreenshotIsWhatWasPresented) {
    Make("main", WS_VISIBLE, 0, 0, 100, 100);
    const std::filesystem::path path = std::filesystem::path(NERIKA_BINARY_DIR) / "user-tests-screen.png";
    ASSERT_TRUE(m_backend->SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_GT(m_backend->PresentCount(), 0);
}

}  // namespace
}  // namespace user_test
