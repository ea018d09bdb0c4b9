// A one-bit source blitted onto a 32-bit target takes a path of its own (the glyphs of the
// bitmap fonts go through it). Every case draws the same picture twice, once from the one-bit
// bitmap and once from a 32-bit copy of it, which takes the general path, and expects the same
// destination pixels, high byte included, over a table of raster operations, colours, clip
// rectangles, odd positions, stretches and mirrors.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gdi/internal/Surface.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;
using gdi_test::SelectedDC;

constexpr int kTargetWidth = 48;
constexpr int kTargetHeight = 40;
// The destination DC's text and background colours: what a bitmap without colour table paints.
constexpr COLORREF kTextColor = RGB(12, 34, 56);
constexpr COLORREF kBackgroundColor = RGB(250, 128, 1);

// Every bit of every channel and of the unused high byte varies across the destination.
std::uint32_t Background(int x, int y) {
    return static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
}

// The pictures: bits from a fixed sequence, so every four-bit value turns up.
enum class Kind { TopDownDib, BottomUpDib, DeviceDependent };
struct Picture {
    int width;
    int height;
    Kind kind;
};
constexpr Picture kGlyph16{16, 16, Kind::TopDownDib};
constexpr Picture kGlyph24{24, 24, Kind::TopDownDib};
constexpr Picture kOdd{29, 13, Kind::TopDownDib};
constexpr Picture kBottomUp{16, 16, Kind::BottomUpDib};
constexpr Picture kNoColorTable{21, 10, Kind::DeviceDependent};

bool BitOf(int x, int y) {
    std::uint32_t v = static_cast<std::uint32_t>(y * 977 + x) * 1103515245u + 12345u;
    v ^= v >> 13;
    return ((v * 2654435761u) >> 17) & 1u;
}

