// The compound options screen for a given kanji: the kanji drawn large above the two boxes, the
// boxes from the options, the flags stored and searched with, and Back, a cancel and New Search.
#include <gtest/gtest.h>

#include <string>

#include "core/Settings.h"
#include "platform/Windows.h"
#include "platform/user/controls/ButtonControl.h"
#include "resources/ResourceIds.h"
#include "resources/WordSearchIds.h"
#include "tests/app/WordSearchFlowFixture.h"
#include "tests/support/ProgramEnd.h"
#include "words/CWordSearchParamDlg.h"

using namespace wce;

namespace {

// Two bytes with no terminator, so they are passed and compared byte by byte, not as a C string.
const BYTE kWater[2] = {0x3F, 0x65};  // 水

class CompoundOptionsTest : public WordSearchFlowTest {
protected:
    // 水 first in one word, last in another, beside the tiny dictionary's 水.
    bool AddCompounds() {
        std::string error;
        std::string reason;
        // && skips the second dictionary when the first build fails, so error still tells of the
        // step that failed.
        const bool built = m_device.BuildTiny(error) && m_device.AddDictionary("compounds",
                                                                               "水曜日 [すいようび] /(n) Wednesday/\n"
                                                                               "香水 [こうすい] /(n) perfume/\n",
                                                                               error);
        // EXPECT and not ASSERT, since a fatal assertion needs a function returning void; callers
        // stop on the returned bool instead.
        EXPECT_TRUE(built) << error;
        MarkDeviceReady();
        return built;
    }
};

TEST_F(CompoundOptionsTest, TheKanjiIsDrawnAboveTheBoxesSetFromTheOptions) {
    ASSERT_TRUE(AddCompounds());
    ASSERT_TRUE(StartFlow(WordFlow::Compounds, kWater));
    HWND screen = Ui().ActiveDialog();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Ui().NavigationBar().text, u"Search Options");
    EXPECT_EQ(Ui().Focus(), GetDlgItem(screen, IDC_LIMIT_TO_START));
    EXPECT_EQ(BoxCheck(IDC_LIMIT_TO_START), static_cast<int>(BST_CHECKED)) << "lskanji is 1 at first";
    EXPECT_EQ(BoxCheck(IDC_OPTIONS_EXACT), static_cast<int>(BST_UNCHECKED)) << "emkanji is 0 at first";
    auto bar = Ui().MenuBar();
    ASSERT_TRUE(bar.has_value());
    ASSERT_EQ(bar->buttons.size(), 2u);
    EXPECT_EQ(bar->buttons[0].text, u"Next");
    EXPECT_EQ(bar->buttons[1].text, u"Menu");

    // The box is twice the large font's cell, centred across and above the first box, and inked.
    const RECT box = m_options->KanjiBox();
    EXPECT_EQ(box.right - box.left, 48);
    EXPECT_EQ(box.bottom - box.top, 48);
    RECT client{};
    GetClientRect(screen, &client);
    // With a client area 240 wide, the left edge is (240 - 48) / 2 = 96.
    EXPECT_EQ(box.left, (client.right - 48) / 2);
    auto limit = Ui().DialogControl(IDC_LIMIT_TO_START);
    ASSERT_TRUE(limit.has_value());
    POINT origin{0, 0};
    // KanjiBox is in client coordinates, while control rectangles and Pixel use screen
    // coordinates; origin is the offset between the two.
    ClientToScreen(screen, &origin);
    EXPECT_LT(origin.y + box.bottom, limit->rect.top);
    // The background colour is sampled just inside the client corner, away from the centred box;
    // the mask drops the top byte, which is no part of the colour.
    const std::uint32_t paper = Ui().Pixel(origin.x + 1, origin.y + 1) & 0xFFFFFF;
    int inked = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            inked += (Ui().Pixel(origin.x + x, origin.y + y) & 0xFFFFFF) != paper;
        }
    }
    EXPECT_GT(inked, 20);
    BYTE kanji[2] = {};
    m_options->GetKanji(kanji);
    EXPECT_EQ(kanji[0], kWater[0]);
    EXPECT_EQ(kanji[1], kWater[1]);
    EXPECT_FALSE(Ui().Screenshot("compound-options").empty());

    // Back leaves with Back, for the kanji screen to show its kanji again.
    ASSERT_TRUE(Ui().KeyDown(VK_TBACK));
    // The key is sent in two halves to prove that pressing it alone does not end the dialog.
    EXPECT_EQ(Ui().ActiveDialog(), screen) << "the screen acts when the key comes up";
    Ui().KeyUp(VK_TBACK);
    EXPECT_EQ(Ended(), static_cast<int>(IDM_BACK));
}

TEST_F(CompoundOptionsTest, TheBoxesAtNextAreStoredAndDecideTheSearch) {
    struct Case {
        const char* name;
        bool tapLimit;
        bool tapExact;
        int found;
        BYTE emkanji;
        BYTE lskanji;
    };
    // Three entries hold the kanji: the tiny dictionary's 水, then 水曜日 and 香水. Limited to the start
    // finds the first two, anywhere finds all three, and exact finds 水 alone.
    const Case cases[] = {
        {"limited to the start", false, false, 2, 0, 1},
        {"anywhere", true, false, 3, 0, 0},
        {"exact, so at the start too", true, true, 1, 2, 0},
    };
    ASSERT_TRUE(AddCompounds());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous pass stored its own boxes at Next, so both flags go back to their first
        // values before each flow starts.
        g_settings.emkanji = 0;
        g_settings.lskanji = 1;
        ASSERT_TRUE(SaveSettings());
        ASSERT_TRUE(StartFlow(WordFlow::Compounds, kWater));
        // A tap toggles: from the starting values it clears the limit box, and the one below ticks
        // the exact box.
        if (c.tapLimit) {
            ASSERT_TRUE(TapBox(IDC_LIMIT_TO_START));
        }
        if (c.tapExact) {
            ASSERT_TRUE(TapBox(IDC_OPTIONS_EXACT));
        }
        // Set before the tap that leads to the results. Without it they answer Back, as in the
        // last test, and the options would show again instead of the flow ending.
        Answer(IDM_SEARCH);
        TapButton(0);
        EXPECT_EQ(Ended(), static_cast<int>(IDM_SELECT)) << "the compound flow ends with Next";
        auto handed = HandOvers();
        // One in each pass, so a search from an earlier pass must not be counted again.
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0].count, c.found);
        EXPECT_EQ(g_settings.emkanji, c.emkanji);
        EXPECT_EQ(g_settings.lskanji, c.lskanji);
    }
}

TEST_F(CompoundOptionsTest, BackFromTheResultsShowsTheOptionsAgainAndACancelEndsWithTwo) {
    ASSERT_TRUE(AddCompounds());
    ASSERT_TRUE(StartFlow(WordFlow::Compounds, kWater));
    ASSERT_TRUE(Ui().SoftKey1());  // the results answer Back
    // Proves that the results were reached, so the title below belongs to the options shown a
    // second time and not to a Next that did nothing.
    ASSERT_EQ(HandOvers().size(), 1u);
    EXPECT_EQ(Ui().NavigationBar().text, u"Search Options");
    Ui().PlatformCancel();
    // IDCANCEL is the 2 in the test's name.
    EXPECT_EQ(Ended(), static_cast<int>(IDCANCEL));
}

}  // namespace
