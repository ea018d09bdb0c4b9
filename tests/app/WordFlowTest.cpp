// The English and Japanese word searches end to end on the real dictionaries: from the search
// grid through the term screen, the results and the entry screen and back, the screens that find
// one result or none, the "Exact match" boxes, romaji readings, long terms, cancels by the
// platform, and what survives a restart (the boxes' states, the history file).
#include <cstdint>
#include <string>

#include "platform/Windows.h"
#include "tests/app/WordFlowFixture.h"

using namespace wce;

namespace {

constexpr int kEnglishField = 1012;
constexpr int kRomajiField = 1016;
constexpr int kKanaArea = 1015;

// Ink (non-background) pixels inside a rectangle of the screen: the kana line's drawing.
int InkIn(const UiDriver& ui, const RECT& area) {
    // The top left pixel stands for the background, so the count is right only while nothing is
    // drawn in that corner. The right and bottom edges are outside the area, as usual for a RECT,
    // and an empty area gives 0.
    const std::uint32_t background = ui.Pixel(area.left, area.top);
    int ink = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            ink += ui.Pixel(x, y) != background ? 1 : 0;
        }
    }
    return ink;
}

// Each byte becomes one UTF-16 unit without decoding, so this serves only for ASCII such as the
// typed terms. EUC-JP text like kMizu must not go through it.
std::u16string Wide(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

TEST_F(WordFlowTest, EnglishFromTheGridToAnEntryAndBackToTheSameRowTheTermAndTheGrid) {
    const auto expected = ExpectedResults("water", false, true);
    // Rows 0 and 2 are opened below and expected[2] is read, so fewer than three results must stop
    // the test here.
    ASSERT_GE(expected.size(), 3u);
    StartOnGrid();
    OpenEnglish();
    EXPECT_EQ(TermText(kEnglishField), u"");
    EXPECT_TRUE(ExactTicked()) << "the box starts from emeng, 1 by default";
    ASSERT_TRUE(m_ui.Type("water"));
    EXPECT_EQ(TermText(kEnglishField), u"water");
    EXPECT_FALSE(m_ui.Screenshot("flow-english-term").empty());
    ASSERT_TRUE(m_ui.SoftKey1());  // "Next"

    ASSERT_EQ(Title(), u"Search Results");
    EXPECT_EQ(RowCount(), ExpectedRows(expected));
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_FALSE(m_ui.Screenshot("flow-results-water").empty());
    // Best first: each row opens the entry of the search run's result at its place.
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        TapRow(row);
        ASSERT_EQ(Title(), u"Nerika");
        ASSERT_EQ(m_ui.ActiveDialog() != nullptr, true);
        EXPECT_EQ(ShownHeadword(), expected[static_cast<std::size_t>(row)].headword);
        EXPECT_NE(ShownText().find("\n[READINGS]\n"), std::string::npos);
        EXPECT_NE(ShownText().find("\n[MEANINGS]\n"), std::string::npos);
        EXPECT_EQ(LeftButton(), u"New Search");
        ASSERT_TRUE(m_ui.Back());
        EXPECT_EQ(Title(), u"Search Results");
        // Row 0 would be selected on a freshly filled list too; it is the turn with row 2 that
        // shows the choice is really kept.
        EXPECT_EQ(SelectedRow(), row) << "the list opens again on the row chosen";
    }
    ASSERT_TRUE(m_ui.Back());
    EXPECT_EQ(Title(), u"Word Search-Eng");
    EXPECT_EQ(TermText(kEnglishField), u"water") << "Back keeps the term";
    EXPECT_TRUE(ExactTicked());
    // The soft keys change sides between screens: "New Search" is the right one here, where the
    // left is "Next", but the left one on an entry.
    ASSERT_TRUE(m_ui.SoftKey2());  // "New Search"
    EXPECT_TRUE(OnGrid());
    // Starting the type afresh clears the term.
    OpenEnglish();
    EXPECT_EQ(TermText(kEnglishField), u"");
}

