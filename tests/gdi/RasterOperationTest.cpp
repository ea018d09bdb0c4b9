// Every named raster operation on known pattern, source and destination pixels.
#include <functional>

#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;

// Pixel values whose bits cover all eight (P, S, D) combinations in every channel.
constexpr COLORREF kPattern = 0x0FF00F;
// In the low byte the pattern is 00001111, the source 00110011 and the destination 01010101, so
// the bit columns run from (0, 0, 0) to (1, 1, 1). The middle byte holds the complements.
constexpr COLORREF kSource = 0x33CC33;
// All three constants read the same with their first and last bytes swapped, so the order of red
// and blue cannot affect a result.
constexpr COLORREF kDestination = 0x55AA55;

struct RopCase {
    const char* name;
    DWORD rop;
    // Works on whole DWORDs, so an inverting expression also sets the unused top byte. Callers
    // mask both sides with 0xFFFFFF before comparing.
    std::function<DWORD(DWORD p, DWORD s, DWORD d)> expected;
};

// The lambdas are the reference that both parameterised tests check against. For SRCERASE the low
// byte is 0x33 & ~0x55 = 0x22.
const RopCase kCases[] = {
    {"SRCCOPY", SRCCOPY, [](DWORD, DWORD s, DWORD) { return s; }},
    {"SRCPAINT", SRCPAINT, [](DWORD, DWORD s, DWORD d) { return s | d; }},
    {"SRCAND", SRCAND, [](DWORD, DWORD s, DWORD d) { return s & d; }},
    {"SRCINVERT", SRCINVERT, [](DWORD, DWORD s, DWORD d) { return s ^ d; }},
    {"SRCERASE", SRCERASE, [](DWORD, DWORD s, DWORD d) { return s & ~d; }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](DWORD, DWORD s, DWORD) { return ~s; }},
    {"NOTSRCERASE", NOTSRCERASE, [](DWORD, DWORD s, DWORD d) { return ~(s | d); }},
    {"MERGECOPY", MERGECOPY, [](DWORD p, DWORD s, DWORD) { return p & s; }},
    {"MERGEPAINT", MERGEPAINT, [](DWORD, DWORD s, DWORD d) { return ~s | d; }},
    {"PATCOPY", PATCOPY, [](DWORD p, DWORD, DWORD) { return p; }},
    {"PATPAINT", PATPAINT, [](DWORD p, DWORD s, DWORD d) { return p | ~s | d; }},
    {"PATINVERT", PATINVERT, [](DWORD p, DWORD, DWORD d) { return p ^ d; }},
    {"DSTINVERT", DSTINVERT, [](DWORD, DWORD, DWORD d) { return ~d; }},
    {"BLACKNESS", BLACKNESS, [](DWORD, DWORD, DWORD) { return DWORD{0}; }},
    {"WHITENESS", WHITENESS, [](DWORD, DWORD, DWORD) { return DWORD{0xFFFFFF}; }},
    // Not named, but used for masking: DSPDxax takes the pattern where the source is set.
    {"DSPDxax", 0x00E20746, [](DWORD p, DWORD s, DWORD d) { return (s & p) | (~s & d); }},
    // PSDPxax: the destination where the source is set, else the pattern.
    {"PSDPxax", 0x00B8074A, [](DWORD p, DWORD s, DWORD d) { return (s & d) | (~s & p); }},
};

class RasterOperationTest : public ::testing::TestWithParam<RopCase> {};

TEST_P(RasterOperationTest, BitBltCombinesPatternSourceAndDestination) {
    const RopCase& c = GetParam();
    DibCanvas source(4, 4, kSource);
    DibCanvas destination(4, 4, kDestination);
    UniqueBrush brush(CreateSolidBrush(kPattern));
    // The selected brush supplies the pattern operand; BitBlt takes only the source and
    // destination as arguments.
    ScopedSelect select(destination.Dc(), brush.get());
    // Covers columns and rows 1 and 2 of the 4 x 4 canvas, which leaves a one-pixel border to show
    // any spill. The checks take opposite corners of the blit and of that border.
    ASSERT_TRUE(BitBlt(destination.Dc(), 1, 1, 2, 2, source.Dc(), 0, 0, c.rop));
    const COLORREF expected = c.expected(kPattern, kSource, kDestination) & 0xFFFFFF;
    EXPECT_EQ(destination.At(1, 1), expected) << c.name;
    EXPECT_EQ(destination.At(2, 2), expected) << c.name;
    // Outside the blit nothing changes.
    EXPECT_EQ(destination.At(0, 0), kDestination) << c.name;
    EXPECT_EQ(destination.At(3, 3), kDestination) << c.name;
}

TEST_P(RasterOperationTest, EvaluatorMatchesTheNamedExpression) {
    const RopCase& c = GetParam();
    // Evaluates the operation without drawing. If this passes while the blit test fails for the
    // same case, the fault lies in how BitBlt fetches or stores pixels and not in the evaluator.
    EXPECT_EQ(ApplyRop(RopIndex(c.rop), kPattern, kSource, kDestination) & 0xFFFFFF,
              c.expected(kPattern, kSource, kDestination) & 0xFFFFFF)
        << c.name;
}

// Names the tests after the operations instead of by index. GoogleTest needs these names to be
// unique and made of letters, digits and underscores, so new table entries must keep to that.
INSTANTIATE_TEST_SUITE_P(Named, RasterOperationTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RopCase>& info) { return std::string(info.param.name); });

// An operand counts as used when changing it alone can change the result. MERGEPAINT is ~S | D:
// with S = 1 the result follows D, so the destination is needed. BLACKNESS is constant and needs
// none.
TEST(RasterOperationUse, SourceAndPatternDependenceFollowsTheTruthTable) {
    EXPECT_TRUE(RopUsesSource(SRCCOPY));
    EXPECT_FALSE(RopUsesSource(PATCOPY));
    EXPECT_FALSE(RopUsesSource(DSTINVERT));
    EXPECT_TRUE(RopUsesPattern(MERGECOPY));
    EXPECT_FALSE(RopUsesPattern(SRCAND));
    EXPECT_FALSE(RopUsesDestination(SRCCOPY));
    EXPECT_TRUE(RopUsesDestination(MERGEPAINT));
    EXPECT_FALSE(RopUsesDestination(BLACKNESS));
}

TEST(RasterOperationUse, PatBltRefusesOperationsThatNeedASource) {
    DibCanvas canvas(4, 4, kDestination);
    EXPECT_FALSE(PatBlt(canvas.Dc(), 0, 0, 4, 4, SRCCOPY));
    EXPECT_TRUE(PatBlt(canvas.Dc(), 0, 0, 4, 4, DSTINVERT));
    // The inverse of 0x55AA55 is 0xAA55AA. Getting exactly that also shows that the refused
    // SRCCOPY left the pixels alone.
    EXPECT_EQ(canvas.At(2, 2), ~kDestination & 0xFFFFFF);
}

TEST(RasterOperationUse, NullBrushPaintsNothingWithPatternOperations) {
    DibCanvas canvas(4, 4, kDestination);
    ScopedSelect select(canvas.Dc(), GetStockObject(NULL_BRUSH));
    // The call reports success although it changes no pixel; a null brush is not an error.
    EXPECT_TRUE(PatBlt(canvas.Dc(), 0, 0, 4, 4, PATCOPY));
    EXPECT_EQ(canvas.At(1, 1), kDestination);
}

}  // namespace
