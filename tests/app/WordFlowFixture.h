#pragma once
// The word searches as a user meets them: the whole program on a copy of the real device (the
// real dictionaries and fonts), driven from the search grid through the term screens, the
// results list and the entry screen, and read back from the screen, its controls and the text
// the entry screen shows. Skipped, saying why, when NERIKA_REAL_DEVICE is unset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Windows.h"
#include "tests/support/ProgramDevice.h"
#include "tests/support/UiDriver.h"
#include "words/WordResult.h"

class WordFlowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program (unless it runs) and shows the search grid.
    void StartOnGrid();
    // From the grid: the digit of the type, then the term screen with that title is in front.
    void OpenEnglish();
    void OpenJapanese();
    // Types into the term field and presses Next (the left soft key).
    void Search(const std::string& term);

    std::u16string Title() const { return m_ui.NavigationBar().text; }
    std::u16string LeftButton() const;
    bool OnGrid() const;
    // Opens the right soft key's menu and taps the item with that text.
    void ChooseFromMenu(const std::u16string& item);

    // The results list in front (null when the results screen is not).
    wce::HWND ResultsList() const;
    int RowCount() const;
    int SelectedRow() const;
    void TapRow(int row);

    // The text the entry screen (or the no-matches screen) holds, EUC-JP.
    std::string ShownText() const;
    // Its first line: the headword of an entry.
    std::string ShownHeadword() const;
    // The term field's text and the "Exact match" box of the term screen in front.
    std::u16string TermText(int editId) const;
    bool ExactTicked() const;
    void SetExact(bool ticked);

    // What a search run over the same dictionaries finds, best first, with each result's headword
    // (EUC-JP). term is EUC-JP for Japanese searches. Uses the process's dictionary list: call it
    // while the program is not running.
    struct Found {
        WordResult result;
        std::string headword;
    };
    static std::vector<Found> ExpectedResults(const std::string& term, bool japanese, bool exact);
    // The rows the results list shows for them: a result equal to the one before is listed once.
    static int ExpectedRows(const std::vector<Found>& found);

    // A settings value of one byte (the reading display and the boxes' states).
    static void StoreByte(const wce::WCHAR* name, wce::BYTE value);
    static int StoredByte(const wce::WCHAR* name);

    ProgramDevice m_device;
    UiDriver m_ui;
};

// EUC-JP of the kana and kanji the tests look for.
inline const std::string kMizu = "\xA4\xDF\xA4\xBA";      // みず
inline const std::string kWater = "\xBF\xE5";             // 水
inline const std::string kSwimsuit = "\xBF\xE5\xC3\xE5";  // 水着