TEST_F(WordFlowTest, JapaneseShowsTheKanaWhileTypingAndFindsMizu) {
    const auto expected = ExpectedResults(kMizu, true, true);
    ASSERT_FALSE(expected.empty());
    StartOnGrid();
    OpenJapanese();
    // The rectangle is taken once and used to the end of the test, also after the term screen has
    // been left and opened again, so the kana line has to come back at the same place.
    auto area = m_ui.DialogControl(kKanaArea);
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(InkIn(m_ui, area->rect), 0) << "no kana before typing";
    ASSERT_TRUE(m_ui.Type("miz"));
    // The count for three letters is kept for comparison: after the u, ink alone would prove
    // little, as み is already drawn. Only a count that differs shows that the line was redrawn.
    const int partial = InkIn(m_ui, area->rect);
    EXPECT_GT(partial, 0) << "み (and the z waiting) under the field";
    ASSERT_TRUE(m_ui.Type("u"));
    EXPECT_EQ(TermText(kRomajiField), u"mizu");
    EXPECT_GT(InkIn(m_ui, area->rect), 0);
    EXPECT_NE(InkIn(m_ui, area->rect), partial) << "ず replaces the waiting z";
    EXPECT_FALSE(m_ui.Screenshot("flow-japanese-term-kana").empty());
    ASSERT_TRUE(m_ui.SoftKey1());

    ASSERT_EQ(Title(), u"Search Results");
    EXPECT_EQ(RowCount(), ExpectedRows(expected));
    EXPECT_FALSE(m_ui.Screenshot("flow-results-mizu").empty());
    TapRow(0);
    ASSERT_EQ(Title(), u"Nerika");
    EXPECT_EQ(ShownHeadword(), expected[0].headword);
    // The line above compares the screen with a computed result; this one ties both to a fixed
    // word, so that an error shared by the search and the expectation still shows.
    EXPECT_EQ(ShownHeadword(), kWater);
    EXPECT_NE(ShownText().find("[READINGS]\n" + kMizu), std::string::npos) << ShownText();
    EXPECT_FALSE(m_ui.Screenshot("flow-entry-mizu-kana").empty());
    ASSERT_TRUE(m_ui.Back());
    EXPECT_EQ(SelectedRow(), 0);
    ASSERT_TRUE(m_ui.Back());
    EXPECT_EQ(Title(), u"Word Search-Jpn");
    EXPECT_EQ(TermText(kRomajiField), u"mizu");
    EXPECT_GT(InkIn(m_ui, area->rect), 0) << "the kana line is drawn again";
    ASSERT_TRUE(m_ui.SoftKey2());
    EXPECT_TRUE(OnGrid());
}

TEST_F(WordFlowTest, OneResultGoesStraightToItsEntryAndBackToTheTerm) {
    // The expectation takes the kana reading in EUC-JP, two bytes a character, while the screen is
    // given romaji. The bytes A4 AE are ぎ, so みず becomes みずぎ, typed below as "mizugi".
    const auto expected = ExpectedResults(kMizu + "\xA4\xAE", true, true);  // みずぎ
    ASSERT_EQ(expected.size(), 1u);
    StartOnGrid();
    OpenJapanese();
    // The box has to agree with the exact search computed above; a loose one could also find
    // longer words that begin the same way, and more than one result opens the list instead of the
    // entry.
    SetExact(true);
    Search("mizugi");
    EXPECT_EQ(Title(), u"Nerika");
    EXPECT_EQ(ShownHeadword(), kSwimsuit);
    EXPECT_EQ(LeftButton(), u"New Search");
    ASSERT_TRUE(m_ui.Back());
    EXPECT_EQ(Title(), u"Word Search-Jpn") << "Back from a lone entry leaves the results";
    EXPECT_EQ(TermText(kRomajiField), u"mizugi");
    // Nothing is typed here, so the search runs on the term that Back has kept.
    Search("");  // Next again: the same entry
    EXPECT_EQ(ShownHeadword(), kSwimsuit);
    ASSERT_TRUE(m_ui.SoftKey1());  // "New Search"
    EXPECT_TRUE(OnGrid());
}