// The picture as a one-bit bitmap selected into a DC, and as a 32-bit DIB of the colours that
// bitmap stands for.
class PicturePair {
public:
    PicturePair(const Picture& picture, COLORREF color0, COLORREF color1) : m_twin(picture.width, picture.height) {
        if (picture.kind == Kind::DeviceDependent) {
            // Rows of whole 16-bit words, as device-dependent bitmaps have them.
            const int stride = (picture.width + 15) / 16 * 2;
            std::vector<BYTE> rows(static_cast<std::size_t>(stride * picture.height), 0);
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    if (BitOf(x, y))
                        rows[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
            m_bitmap.reset(CreateBitmap(picture.width, picture.height, 1, 1, rows.data()));
            color0 = kTextColor;
            color1 = kBackgroundColor;
        } else {
            m_dib = std::make_unique<gdi_test::MonoDib>(picture.width, picture.height, color0, color1,
                                                        picture.kind == Kind::BottomUpDib);
            for (int y = 0; y < picture.height; ++y) {
                std::string row(static_cast<std::size_t>(picture.width), '0');
                for (int x = 0; x < picture.width; ++x)
                    if (BitOf(x, y))
                        row[static_cast<std::size_t>(x)] = '1';
                m_dib->SetRow(y, row.c_str());
            }
        }
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                m_twin.Set(x, y, BitOf(x, y) ? color1 : color0);
        m_mono = std::make_unique<SelectedDC>(m_dib ? m_dib->bitmap.get() : m_bitmap.get());
    }
    HDC Mono() const { return m_mono->Dc(); }
    HDC Twin() const { return m_twin.Dc(); }

private:
    std::unique_ptr<gdi_test::MonoDib> m_dib;
    UniqueBitmap m_bitmap;
    std::unique_ptr<SelectedDC> m_mono;
    DibCanvas m_twin;
};

// What is drawn: a raster operation, or a transparent blit whose key is one of the picture's
// colours or neither.
enum class Key { None, Color0, Color1, Other };
struct Operation {
    const char* name;
    DWORD rop;
    Key key;
};
const Operation kOperations[] = {
    {"SRCCOPY", SRCCOPY, Key::None},
    {"SRCAND", SRCAND, Key::None},
    {"SRCPAINT", SRCPAINT, Key::None},
    {"MERGEPAINT", MERGEPAINT, Key::None},
    {"SRCINVERT", SRCINVERT, Key::None},
    {"SRCERASE", SRCERASE, Key::None},
    {"NOTSRCCOPY", NOTSRCCOPY, Key::None},
    {"NOTSRCERASE", NOTSRCERASE, Key::None},
    {"DSna", 0x00220326, Key::None},  // unnamed ones take the truth table
    {"DSxn", 0x00990066, Key::None},
    {"SDno", 0x00DD0228, Key::None},
    {"TransparentColor0", SRCCOPY, Key::Color0},
    {"TransparentColor1", SRCCOPY, Key::Color1},
    {"TransparentOther", SRCCOPY, Key::Other},
};

// Where it is drawn, from which part of the picture; negative sizes mirror.
struct Placement {
    const char* name;
    Picture picture;
    int x, y, width, height;
    int sourceX, sourceY, sourceWidth, sourceHeight;
};
const Placement kPlacements[] = {
    {"Glyph", kGlyph16, 5, 3, 16, 16, 0, 0, 16, 16},
    {"GlyphAtOddPlace", kGlyph16, 7, 9, 16, 16, 0, 0, 16, 16},
    {"WideGlyph", kGlyph24, 1, 2, 24, 24, 0, 0, 24, 24},
    {"BottomUpGlyph", kBottomUp, 3, 5, 16, 16, 0, 0, 16, 16},
    {"OddWidth", kOdd, 3, 4, 29, 13, 0, 0, 29, 13},
    {"SourceInsideAByte", kOdd, 6, 5, 20, 9, 3, 2, 20, 9},
    {"OnePixelColumn", kOdd, 11, 1, 1, 13, 5, 0, 1, 13},
    {"OffTopLeft", kGlyph16, -5, -3, 16, 16, 0, 0, 16, 16},
    {"OffBottomRight", kGlyph16, 40, 30, 16, 16, 0, 0, 16, 16},
    {"SourceRectBeforeThePicture", kGlyph16, 4, 4, 16, 16, -4, -2, 16, 16},
    {"SourceRectPastThePicture", kOdd, 5, 5, 16, 10, 20, 6, 16, 10},
    {"StretchedTwice", kGlyph16, 2, 3, 32, 32, 0, 0, 16, 16},
    {"StretchedOddly", kGlyph16, 1, 1, 23, 29, 0, 0, 16, 16},
    {"Widened", kGlyph16, 6, 7, 20, 16, 0, 0, 16, 16},
    {"Shrunk", kGlyph16, 9, 8, 11, 7, 0, 0, 16, 16},
    {"StretchedFromInsideAByte", kOdd, 2, 2, 40, 20, 5, 1, 17, 11},
    {"StretchedPastThePicture", kOdd, 3, 3, 30, 30, 20, 6, 15, 15},
    {"Mirrored", kGlyph16, 30, 20, -16, -16, 0, 0, 16, 16},
    {"MirroredAcrossOnly", kOdd, 40, 2, -29, 13, 0, 0, 29, 13},
    {"NoColorTable", kNoColorTable, 4, 6, 21, 10, 0, 0, 21, 10},
    {"NoColorTableStretched", kNoColorTable, 0, 0, 42, 30, 0, 0, 21, 10},
};

struct ColorPair {
    COLORREF color0;
    COLORREF color1;
};
const ColorPair kColorPairs[] = {
    {RGB(0, 0, 0), RGB(255, 255, 255)},
    {RGB(200, 0, 0), RGB(255, 255, 0)},
    {RGB(255, 255, 255), RGB(0, 0, 0)},
    {RGB(17, 99, 201), RGB(17, 99, 201)},  // both the same
};

// The DC's own clipping, in logical coordinates of the destination.
enum class Clip { None, Rectangle, SeveralRectangles, MovedOrigin };
const Clip kClips[] = {Clip::None, Clip::Rectangle, Clip::SeveralRectangles, Clip::MovedOrigin};

void ApplyClip(HDC dc, Clip clip) {
    switch (clip) {
        case Clip::None:
            break;
        case Clip::Rectangle:
            IntersectClipRect(dc, 9, 6, 30, 21);
            break;
        case Clip::SeveralRectangles:
            ExcludeClipRect(dc, 12, -10, 15, 50);  // a column out of every row
            ExcludeClipRect(dc, 20, 10, 27, 17);   // and a hole
            break;
        case Clip::MovedOrigin:
            SetViewportOrgEx(dc, 3, -2, nullptr);
            IntersectClipRect(dc, 1, 1, 41, 33);
            break;
    }
}

COLORREF KeyColor(Key key, const ColorPair& colors, const Picture& picture) {
    const bool noTable = picture.kind == Kind::DeviceDependent;
    switch (key) {
        case Key::Color0:
            return noTable ? kTextColor : colors.color0;
        case Key::Color1:
            return noTable ? kBackgroundColor : colors.color1;
        case Key::None:
        case Key::Other:
            break;
    }
    return RGB(1, 2, 3);
}

BOOL Draw(HDC destination, HDC source, const Operation& operation, const Placement& p, COLORREF key) {
    if (operation.key != Key::None)
        return TransparentImage(destination, p.x, p.y, p.width, p.height, source, p.sourceX, p.sourceY, p.sourceWidth,
                                p.sourceHeight, key);
    return StretchBlt(destination, p.x, p.y, p.width, p.height, source, p.sourceX, p.sourceY, p.sourceWidth,
                      p.sourceHeight, operation.rop);
}

// Where the pictures are drawn: a 32-bit DIB section in a memory DC, or a surface DC with an
// origin and a visible area that leaves a child window out.
class Target {
public:
    explicit Target(bool surface) {
        if (surface) {
            m_surface = std::make_unique<Surface>(kTargetWidth + 10, kTargetHeight + 8);
            for (int y = 0; y < m_surface->Height(); ++y)
                for (int x = 0; x < m_surface->Width(); ++x)
                    m_surface->Row(y)[x] = Background(x, y);
            UniqueRegion visible(CreateRectRgn(0, 0, kTargetWidth, kTargetHeight));
            UniqueRegion child(CreateRectRgn(30, 3, 37, 25));
            CombineRgn(visible.get(), visible.get(), child.get(), RGN_DIFF);
            m_surfaceDC.reset(CreateDCForSurface(m_surface.get(), POINT{7, 5}, visible.get()));
        } else {
            m_canvas = std::make_unique<DibCanvas>(kTargetWidth, kTargetHeight);
            for (int y = 0; y < kTargetHeight; ++y)
                for (int x = 0; x < kTargetWidth; ++x)
                    m_canvas->Pixels()[y * kTargetWidth + x] = Background(x, y);
        }
        SetTextColor(Dc(), kTextColor);
        SetBkColor(Dc(), kBackgroundColor);
    }
    HDC Dc() const { return m_canvas ? m_canvas->Dc() : m_surfaceDC.get(); }
    int Width() const { return m_canvas ? kTargetWidth : m_surface->Width(); }
    int Height() const { return m_canvas ? kTargetHeight : m_surface->Height(); }
    std::uint32_t At(int x, int y) const {
        return m_canvas ? m_canvas->Pixels()[y * kTargetWidth + x] : m_surface->Pixel(x, y);
    }

private:
    std::unique_ptr<DibCanvas> m_canvas;
    std::unique_ptr<Surface> m_surface;
    UniqueDC m_surfaceDC;
};

// The first pixel where the two targets differ, or an empty string.
std::string FirstDifference(const Target& a, const Target& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y)) {
                std::ostringstream difference;
                difference << "(" << x << ", " << y << "): one-bit " << std::hex << a.At(x, y) << ", 32-bit "
                           << b.At(x, y);
                return difference.str();
            }
    return "";
}

