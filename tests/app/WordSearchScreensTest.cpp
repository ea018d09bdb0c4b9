// The English and Japanese term screens and the compound options as a user meets them: typing,
// the live kana line, Next greyed while the field is empty, the Exact match boxes and their
// options, Back deleting a character, the term kept across Back from the results, the longest
// term, and a cancel by the platform ending the flow.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Settings.h"
#include "platform/Windows.h"
#include "platform/user/controls/ButtonControl.h"
#include "render/CEUCTextBlitter.h"
#include "render/CHBFBitmapFont.h"
#include "resources/ResourceIds.h"
#include "resources/WordSearchIds.h"
#include "tests/app/WordSearchFlowFixture.h"
#include "tests/support/DibCanvas.h"
#include "tests/support/ProgramEnd.h"
#include "words/CESearchTermDlg.h"
#include "words/CJSearchTermDlg.h"
#include "words/CWordSearchParamDlg.h"
#include "words/EntryLine.h"

using namespace wce;

namespace {

constexpr int kParts = static_cast<int>(EF_HEADWORD | EF_READING | EF_MEANINGS);
const char kMizuHiragana[] = "\xA4\xDF\xA4\xBA";  // みず
const char kMizuKatakana[] = "\xA5\xDF\xA5\xBA";  // ミズ
const char kHon[] = "\xA4\xDB\xA4\xF3";           // ほん

TEST_F(WordSearchFlowTest, EnglishTypingShowsTheTermNextFollowsItAndBackDeletes) {
    ASSERT_TRUE(StartFlow(WordFlow::English));
    ASSERT_NE(Ui().ActiveDialog(), nullptr);
    EXPECT_EQ(Ui().NavigationBar().text, u"Word Search-Eng");
    EXPECT_EQ(Ui().Focus(), GetDlgItem(Ui().ActiveDialog(), IDC_ENGLISH_TERM));
    auto bar = Ui().MenuBar();
    ASSERT_TRUE(bar.has_value());
    ASSERT_EQ(bar->buttons.size(), 2u);
    EXPECT_EQ(bar->buttons[1].text, u"New Search");
    EXPECT_FALSE(NextEnabled()) << "nothing typed yet";

    ASSERT_TRUE(Ui().Type("water"));
    EXPECT_EQ(FieldText(IDC_ENGLISH_TERM), u"water");
    EXPECT_TRUE(NextEnabled());
    EXPECT_FALSE(Ui().Screenshot("word-search-english").empty());

    // Back goes to the field: one character per press, and the screen stays.
    HWND screen = Ui().ActiveDialog();
    ASSERT_TRUE(Ui().Back());
    EXPECT_EQ(Ui().ActiveDialog(), screen);
    EXPECT_EQ(FieldText(IDC_ENGLISH_TERM), u"wate");
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Ui().Back());
    }
    EXPECT_EQ(FieldText(IDC_ENGLISH_TERM), u"");
    EXPECT_FALSE(NextEnabled()) << "emptied again";
    // Enter on the empty field and the greyed Next leave the screen open.
    ASSERT_TRUE(Ui().Key(VK_RETURN));
    ASSERT_TRUE(Ui().SoftKey1());
    EXPECT_EQ(Ui().ActiveDialog(), screen);
    EXPECT_TRUE(HandOvers().empty());

    ASSERT_TRUE(Ui().Type("Water"));
    ASSERT_TRUE(Ui().SoftKey1());
    auto handed = HandOvers();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].count, 1) << "water is the gloss of one entry";
    EXPECT_EQ(handed[0].displayParts, kParts);
    EXPECT_EQ(DicIdKind(handed[0].results[0].dicId), kEnglishSearchKind);

    // Back from the results: the term screen with the term and the box as they were.
    ASSERT_NE(Ui().ActiveDialog(), nullptr);
    EXPECT_EQ(Ui().NavigationBar().text, u"Word Search-Eng");
    EXPECT_EQ(FieldText(IDC_ENGLISH_TERM), u"Water");
    EXPECT_EQ(BoxCheck(IDC_EXACT_MATCH), static_cast<int>(BST_CHECKED));
    EXPECT_TRUE(NextEnabled());

    Answer(IDM_SEARCH);
    TapButton(0);
    EXPECT_EQ(HandOvers().size(), 2u);
    EXPECT_EQ(Ended(), static_cast<int>(IDM_SEARCH)) << "New Search from the results ends the flow";
}

// Each way of leaving the term screen ends the flow with its command, nothing searched.
TEST_F(WordSearchFlowTest, NewSearchAndAPlatformCancelEndTheFlow) {
    struct Way {
        const char* name;
        bool (*act)(UiDriver&);
        int command;
    };
    const Way ways[] = {
        {"New Search", [](UiDriver& ui) { return TapMenuBarButton(ui, 1); }, static_cast<int>(IDM_NEW_SEARCH)},
        {"platform cancel", [](UiDriver& ui) { return ui.PlatformCancel(); }, static_cast<int>(IDCANCEL)},
    };
    for (const WordFlow flow : {WordFlow::English, WordFlow::Japanese}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            ASSERT_TRUE(StartFlow(flow));
            ASSERT_TRUE(Ui().Type("mizu"));
            way.act(Ui());
            EXPECT_EQ(Ended(), way.command);
            EXPECT_TRUE(HandOvers().empty());
        }
    }
}

