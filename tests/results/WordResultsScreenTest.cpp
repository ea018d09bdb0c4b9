// The word results and entry screens as a user meets them: rows drawn from the dictionary text
// (headword in colour, the chosen row in the selection colours), scrolled by keys and stylus, a
// tap on a row opens its entry, Back returns to the same row; no result shows "No matches
// found.", one result its entry at once; an entry whose line cannot be read is reported, not
// remembered, and the list comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/DataFiles.h"
#include "core/SearchFolders.h"
#include "core/Settings.h"
#include "history/CSearchHistory.h"
#include "platform/Windows.h"
#include "platform/user/controls/ListViewControl.h"
#include "render/CHBFBitmapFont.h"
#include "render/CJpnTextDlg.h"
#include "resources/NerikaResources.h"
#include "resources/ResourceIds.h"
#include "resources/ResultsResourceIds.h"
#include "tests/support/ProgramDevice.h"
#include "tests/support/ProgramEnd.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WordsTestSupport.h"
#include "words/CRowImageCache.h"
#include "words/CSearchResultsJpn.h"
#include "words/DicList.h"
#include "words/EntryRow.h"
#include "words/SearchRun.h"
#include "words/WordDicFile.h"
#include "words/WordDicReader.h"
#include "words/WordDisplay.h"

using namespace wce;

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kNavy = 0x000080;  // the highlight colour
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kManyRows = 40;

// Forty entries that "water" finds besides the tiny dictionary's 水, and one "milk".
std::string MoreEdict() {
    std::string edict = "ミルク /(n) milk/\n";
    const char* const heads[] = {"水道", "水着", "水曜", "水泳", "水面"};
    for (int i = 0; i < kManyRows; ++i) {
        edict += std::string(heads[i % 5]) + " [みず] /(n) water number " + std::to_string(i + 1) + "/\n";
    }
    return edict;
}

struct DisplayRun {
    std::string term;  // EUC-JP or ASCII
    BYTE kind = kEnglishSearchKind;
    bool romaji = false;
    std::vector<WordResult> given;  // instead of a search when not empty
};

class WordResultsScreenTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_device.BuildTiny(error)) << error;
        ASSERT_TRUE(m_device.AddDictionary("more", MoreEdict(), error)) << error;
    }
    void TearDown() override {
        if (m_ui.Running()) {
            EXPECT_TRUE(m_ui.Stop());
        }
    }

    // The flows' display over the program's own objects, made on the UI thread; the command
    // that ends it is the exit code.
    void Start(const std::string& term) { Start(DisplayRun{term, kEnglishSearchKind, false, {}}); }
    void Start(const DisplayRun& run) {
        ASSERT_TRUE(m_ui.Start([this, run](HINSTANCE instance) {
            LoadSettings();
            g_settings.rtype = run.romaji ? 1 : 0;
            BuildSearchFolders();
            if (!LoadDicList()) {
                return -1;
            }
            WCHAR fontPath[MAX_PATH];
            if (!GetFontFilePath(false, fontPath, MAX_PATH)) {
                return -2;
            }
            CHBFBitmapFont font(fontPath);
            CJpnTextDlg text(&font);
            CRowImageCache cache;
            CSearchResultsJpn screen(&font, cache);
            m_text = &text;
            m_cache = &cache;
            SetWordDisplay({nullptr, instance, &screen, &text,
                            [this](const WordResult& r) { m_history.AddToHistory(MakeWordRecord(r)); }});
            static SearchRunResults outcome;
            if (run.given.empty()) {
                char term[100] = {};
                std::strncpy(term, run.term.c_str(), sizeof term - 1);
                RunSearch(term, run.kind, 0, SearchRunDics::Enabled, outcome);
            } else {
                outcome.count = static_cast<int>(run.given.size());
                std::copy(run.given.begin(), run.given.end(), outcome.results);
            }
            m_found = outcome.count;
            int count = outcome.count;
            const int command =
                ShowWordResults(outcome.results, count, run.romaji ? kWordDisplayPartsRomaji : kWordDisplayParts);
            SetWordDisplay({});
            m_text = nullptr;
            m_cache = nullptr;
            g_dicList.Clear();
            return command;
        }));
    }

    std::u16string Title() const { return m_ui.NavigationBar().text; }
    HWND List() const { return GetDlgItem(m_ui.ActiveDialog(), IDC_RESULTS_LIST); }
    int Selected() const { return ListView_GetNextItem(List(), -1, LVNI_SELECTED); }
    // The row's rectangle on the screen.
    RECT Row(int index) const {
        RECT row{};
        ListView_GetItemRect(List(), index, &row, LVIR_BOUNDS);
        MapWindowPoints(List(), nullptr, reinterpret_cast<POINT*>(&row), 2);
        // Rows wider than the screen scroll sideways: only the visible part counts.
        row.right = std::min<LONG>(row.right, m_ui.Width());
        return row;
    }
    int CountPixels(const RECT& rect, std::uint32_t colour) const {
        int count = 0;
        for (int y = std::max<LONG>(rect.top, 0); y < std::min<LONG>(rect.bottom, m_ui.Height()); ++y) {
            for (int x = std::max<LONG>(rect.left, 0); x < std::min<LONG>(rect.right, m_ui.Width()); ++x) {
                count += m_ui.Pixel(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }
    std::string EntryText() const { return ToUtf8FromEuc(m_text->GetText()); }
    std::optional<std::u16string> MessageText() const {
        auto field = m_ui.DialogControl(IDC_MESSAGE_TEXT);
        return field ? std::optional(field->text) : std::nullopt;
    }
    std::vector<std::u16string> Buttons() const {
        std::vector<std::u16string> texts;
        if (auto bar = m_ui.MenuBar()) {
            for (const auto& button : bar->buttons) {
                texts.push_back(button.text);
            }
        }
        return texts;
    }
    // Taps a menu-bar button that ends the display; the command it ended with.
    int EndWithButton(std::size_t index) {
        EXPECT_TRUE(TapMenuBarButton(m_ui, index) || !m_ui.Running());
        return WaitForProgramEnd(m_ui) ? m_ui.ExitCode() : -100;
    }
    int EndWithBack() {
        m_ui.Back();
        return WaitForProgramEnd(m_ui) ? m_ui.ExitCode() : -100;
    }

    ProgramDevice m_device;
    UiDriver m_ui;
    CJpnTextDlg* m_text = nullptr;
    CRowImageCache* m_cache = nullptr;
    CSearchHistory m_history;
    int m_found = 0;
};

TEST_F(WordResultsScreenTest, RowsAreDrawnFromTheTextWithTheHeadwordInColour) {
    Start("water");
    ASSERT_EQ(Title(), u"Search Results");
    EXPECT_EQ(Buttons(), (std::vector<std::u16string>{u"Select", u"Menu"}));
    EXPECT_EQ(ListView_GetItemCount(List()), kManyRows + 1);
    EXPECT_EQ(m_ui.Focus(), List());
    EXPECT_EQ(Selected(), 0);
    // The chosen row: the window colour on the highlight, its headword in yellow; the others
    // black on white, the headword in red.
    const RECT first = Row(0);
    EXPECT_EQ(first.bottom - first.top, 18);  // the 16-pixel glyphs + 2
    EXPECT_GT(CountPixels(first, kYellow), 20);
    EXPECT_GT(CountPixels(first, kNavy), 200);
    EXPECT_EQ(CountPixels(first, kRed), 0);
    const RECT second = Row(1);
    EXPECT_GT(CountPixels(second, kRed), 20);
    EXPECT_EQ(CountPixels(second, kYellow), 0);
    EXPECT_EQ(CountPixels(second, kNavy), 0);
    EXPECT_GT(CountPixels(second, 0x000000), 20);  // the reading's brackets and the glosses
    // Down moves the selection: the colours follow it.
    ASSERT_TRUE(m_ui.Key(VK_DOWN));
    EXPECT_EQ(Selected(), 1);
    EXPECT_GT(CountPixels(Row(0), kRed), 20);
    EXPECT_GT(CountPixels(Row(1), kYellow), 20);
    EXPECT_GT(m_cache->Count(), 10);
}

TEST_F(WordResultsScreenTest, ScrollsByKeysAndByTheStylus) {
    Start("water");
    ASSERT_EQ(Title(), u"Search Results");
    HWND list = List();
    const int page = ListView_GetCountPerPage(list);
    ASSERT_GT(page, 5);
    // The first Page Down goes to the page's last row, the next one scrolls.
    ASSERT_TRUE(m_ui.Key(VK_NEXT));
    ASSERT_TRUE(m_ui.Key(VK_NEXT));
    EXPECT_GT(ListView_GetTopIndex(list), 0);
    const int afterKey = ListView_GetTopIndex(list);
    // The rows shown after scrolling are drawn too: a red headword in the top row.
    EXPECT_GT(CountPixels(Row(afterKey), kRed) + CountPixels(Row(afterKey), kYellow), 20);
    // A tap in the scroll bar's page area below the thumb moves on by a page.
    RECT bar{};
    GetWindowRect(list, &bar);
    ASSERT_TRUE(
        m_ui.Tap(bar.right - GetSystemMetrics(SM_CXVSCROLL) / 2, bar.bottom - GetSystemMetrics(SM_CYVSCROLL) - 4));
    EXPECT_GT(ListView_GetTopIndex(list), afterKey);
    EXPECT_GT(
        CountPixels(Row(ListView_GetTopIndex(list)), kRed) + CountPixels(Row(ListView_GetTopIndex(list)), kYellow), 20);
    EXPECT_EQ(Title(), u"Search Results");
}

TEST_F(WordResultsScreenTest, ATapOpensTheEntryAndBackReturnsToTheSameRow) {
    Start("water");
    ASSERT_EQ(Title(), u"Search Results");
    ASSERT_TRUE(m_ui.Tap(Row(3)));
    EXPECT_EQ(Title(), u"Nerika");
    const std::string text = EntryText();
    EXPECT_NE(text.find("\n[READINGS]\nみず\n[MEANINGS]\n(n) water number "), std::string::npos) << text;
    EXPECT_EQ(Buttons(), (std::vector<std::u16string>{u"New Search", u"Menu"}));
    ASSERT_EQ(m_history.Count(), 1);
    const HistoryRecord shown = m_history.Get(0);
    EXPECT_EQ(shown.kind, kEnglishSearchKind);
    EXPECT_EQ(shown.position, 1);  // the second dictionary
    ASSERT_TRUE(m_ui.Back());
    ASSERT_EQ(Title(), u"Search Results");
    EXPECT_EQ(Selected(), 3);
    EXPECT_GT(CountPixels(Row(3), kYellow), 20);
    // The same row again, by the action key: the same record, still the newest.
    ASSERT_TRUE(m_ui.Key(VK_RETURN));
    EXPECT_EQ(EntryText(), text);
    ASSERT_EQ(m_history.Count(), 1);
    EXPECT_EQ(m_history.Get(0), shown);
    // Another row is remembered before it.
    ASSERT_TRUE(m_ui.Back());
    ASSERT_TRUE(m_ui.Tap(Row(1)));
    ASSERT_EQ(m_history.Count(), 2);
    EXPECT_EQ(m_history.Get(1), shown);
    EXPECT_NE(m_history.Get(0), shown);
    EXPECT_EQ(EndWithButton(0), static_cast<int>(IDM_SEARCH));
}

TEST_F(WordResultsScreenTest, NoResultShowsNoMatchesFound) {
    Start("zzzz");
    EXPECT_EQ(m_found, 0);
    EXPECT_EQ(Title(), u"Nerika");
    EXPECT_EQ(EntryText(), "No matches found.");
    EXPECT_EQ(Buttons(), (std::vector<std::u16string>{u"New Search", u"Back"}));
    EXPECT_EQ(m_history.Count(), 0);
    EXPECT_EQ(EndWithBack(), static_cast<int>(IDM_BACK));
}

TEST_F(WordResultsScreenTest, OneResultGoesStraightToItsEntry) {
    Start("milk");
    EXPECT_EQ(m_found, 1);
    EXPECT_EQ(Title(), u"Nerika");
    EXPECT_EQ(EntryText(), "ミルク\n[READINGS]\n\n[MEANINGS]\n(n) milk");
    ASSERT_EQ(m_history.Count(), 1);
    EXPECT_EQ(m_history.Get(0).position, 1);
    EXPECT_EQ(EndWithBack(), static_cast<int>(IDM_BACK));
}

TEST_F(WordResultsScreenTest, TheEntryMenuHasAnalyzeKanjiAndBack) {
    Start("milk");
    ASSERT_TRUE(m_ui.SoftKey2());
    auto popup = m_ui.OpenPopup();
    ASSERT_TRUE(popup.has_value());
    std::vector<std::u16string> items;
    for (const auto& item : popup->levels[0].items) {
        items.push_back(item.text);
    }
    EXPECT_EQ(items, (std::vector<std::u16string>{u"Back", u"Analyze Kanji"}));
    // Not built yet: the entry comes back.
    ASSERT_TRUE(m_ui.Tap(popup->levels[0].items[1].rect));
    EXPECT_EQ(Title(), u"Nerika");
    EXPECT_EQ(EntryText(), "ミルク\n[READINGS]\n\n[MEANINGS]\n(n) milk");
}

TEST_F(WordResultsScreenTest, AFailedReadIsReportedNotRememberedAndTheListComesBack) {
    Start("water");
    ASSERT_EQ(Title(), u"Search Results");
    ASSERT_TRUE(m_ui.Key(VK_DOWN));
    ASSERT_TRUE(m_ui.Key(VK_DOWN));
    ASSERT_EQ(Selected(), 2);
    // The dictionary's text is cut short under the list while the row is chosen (a card taken
    // out), then comes back.
    const auto text = m_device.DataFolder() / "more.dic";
    const std::string whole = TemporaryDevice::ReadHostFile(text);
    TemporaryDevice::WriteHostFile(text, std::string("\x8C\xDE", 2));
    ASSERT_TRUE(m_ui.Key(VK_RETURN));
    EXPECT_EQ(Title(), u"Nerika Msg");
    EXPECT_EQ(MessageText(), u"Unable to read word info.");
    EXPECT_EQ(m_history.Count(), 0);
    TemporaryDevice::WriteHostFile(text, whole);
    ASSERT_TRUE(TapMenuBarButton(m_ui, 0));
    EXPECT_EQ(Title(), u"Search Results");
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(m_history.Count(), 0);
}

TEST_F(WordResultsScreenTest, ASingleResultThatCannotBeReadGoesBackToTheTerm) {
    Start(DisplayRun{"", kEnglishSearchKind, false, {WordResult{1000000, MakeDicId(kEnglishSearchKind, 0)}}});
    EXPECT_EQ(Title(), u"Nerika Msg");
    EXPECT_EQ(MessageText(), u"Unable to read word info.");
    EXPECT_EQ(EndWithButton(0), static_cast<int>(IDM_BACK));
    EXPECT_EQ(m_history.Count(), 0);
}

TEST_F(WordResultsScreenTest, ResultsOfADictionaryNotInTheSetAreNotListed) {
    const WordResult inSet{0, MakeDicId(kEnglishSearchKind, 0)};
    Start(DisplayRun{
        "", kEnglishSearchKind, false, {inSet, inSet, WordResult{0, MakeDicId(kEnglishSearchKind, 9)}, inSet}});
    ASSERT_EQ(Title(), u"Search Results");
    // Two equal neighbours are listed once; the one of position 9 not at all.
    EXPECT_EQ(ListView_GetItemCount(List()), 2);
}

}  // namespace

namespace {

// The real dictionaries and fonts, when NERIKA_REAL_DEVICE names them: screenshots to look at.
class RealResultsScreenTest : public WordResultsScreenTest {
protected:
    void SetUp() override {
        std::string reason;
        if (!m_device.CopyReal(reason)) {
            GTEST_SKIP() << reason;
        }
    }

    // The result of the entry line that begins with prefix (EUC-JP) among the term's results.
    static std::optional<WordResult> FindEntry(const std::string& term, BYTE kind, const std::string& prefix) {
        // The dictionary set reads texts of the program module; a test run alone has not loaded it yet.
        LoadNerikaResources();
        if (!LoadDicList()) {
            return std::nullopt;
        }
        static SearchRunResults outcome;
        char buffer[100] = {};
        std::strncpy(buffer, term.c_str(), sizeof buffer - 1);
        RunSearch(buffer, kind, 0, SearchRunDics::Enabled, outcome);
        std::optional<WordResult> found;
        for (int i = 0; i < outcome.count && !found; ++i) {
            const WordResult& result = outcome.results[i];
            WordDicFile file = OpenWordDicFile(g_dicList.At(DicIdPosition(result.dicId)).textPath);
            char line[kRowLineSize] = {};
            if (file && ReadLine(file.get(), result.lineStart, line, kRowLineSize) != 0 &&
                std::string(line).rfind(prefix, 0) == 0) {
                found = result;
            }
        }
        g_dicList.Clear();
        return found;
    }
};

TEST_F(RealResultsScreenTest, ResultsForWater) {
    Start("water");
    ASSERT_EQ(Title(), u"Search Results");
    EXPECT_EQ(m_found, kMaxSearchResults);
    EXPECT_GT(CountPixels(Row(1), kRed), 20);
    EXPECT_FALSE(m_ui.Screenshot("results-water").empty());
}

TEST_F(RealResultsScreenTest, ResultsForMizu) {
    Start(DisplayRun{ToEuc("みず"), kJapaneseSearchKind, false, {}});
    ASSERT_EQ(Title(), u"Search Results");
    EXPECT_GT(m_found, 1);
    EXPECT_FALSE(m_ui.Screenshot("results-mizu").empty());
}

TEST_F(RealResultsScreenTest, TheEntryOfMizuInKana) {
    const auto mizu = FindEntry(ToEuc("みず"), kJapaneseSearchKind, ToEuc("水 [みず]"));
    ASSERT_TRUE(mizu.has_value());
    Start(DisplayRun{"", kJapaneseSearchKind, false, {*mizu}});
    EXPECT_EQ(EntryText().rfind("水\n[READINGS]\nみず\n[MEANINGS]\n", 0), 0u) << EntryText();
    EXPECT_FALSE(m_ui.Screenshot("entry-mizu-kana").empty());
}

TEST_F(RealResultsScreenTest, TheEntryOfMizuInRomaji) {
    const auto mizu = FindEntry(ToEuc("みず"), kJapaneseSearchKind, ToEuc("水 [みず]"));
    ASSERT_TRUE(mizu.has_value());
    Start(DisplayRun{"", kJapaneseSearchKind, true, {*mizu}});
    EXPECT_EQ(EntryText().rfind("水\n[READINGS]\nmizu\n[MEANINGS]\n", 0), 0u) << EntryText();
    EXPECT_FALSE(m_ui.Screenshot("entry-mizu-romaji").empty());
}

}  // namespace
