// Window scroll bars (visibility, client area, clamping, stylus codes and repeats), the wait
// cursor over the presented screen, and bitmaps loaded from the module's PNG resources.
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/gdi/internal/Png.h"
#include "tests/user/UserFixture.h"

namespace user_test {
namespace {

using namespace wce;
using Lines = std::vector<std::string>;

class ScrollBarTest : public UserTest {
protected:
    // A 100 x 100 window at the screen's corner; its bar is x 87..99, arrows 13 px high.
    HWND MakeList(int maximum, UINT page) {
        HWND list = Make("list", WS_VISIBLE, 0, 0, 100, 100);
        Run([&] {
            // The mask sets range, page and position together. The range starts at 0 and so does
            // the position, and the last field, the tracking position, is not covered by the mask.
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, maximum, page, 0, 0};
            SetScrollInfo(list, SB_VERT, &info, TRUE);
        });
        return list;
    }
    int ClientWidth(HWND window) {
        RECT client{};
        Run([&] { GetClientRect(window, &client); });
        // A client rectangle starts at 0, so its right edge is also its width.
        return client.right;
    }
};

TEST_F(ScrollBarTest, TheBarShowsOnlyWhileTheRangeDoesNotFitThePage) {
    // The range 0 to 9 has ten positions and the page holds ten, so everything fits and there is
    // no bar.
    HWND list = MakeList(9, 10);
    EXPECT_EQ(ClientWidth(list), 100);
    m_log.Watch({WM_SIZE});
    m_log.Clear();
    Run([&] {
        // The mask names the range alone, so the page of 10 stays and the 0 in its field is
        // ignored. Twenty positions no longer fit, and the bar takes 13 pixels from the client
        // width, leaving the 87 reported in WM_SIZE.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 19, 0, 0, 0};
        SetScrollInfo(list, SB_VERT, &info, TRUE);
    });
    EXPECT_EQ(ClientWidth(list), 100 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(m_log.Lines(), (Lines{"list WM_SIZE 87x100"}));
    EXPECT_EQ(Pixel(93, 50), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(Pixel(50, 50), kBackground);
    Run([&] {
        // Returns the previous position, 0. The requested 15 is cut to the last one that still
        // fills a page: 19 - 10 + 1 = 10.
        EXPECT_EQ(SetScrollPos(list, SB_VERT, 15, TRUE), 0);
        EXPECT_EQ(GetScrollPos(list, SB_VERT), 10);  // max - page + 1
        // Six positions fit the page of 10 again, so the position falls back to 0 and the bar goes
        // away, giving its strip back to the client area.
        SetScrollRange(list, SB_VERT, 0, 5, TRUE);
        EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);
    });
    EXPECT_EQ(ClientWidth(list), 100);
    EXPECT_EQ(Pixel(93, 50), kBackground);
}

struct PenCase {
    const char* name;
    int y;
    const char* code;
};

class ScrollBarPenTest : public ScrollBarTest, public ::testing::WithParamInterface<PenCase> {};

// The button messages are watched to show that a tap on the bar does not also reach the window as
// a click. At position 0 the thumb sits at the top of the shaft, so y 50 lies below it and pages
// down. There is no shaft above the thumb to tap, hence no page up case.
TEST_P(ScrollBarPenTest, ATapOnAPartSendsItsCodeThenEndScroll) {
    MakeList(99, 10);
    m_log.Watch({WM_VSCROLL, WM_LBUTTONDOWN, WM_LBUTTONUP});
    m_log.Clear();
    Tap(93, GetParam().y);
    EXPECT_EQ(m_log.Lines(),
              (Lines{std::string("list WM_VSCROLL ") + GetParam().code, "list WM_VSCROLL SB_ENDSCROLL"}));
}

INSTANTIATE_TEST_SUITE_P(Parts, ScrollBarPenTest,
                         ::testing::Values(PenCase{"up", 5, "SB_LINEUP"}, PenCase{"down", 95, "SB_LINEDOWN"},
                                           PenCase{"below", 50, "SB_PAGEDOWN"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition) {
    HWND list = MakeList(99, 10);
    Handle("list", [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_VSCROLL && LOWORD(wParam) == SB_PAGEUP)
            SetScrollPos(window, SB_VERT, GetScrollPos(window, SB_VERT) - 10, TRUE);
        return std::nullopt;
    });
    m_log.Watch({WM_VSCROLL});
    m_log.Clear();
    // The thumb is 8 px at the top of a 74 px shaft (13..86), 66 px of travel for 90 positions.
    Inject(InputEvent{InputEvent::Kind::PenDown, 93, 15});
    // The pen has moved 33 pixels from where it gripped the thumb, and 33 * 90 / 66 gives position
    // 45. The 90 comes from 99 - 10 + 1.
    Inject(InputEvent{InputEvent::Kind::PenMove, 93, 48});
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    Run([&] { GetScrollInfo(list, SB_VERT, &info); });
    EXPECT_EQ(info.nTrackPos, 45);
    // Dragging changes only the tracking position. The real position stays until the window sets
    // it in answer to the scroll messages.
    EXPECT_EQ(info.nPos, 0);
    Inject(InputEvent{InputEvent::Kind::PenUp, 93, 48});
    // Pressing on the thumb sends nothing by itself. The move gives the tracking code, and lifting
    // the pen gives the final position followed by the end code.
    EXPECT_EQ(m_log.Lines(), (Lines{"list WM_VSCROLL SB_THUMBTRACK 45", "list WM_VSCROLL SB_THUMBPOSITION 45",
                                    "list WM_VSCROLL SB_ENDSCROLL"}));
}

// The first SB_LINEDOWN comes from the press and the other two are repeats within the 650 ms of
// virtual time. Lifting the pen ends the repeating and sends the end code once.
TEST_F(ScrollBarTest, AHeldArrowRepeats) {
    MakeList(99, 10);
    m_log.Watch({WM_VSCROLL});
    m_log.Clear();
    Inject(InputEvent{InputEvent::Kind::PenDown, 93, 95});
    Advance(650);
    Inject(InputEvent{InputEvent::Kind::PenUp, 93, 95});
    EXPECT_EQ(m_log.Lines(), (Lines{"list WM_VSCROLL SB_LINEDOWN", "list WM_VSCROLL SB_LINEDOWN",
                                    "list WM_VSCROLL SB_LINEDOWN", "list WM_VSCROLL SB_ENDSCROLL"}));
}

class CursorTest : public UserTest {};

TEST_F(CursorTest, TheWaitCursorIsDrawnOverThePresentedScreenOnly) {
    HWND main = Make("main", WS_VISIBLE, 0, 0, 240, 320);
    HCURSOR wait = nullptr, previous = nullptr;
    Run([&] {
        wait = LoadCursor(nullptr, IDC_WAIT);
        SetCursorPos(120, 160);
        previous = SetCursor(wait);
        EXPECT_EQ(GetCursor(), wait);
    });
    // The arrow is the cursor in force before any is set, and loading a system cursor again yields
    // the same handle, so handles can be compared directly.
    EXPECT_EQ(previous, LoadCursor(nullptr, IDC_ARROW));
    EXPECT_NE(wait, previous);
    // The hourglass's top bar is 10 px above its centre.
    EXPECT_EQ(Pixel(120, 150), RGB(0, 0, 0));
    Run([&] {
        HDC dc = GetDC(main);
        EXPECT_EQ(GetPixel(dc, 120, 150), kBackground);  // the window's own pixels are untouched
        ReleaseDC(main, dc);
        EXPECT_EQ(SetCursor(previous), wait);
    });
    // Putting the old cursor back must leave no trace of the hourglass on the screen.
    EXPECT_EQ(Pixel(120, 150), kBackground);
}

class BitmapTest : public UserTest {};

// Produces the bytes of a one-colour PNG by drawing into a memory bitmap, saving it and reading
// the file back. The file name is fixed, so a later call overwrites it, but the returned vector is
// a copy of its own.
std::vector<unsigned char> PngOf(int width, int height, COLORREF colour) {
    UniqueDC dc(CreateCompatibleDC(nullptr));
    UniqueBitmap bitmap(CreateCompatibleBitmap(nullptr, width, height));
    HGDIOBJ old = SelectObject(dc.get(), static_cast<HGDIOBJ>(bitmap.get()));
    UniqueBrush brush(CreateSolidBrush(colour));
    RECT all{0, 0, width, height};
    FillRect(dc.get(), &all, brush.get());
    // The bitmap has to be taken out of the DC before it is saved, and also before it is freed: it
    // is destroyed ahead of the DC, and GDI does not delete a bitmap that is still selected.
    SelectObject(dc.get(), old);
    const std::filesystem::path path = std::filesystem::path(NERIKA_BINARY_DIR) / "user-tests-bitmap.png";
    EXPECT_TRUE(SaveBitmapAsPng(bitmap.get(), path));
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps the bytes unchanged, and the empty braces stand for the end-of-stream
    // iterator.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

TEST_F(BitmapTest, LoadBitmapDecodesTheModulesPngResource) {
    // The resource entry stores a raw pointer into these bytes and does not copy them. Static
    // storage keeps them and the tables valid for as long as the registered module may be used,
    // and the bytes must be declared before the entry that points to them.
    static const std::vector<unsigned char> png = PngOf(6, 4, RGB(10, 200, 30));
    static const StringResource strings[] = {{1, u"x"}};
    static const ResourceEntry entries[] = {{ResourceType::Bitmap, 300, png.data(), png.size()}};
    HINSTANCE module = RegisterModule(strings, 1);
    ASSERT_TRUE(AddModuleResources(module, entries, 1));
    UniqueBitmap loaded(LoadBitmap(module, MAKEINTRESOURCE(300)));
    ASSERT_NE(loaded, nullptr);
    BITMAP info{};
    GetObject(loaded.get(), sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 6);
    EXPECT_EQ(info.bmHeight, 4);
    EXPECT_EQ(info.bmBitsPixel, 32);
    UniqueDC dc(CreateCompatibleDC(nullptr));
    HGDIOBJ old = SelectObject(dc.get(), static_cast<HGDIOBJ>(loaded.get()));
    // The last pixel of the 6 x 4 image is read, so a wrong size or row length would show. The
    // colour also tells whether red, green and blue kept their places, as all three values differ.
    EXPECT_EQ(GetPixel(dc.get(), 5, 3), RGB(10, 200, 30));
    SelectObject(dc.get(), old);
    // An id that the module does not have gives a null handle.
    EXPECT_EQ(LoadBitmap(module, MAKEINTRESOURCE(301)), nullptr);
}

}  // namespace
}  // namespace user_test