// The box shows the stored option, a tap on the box or its label changes it, and the state at
// Next goes into the option and decides whether the match must be exact.
TEST_F(WordSearchFlowTest, ExactMatchIsShownFromTheOptionsAndStoredAtEachSearch) {
    struct Case {
        WordFlow flow;
        const char* term;
        int tapId;  // 0: leave the box as shown
        BYTE stored;
        int found;
    };
    // "wat" and "mi" begin a word of the dictionary but are not whole words of it.
    const Case cases[] = {
        {WordFlow::English, "wat", 0, 1, 0},
        {WordFlow::English, "wat", IDC_EXACT_MATCH, 0, 1},
        {WordFlow::English, "wat", IDC_EXACT_LABEL, 0, 1},
        {WordFlow::Japanese, "mi", 0, 1, 0},
        {WordFlow::Japanese, "mi", IDC_EXACT_MATCH, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " tap " + std::to_string(c.tapId));
        ASSERT_TRUE(StartFlow(c.flow));
        EXPECT_EQ(BoxCheck(IDC_EXACT_MATCH), static_cast<int>(BST_CHECKED)) << "the options' default";
        ASSERT_TRUE(Ui().Type(c.term));
        if (c.tapId != 0) {
            ASSERT_TRUE(TapBox(c.tapId));
            EXPECT_EQ(BoxCheck(IDC_EXACT_MATCH), static_cast<int>(BST_UNCHECKED));
        }
        Answer(IDM_SEARCH);
        TapButton(0);
        EXPECT_EQ(Ended(), static_cast<int>(IDM_SEARCH));
        auto handed = HandOvers();
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0].count, c.found);
        EXPECT_EQ(c.flow == WordFlow::English ? g_settings.emeng : g_settings.emjpn, c.stored);
    }
    // An unticked option shows an unticked box the next time.
    g_settings.emjpn = 0;
    ASSERT_TRUE(SaveSettings());
    ASSERT_TRUE(StartFlow(WordFlow::Japanese));
    EXPECT_EQ(BoxCheck(IDC_EXACT_MATCH), static_cast<int>(BST_UNCHECKED));
    Ui().PlatformCancel();
    EXPECT_EQ(Ended(), static_cast<int>(IDCANCEL));
}

TEST_F(WordSearchFlowTest, JapaneseShowsTheKanaWhileTypingAndAFinalNBecomesKana) {
    ASSERT_TRUE(StartFlow(WordFlow::Japanese));
    EXPECT_EQ(Ui().NavigationBar().text, u"Word Search-Jpn");
    EXPECT_FALSE(NextEnabled());
    ASSERT_TRUE(Ui().Type("mi"));
    EXPECT_STREQ(m_japanese->GetKana(), "\xA4\xDF");
    ASSERT_TRUE(Ui().Type("zu"));
    EXPECT_EQ(FieldText(IDC_ROMAJI_TERM), u"mizu");
    EXPECT_STREQ(m_japanese->GetKana(), kMizuHiragana);
    EXPECT_TRUE(NextEnabled());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Ui().Back());
    }
    EXPECT_STREQ(m_japanese->GetKana(), "");
    EXPECT_FALSE(NextEnabled());
    ASSERT_TRUE(Ui().Type("MIZU"));
    EXPECT_STREQ(m_japanese->GetKana(), kMizuKatakana) << "capitals give katakana";
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Ui().Back());
    }

    // h, o, n: the line shows the n as typed; Next searches for ほん.
    ASSERT_TRUE(Ui().Type("hon"));
    EXPECT_STREQ(m_japanese->GetKana(), "\xA4\xDBn");
    Answer(IDM_SEARCH);
    TapButton(0);
    EXPECT_EQ(Ended(), static_cast<int>(IDM_SEARCH));
    auto handed = HandOvers();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].count, 1) << "the entry read ほん";
    ASSERT_FALSE(handed[0].results.empty());
    EXPECT_EQ(DicIdKind(handed[0].results[0].dicId), kJapaneseSearchKind);
}

TEST_F(WordSearchFlowTest, JapaneseBackFromTheResultsKeepsTheRomajiAndTheBox) {
    ASSERT_TRUE(StartFlow(WordFlow::Japanese));
    ASSERT_TRUE(Ui().Type("mizu"));
    ASSERT_TRUE(TapBox(IDC_EXACT_MATCH));
    ASSERT_TRUE(Ui().SoftKey1());
    ASSERT_EQ(HandOvers().size(), 1u);
    EXPECT_EQ(HandOvers()[0].count, 1);
    EXPECT_EQ(FieldText(IDC_ROMAJI_TERM), u"mizu");
    EXPECT_STREQ(m_japanese->GetKana(), kMizuHiragana);
    EXPECT_EQ(BoxCheck(IDC_EXACT_MATCH), static_cast<int>(BST_UNCHECKED));
    // The caret stays at the end: what is typed next is appended.
    ASSERT_TRUE(Ui().Type("ho"));
    EXPECT_EQ(FieldText(IDC_ROMAJI_TERM), u"mizuho");
    Ui().PlatformCancel();
    EXPECT_EQ(Ended(), static_cast<int>(IDCANCEL));
}

