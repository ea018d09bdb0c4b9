// The sunken frame's rectangles, drawn with four brushes of their own so that each pixel tells
// which rectangle painted it last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CBaseWindow.h"
#include "tests/support/DibCanvas.h"

namespace {

using wce::COLORREF;
using wce::RGB;

constexpr COLORREF kUntouched = RGB(1, 2, 3);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kDarkShadow = RGB(0, 0, 0);
constexpr COLORREF kLight = RGB(223, 223, 223);

// S shadow, H highlight, D dark shadow, L light, '.' untouched.
std::vector<std::string> Picture(const DibCanvas& canvas) {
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
    std::vector<std::string> Draw(int width, int height, int w, int h, bool doubleFrame) {
        DibCanvas canvas(width, height, kUntouched);
        const FrameBrushes brushes{m_shadow.get(), m_highlight.get(), m_darkShadow.get(), m_light.get()};
        CBaseWindow::FillFrame(canvas.Dc(), wce::RECT{0, 0, width, height}, w, h, doubleFrame, brushes);
        return Picture(canvas);
    }

    wce::UniqueBrush m_shadow{wce::CreateSolidBrush(kShadow)};
    wce::UniqueBrush m_highlight{wce::CreateSolidBrush(kHighlight)};
    wce::UniqueBrush m_darkShadow{wce::CreateSolidBrush(kDarkShadow)};
    wce::UniqueBrush m_light{wce::CreateSolidBrush(kLight)};
};

TEST_F(FrameTest, SingleFrameOfWidthOne) {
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