bool Changed(const Target& target) {
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            if (target.At(x, y) != Background(x, y))
                return true;
    return false;
}

class MonoSourceBlit : public ::testing::TestWithParam<std::tuple<Operation, Placement>> {};

TEST_P(MonoSourceBlit, DrawsWhatTheGeneralPathDraws) {
    const Operation& operation = std::get<0>(GetParam());
    const Placement& placement = std::get<1>(GetParam());
    for (const ColorPair& colors : kColorPairs) {
        const PicturePair pictures(placement.picture, colors.color0, colors.color1);
        const COLORREF key = KeyColor(operation.key, colors, placement.picture);
        for (const Clip clip : kClips) {
            for (const bool surface : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "colours " << std::hex << colors.color0 << "/" << colors.color1 << std::dec << ", clip "
                             << static_cast<int>(clip) << (surface ? ", surface DC" : ", memory DC"));
                Target fromMono(surface), fromTwin(surface);
                ApplyClip(fromMono.Dc(), clip);
                ApplyClip(fromTwin.Dc(), clip);
                ASSERT_TRUE(Draw(fromMono.Dc(), pictures.Mono(), operation, placement, key));
                ASSERT_TRUE(Draw(fromTwin.Dc(), pictures.Twin(), operation, placement, key));
                ASSERT_EQ(FirstDifference(fromMono, fromTwin), "");
                // Guards the comparison itself: without a clip, something lands on the target
                // (a transparent blit keyed on a colour both entries share draws nothing).
                const bool drawsNothing = colors.color0 == colors.color1 && operation.key != Key::None &&
                                          operation.key != Key::Other &&
                                          placement.picture.kind != Kind::DeviceDependent;
                if (clip == Clip::None && !surface && !drawsNothing) {
                    EXPECT_TRUE(Changed(fromMono));
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OperationsAndPlacements, MonoSourceBlit,
                         ::testing::Combine(::testing::ValuesIn(kOperations), ::testing::ValuesIn(kPlacements)),
                         [](const ::testing::TestParamInfo<MonoSourceBlit::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