// The field takes 99 characters; the term searched is what it shows.
TEST_F(WordSearchFlowTest, ATermOfAHundredCharactersKeepsNinetyNine) {
    for (const WordFlow flow : {WordFlow::English, WordFlow::Japanese}) {
        ASSERT_TRUE(StartFlow(flow));
        const int field = flow == WordFlow::English ? IDC_ENGLISH_TERM : IDC_ROMAJI_TERM;
        std::string typed;
        for (int i = 0; i < 100; ++i) {
            typed += static_cast<char>('a' + i % 5);
        }
        ASSERT_TRUE(Ui().Type(typed));
        const std::u16string shown = FieldText(field);
        EXPECT_EQ(shown.size(), 99u);
        EXPECT_EQ(shown, std::u16string(typed.begin(), typed.begin() + 99));
        ASSERT_TRUE(Ui().SoftKey1());
        if (flow == WordFlow::English) {
            // The engine refuses an English key that long: "No matches found." on the text
            // screen, whose Back returns to the term.
            EXPECT_TRUE(HandOvers().empty());
            EXPECT_EQ(Ui().NavigationBar().text, u"Nerika");
            auto bar = Ui().MenuBar();
            ASSERT_TRUE(bar.has_value());
            ASSERT_EQ(bar->buttons.size(), 2u);
            EXPECT_EQ(bar->buttons[1].text, u"Back");
            ASSERT_TRUE(Ui().Back());
        } else {
            ASSERT_EQ(HandOvers().size(), 1u);
            EXPECT_EQ(HandOvers()[0].count, 0);
        }
        WCHAR term[kTermCapacity] = {};
        int exact = -1;
        if (flow == WordFlow::English) {
            m_english->GetTerm(term, kTermCapacity, &exact);
        } else {
            char kana[kTermCapacity] = {};
            m_japanese->GetTerm(term, kana, kTermCapacity, &exact);
            EXPECT_LE(std::strlen(kana), 99u);
            EXPECT_GT(std::strlen(kana), 0u);
        }
        EXPECT_EQ(std::u16string(term), shown);
        EXPECT_EQ(FieldText(field), shown) << "back on the term screen";
        Ui().PlatformCancel();
        EXPECT_EQ(Ended(), static_cast<int>(IDCANCEL));
    }
}

// The kana line drawn on the screen is the small font's drawing of the kana, pixel for pixel.
TEST_F(WordSearchFlowTest, TheKanaLineIsTheSmallFontsDrawingOfTheKana) {
    std::string reason;
    if (!UseRealDevice(reason)) {
        GTEST_SKIP() << reason;
    }
    const char* const expected[] = {kMizuHiragana, kMizuKatakana};
    const char* const typed[] = {"mizu", "MIZU"};
    ASSERT_TRUE(StartFlow(WordFlow::Japanese));
    CHBFBitmapFont font(u"\\Program Files\\Nerika\\newknj16.hbf");
    ASSERT_TRUE(font.IsOpen());
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const std::uint32_t paper = DibCanvas(1, 1, window).Pixels()[0] & 0xFFFFFF;
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(typed[k]);
        ASSERT_TRUE(Ui().Type(typed[k]));
        const RECT area = m_japanese->KanaArea();
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        ASSERT_GE(height, font.GetHeight());
        POINT origin{area.left, area.top};
        ClientToScreen(Ui().ActiveDialog(), &origin);

        DibCanvas canvas(width, height, window);
        CEUCTextBlitter blitter;
        blitter.SetFont(&font);
        blitter.SetColors(GetSysColor(COLOR_WINDOWTEXT), window);
        RECT box{0, 0, width, height};
        blitter.Layout(expected[k], &box, LayoutStorePositions);
        blitter.DrawTextLine(canvas.Dc());
        ASSERT_GT(canvas.CountNot(window), 40) << "the expected kana are inked";

        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool inkedOnScreen = (Ui().Pixel(origin.x + x, origin.y + y) & 0xFFFFFF) != paper;
                const bool inkedExpected = canvas.At(x, y) != window;
                differing += inkedOnScreen != inkedExpected;
            }
        }
        EXPECT_EQ(differing, 0);
        if (k == 0) {
            EXPECT_FALSE(Ui().Screenshot("word-search-japanese").empty());
        }
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(Ui().Back());
        }
    }
    Ui().PlatformCancel();
    EXPECT_EQ(Ended(), static_cast<int>(IDCANCEL));
}

}  // namespace