TEST_F(WordFlowTest, NoResultShowsNoMatchesFoundInBothSearches) {
    struct Case {
        bool japanese;
        const char* term;
    };
    for (const Case& c : {Case{false, "xyzzyqq"}, Case{true, "xyzzyqq"}}) {
        SCOPED_TRACE(c.japanese ? "Japanese" : "English");
        StartOnGrid();
        if (c.japanese) {
            OpenJapanese();
        } else {
            OpenEnglish();
        }
        Search(c.term);
        EXPECT_EQ(Title(), u"Nerika");
        EXPECT_EQ(ShownText(), "No matches found.");
        EXPECT_EQ(LeftButton(), u"New Search");
        if (!c.japanese) {
            EXPECT_FALSE(m_ui.Screenshot("flow-no-matches").empty());
        }
        ASSERT_TRUE(m_ui.Back());
        // The two term screens use different ids for their fields, so the one to read depends on
        // the search.
        EXPECT_EQ(TermText(c.japanese ? kRomajiField : kEnglishField), Wide(c.term));
        Search("");
        EXPECT_EQ(ShownText(), "No matches found.");
        ASSERT_TRUE(m_ui.SoftKey1());
        EXPECT_TRUE(OnGrid());
    }
}

TEST_F(WordFlowTest, ExactMatchOnAndOffGiveTheCountsOfTheirSearches) {
    struct Case {
        bool japanese;
        const char* typed;
        std::string term;
    };
    // The typed text and the term differ only for Japanese: the user types romaji, but the
    // expected counts come from a search for the kana.
    const Case cases[] = {{false, "tsuna", "tsuna"}, {true, "mizu", kMizu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The first turn has nothing to stop. The second finds the program of the first still
        // running on the grid, and ends it before the new counts are worked out.
        if (m_ui.Running()) {
            ASSERT_TRUE(m_ui.Stop());
        }
        const int loose = ExpectedRows(ExpectedResults(c.term, c.japanese, false));
        const int exact = ExpectedRows(ExpectedResults(c.term, c.japanese, true));
        // With a single exact match the program would skip the list and there would be no rows to
        // count. Equal counts would let the test pass even if the box had no effect.
        ASSERT_GT(exact, 1);
        ASSERT_NE(loose, exact);
        StartOnGrid();
        // Loose goes first because the English box starts ticked: the first turn has to untick it
        // and the second to tick it again, so both changes are tried in one run.
        for (bool ticked : {false, true}) {
            SCOPED_TRACE(ticked ? "exact" : "loose");
            if (c.japanese) {
                OpenJapanese();
            } else {
                OpenEnglish();
            }
            SetExact(ticked);
            Search(c.typed);
            EXPECT_EQ(RowCount(), ticked ? exact : loose);
            ChooseFromMenu(u"New Search");
            ASSERT_TRUE(OnGrid());
        }
    }
}

TEST_F(WordFlowTest, RomajiReadingsOnTheEntryWhenTheOptionSaysSo) {
    // The option is stored before the program starts, so that it is already there when the options
    // are loaded. Without it the entry shows its readings in kana, as the test for mizu above
    // expects.
    StoreByte(u"rtype", 1);
    StartOnGrid();
    OpenJapanese();
    Search("mizu");
    TapRow(0);
    ASSERT_EQ(Title(), u"Nerika");
    EXPECT_EQ(ShownHeadword(), kWater);
    EXPECT_NE(ShownText().find("[READINGS]\nmizu"), std::string::npos) << ShownText();
    // The whole text is searched, not just the part under the heading, so a kana reading anywhere
    // on the entry fails.
    EXPECT_EQ(ShownText().find(kMizu), std::string::npos) << "no kana reading";
    EXPECT_FALSE(m_ui.Screenshot("flow-entry-mizu-romaji").empty());
}

TEST_F(WordFlowTest, AHundredCharacterTermIsCutToNinetyNineAndSearched) {
    struct Case {
        bool japanese;
        std::string typed;
    };
    std::string english = "water";
    // Both terms are exactly 100 characters, one more than the field takes: "water" is filled up
    // with 95 times the letter s, and "mizu" is repeated 25 times.
    english.resize(100, 's');
    std::string romaji;
    for (int i = 0; i < 25; ++i) {
        romaji += "mizu";
    }
    for (const Case& c : {Case{false, english}, Case{true, romaji}}) {
        SCOPED_TRACE(c.japanese ? "Japanese" : "English");
        StartOnGrid();
        if (c.japanese) {
            OpenJapanese();
        } else {
            OpenEnglish();
        }
        const int field = c.japanese ? kRomajiField : kEnglishField;
        Search(c.typed);
        EXPECT_EQ(ShownText(), "No matches found.");
        ASSERT_TRUE(m_ui.Back());
        const std::u16string kept = TermText(field);
        EXPECT_LE(kept.size(), 99u);
        // Any length from 5 to 99 passes, provided the text is the beginning of what was typed.
        // The lower bound matters because an empty field is a beginning of every term and would
        // pass the comparison below.
        EXPECT_GE(kept.size(), 5u);
        EXPECT_EQ(kept, Wide(c.typed.substr(0, kept.size())));
        ASSERT_TRUE(m_ui.SoftKey2());
        EXPECT_TRUE(OnGrid());
    }
}

TEST_F(WordFlowTest, BackFromEachScreen) {
    StartOnGrid();
    OpenEnglish();
    // One letter too many is typed on purpose: erasing the s leaves "water", which has the several
    // results the next steps need.
    ASSERT_TRUE(m_ui.Type("waters"));
    ASSERT_TRUE(m_ui.Back());  // on the term screen the Back key erases
    EXPECT_EQ(TermText(kEnglishField), u"water");
    ASSERT_TRUE(m_ui.SoftKey1());
    ASSERT_EQ(Title(), u"Search Results");
    TapRow(1);
    ASSERT_EQ(Title(), u"Nerika");
    ChooseFromMenu(u"Back");  // the entry screen's menu
    ASSERT_EQ(Title(), u"Search Results");
    EXPECT_EQ(SelectedRow(), 1);
    ChooseFromMenu(u"Back");  // the results screen's menu
    ASSERT_EQ(Title(), u"Word Search-Eng");
    EXPECT_EQ(TermText(kEnglishField), u"water");
    ASSERT_TRUE(m_ui.SoftKey2());
    ASSERT_TRUE(OnGrid());
    ASSERT_TRUE(m_ui.Back());  // the grid hands Back to the previous program
    EXPECT_FALSE(m_ui.NavigationBar().showsProgram);
    // Handing over the front does not end the program; it only stops being the one shown.
    EXPECT_TRUE(m_ui.Running());
}

TEST_F(WordFlowTest, APlatformCancelAnywhereInTheChainReturnsToTheGrid) {
    struct Depth {
        const char* name;
        int screens;  // 1 term, 2 results, 3 entry
    };
    StartOnGrid();
    // All three turns share one run, so each cancel must leave a grid from which the next search
    // can be opened.
    for (const Depth& depth : {Depth{"term", 1}, Depth{"results", 2}, Depth{"entry", 3}}) {
        SCOPED_TRACE(depth.name);
        OpenEnglish();
        // The depths add up: depth 3 passes through this block and the next, so its cancel has to
        // close the entry, the results and the term screen in turn.
        if (depth.screens >= 2) {
            Search("water");
            ASSERT_EQ(Title(), u"Search Results");
        }
        if (depth.screens >= 3) {
            TapRow(0);
            ASSERT_EQ(Title(), u"Nerika");
        }
        ASSERT_TRUE(m_ui.PlatformCancel());
        EXPECT_TRUE(OnGrid());
    }
}

TEST_F(WordFlowTest, TheExactMatchBoxesSurviveARestart) {
    StartOnGrid();
    OpenEnglish();
    // The two boxes get opposite states, so that options swapped or shared between the searches
    // would show. A search follows each change because the state is stored at Next, not at the
    // tap.
    SetExact(false);
    Search("water");
    ChooseFromMenu(u"New Search");
    OpenJapanese();
    SetExact(true);
    Search("mizu");
    ChooseFromMenu(u"New Search");
    ASSERT_TRUE(m_ui.Stop());
    EXPECT_EQ(StoredByte(u"emeng"), 0);
    EXPECT_EQ(StoredByte(u"emjpn"), 1);

    StartOnGrid();
    OpenEnglish();
    EXPECT_FALSE(ExactTicked());
    ASSERT_TRUE(m_ui.SoftKey2());
    OpenJapanese();
    EXPECT_TRUE(ExactTicked());
    // Now the Japanese option goes the other way, from 1 to 0, which shows that a value already
    // stored is replaced.
    SetExact(false);
    Search("mizu");
    ChooseFromMenu(u"New Search");
    ASSERT_TRUE(m_ui.Stop());
    EXPECT_EQ(StoredByte(u"emjpn"), 0);
}

}  // namespace
