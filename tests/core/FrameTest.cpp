// The sunken frame's rectangles, drawn with four brushes of their own so that each pixel tells
// which rectangle painted it last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CBaseWindow.h"
#include "tests/support/DibCanvas.h"
#include "tests/support/WindowTestSupport.h"

namespace {

using wce::COLORREF;
using wce::RGB;

// The five colours differ from one another because Picture turns a colour back into a letter.
// kUntouched is none of the brush colours, so a pixel that no rectangle reached shows as '.' and
// not as part of the frame.
constexpr COLORREF kUntouched = RGB(1, 2, 3);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kDarkShadow = RGB(0, 0, 0);
constexpr COLORREF kLight = RGB(223, 223, 223);

// S shadow, H highlight, D dark shadow, L light, '.' untouched.
std::vector<std::string> Picture(const DibCanvas& canvas) {
    // One string per pixel row, top to bottom, so an expected picture in a test reads the way the
    // canvas looks. A colour outside the five becomes '?', which no expected picture contains, so
    // a stray colour makes the comparison fail.
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.Height(); ++y) {
        std::string row;
        for (int x = 0; x < canvas.Width(); ++x) {
            const COLORREF color = canvas.At(x, y);
            row += color == kShadow       ? 'S'
                   : color == kHighlight  ? 'H'
                   : color == kDarkShadow ? 'D'
                   : color == kLight      ? 'L'
                   : color == kUntouched  ? '.'
                                          : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

class FrameTest : public ::testing::Test {
protected:
    // Paints one frame around the edge of a fresh canvas and returns the result as letters. The
    // rectangle passed to FillFrame is the whole canvas, so the outermost letters of a picture are
    // the outermost pixels of the frame.
    std::vector<std::string> Draw(int width, int height, int w, int h, bool doubleFrame) {
        DibCanvas canvas(width, height, kUntouched);
        // The struct holds plain handles only. The fixture's members own the brushes and outlive
        // the call.
        const FrameBrushes brushes{m_shadow.get(), m_highlight.get(), m_darkShadow.get(), m_light.get()};
        CBaseWindow::FillFrame(canvas.Dc(), wce::RECT{0, 0, width, height}, w, h, doubleFrame, brushes);
        return Picture(canvas);
    }

    // gtest builds a new fixture for each test, so these four brushes are made and freed once per
    // test.
    wce::UniqueBrush m_shadow{wce::CreateSolidBrush(kShadow)};
    wce::UniqueBrush m_highlight{wce::CreateSolidBrush(kHighlight)};
    wce::UniqueBrush m_darkShadow{wce::CreateSolidBrush(kDarkShadow)};
    wce::UniqueBrush m_light{wce::CreateSolidBrush(kLight)};
};

TEST_F(FrameTest, SingleFrameOfWidthOne) {
    // Two rings of one pixel leave 8 - 4 = 4 by 6 - 4 = 2 pixels untouched. The corners fix the
    // painting result: shadow holds the top left and bottom left, highlight the top right and
    // bottom right. The inner ring repeats this with dark shadow and light.
    const std::vector<std::string> expected = {
        "SSSSSSSH",  //
        "SDDDDDLH",  //
        "SD....LH",  //
        "SD....LH",  //
        "SDLLLLLH",  //
        "SHHHHHHH",  //
    };
    EXPECT_EQ(Draw(8, 6, 1, 1, false), expected);
}

TEST_F(FrameTest, SingleFrameOfWidthTwo) {
    // With bands two pixels thick, the two rings take 8 pixels from each dimension: 12 - 8 = 4 by
    // 10 - 8 = 2 stay untouched. The corners go to the same brushes as at width one.
    const std::vector<std::string> expected = {
        "SSSSSSSSSSHH",  //
        "SSSSSSSSSSHH",  //
        "SSDDDDDDLLHH",  //
        "SSDDDDDDLLHH",  //
        "SSDD....LLHH",  //
        "SSDD....LLHH",  //
        "SSDDLLLLLLHH",  //
        "SSDDLLLLLLHH",  //
        "SSHHHHHHHHHH",  //
        "SSHHHHHHHHHH",  //
    };
    EXPECT_EQ(Draw(12, 10, 2, 2, false), expected);
}

TEST_F(FrameTest, DoubleFrameOfWidthOne) {
    // The double frame puts one more ring, in the dark shadow brush, outside the other two.
    // Without its outer ring this is the 8 by 6 picture of the single frame, so the extra ring
    // moves the rest inwards by one pixel and changes nothing else.
    const std::vector<std::string> expected = {
        "DDDDDDDDDD",  //
        "DSSSSSSSHD",  //
        "DSDDDDDLHD",  //
        "DSD....LHD",  //
        "DSD....LHD",  //
        "DSDLLLLLHD",  //
        "DSHHHHHHHD",  //
        "DDDDDDDDDD",  //
    };
    EXPECT_EQ(Draw(10, 8, 1, 1, true), expected);
}

TEST_F(FrameTest, DoubleFrameOfWidthTwo) {
    // The added ring is also two pixels thick: 16 - 4 = 12 by 14 - 4 = 10 is left for the single
    // frame of width two, and the untouched middle is again 4 by 2.
    const std::vector<std::string> expected = {
        "DDDDDDDDDDDDDDDD",  //
        "DDDDDDDDDDDDDDDD",  //
        "DDSSSSSSSSSSHHDD",  //
        "DDSSSSSSSSSSHHDD",  //
        "DDSSDDDDDDLLHHDD",  //
        "DDSSDDDDDDLLHHDD",  //
        "DDSSDD....LLHHDD",  //
        "DDSSDD....LLHHDD",  //
        "DDSSDDLLLLLLHHDD",  //
        "DDSSDDLLLLLLHHDD",  //
        "DDSSHHHHHHHHHHDD",  //
        "DDSSHHHHHHHHHHDD",  //
        "DDDDDDDDDDDDDDDD",  //
        "DDDDDDDDDDDDDDDD",  //
    };
    EXPECT_EQ(Draw(16, 14, 2, 2, true), expected);
}

}  // namespace

namespace {

// The frame as a window draws it on the screen, in the system colours, with the device's
// border metric (frame width 1).
class FramedWindow : public CBaseWindow {
public:
    // Set before Create, so that the first paint already draws the wanted kind of frame.
    bool doubleFrame = false;
    void OnPaint(wce::HDC dc) override { DrawFrame(dc, doubleFrame); }
};

class WindowFrameTest : public WindowTest {
protected:
    // Creates a real child window, lets it paint, and reads its pixels back as letters. The window
    // sits at (3, 4) in the parent, while the pixels are read from the window's own (0, 0).
    std::vector<std::string> Shown(bool doubleFrame, int width, int height) {
        FramedWindow window;
        window.doubleFrame = doubleFrame;
        // A failed ASSERT returns without a value, which a function with a result cannot do, so
        // this is an EXPECT.
        EXPECT_TRUE(window.Create(3, 4, width, height, Parent(), Instance(), u"FramedWindow"));
        // Painting is done through messages, so they have to be handled before the pixels are
        // read.
        RunUntilIdle();
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                const COLORREF color = ClientPixel(window.GetHandle(), x, y);
                // The first match wins, so system colours that share a value would all read as the
                // earlier letter.
                row += color == wce::GetSysColor(wce::COLOR_BTNSHADOW)      ? 'S'
                       : color == wce::GetSysColor(wce::COLOR_3DDKSHADOW)   ? 'D'
                       : color == wce::GetSysColor(wce::COLOR_3DLIGHT)      ? 'L'
                       : color == wce::GetSysColor(wce::COLOR_BTNHIGHLIGHT) ? 'H'
                                                                            : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(WindowFrameTest, TheBasePaintDrawsTheSingleFrame) {
    // The window colour is the highlight colour too: the inside reads as 'H'.
    const std::vector<std::string> expected = {
        "SSSSSSSH",  //
        "SDDDDDLH",  //
        "SDHHHHLH",  //
        "SDHHHHLH",  //
        "SDLLLLLH",  //
        "SHHHHHHH",  //
    };
    EXPECT_EQ(Shown(false, 8, 6), expected);
}

TEST_F(WindowFrameTest, ADoubleFrameAddsTheDarkRing) {
    // The 10 by 8 window holds the 8 by 6 picture of the single frame inside a dark ring of one
    // pixel, as FillFrame draws it on a canvas.
    const std::vector<std::string> expected = {
        "DDDDDDDDDD",  //
        "DSSSSSSSHD",  //
        "DSDDDDDLHD",  //
        "DSDHHHHLHD",  //
        "DSDHHHHLHD",  //
        "DSDLLLLLHD",  //
        "DSHHHHHHHD",  //
        "DDDDDDDDDD",  //
    };
    EXPECT_EQ(Shown(true, 10, 8), expected);
}

TEST_F(WindowFrameTest, AnUnframedWindowDrawsNoFrame) {
    class Plain : public CBaseWindow {};
    Plain window;
    ASSERT_TRUE(window.Create(3, 4, 8, 6, Parent(), Instance(), u"PlainWindow"));
    // The frame is switched off after the window exists, so a redraw has to follow, and the
    // messages have to run, before the pixels can show the new state.
    window.SetFramed(false);
    window.Redraw();
    RunUntilIdle();
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(ClientPixel(window.GetHandle(), x, y), wce::GetSysColor(wce::COLOR_WINDOW));
    }
}

}  // namespace
