/*
 * Drives the whole program by keys and taps and works out separately what a search should find, so
 * that tests can compare the two. The screen helpers build on each other: StartOnGrid comes first,
 * then OpenEnglish or OpenJapanese, then Search, after which the results list and the entry text
 * can be read. ExpectedResults runs the search code directly on the global dictionary list that
 * the program also uses. The void helpers check with ASSERT, which ends only the helper, so a test
 * carries on after a failure inside one.
 */
#include "tests/app/WordFlowFixture.h"

#include <cstring>
#include <memory>

#include "core/Settings.h"
#include "core/app/MainModule.h"
#include "platform/registry/Registry.h"
#include "platform/user/controls/ButtonControl.h"
#include "platform/user/controls/ListViewControl.h"
#include "render/CJpnTextDlg.h"
#include "resources/NerikaResources.h"
#include "resources/ResourceIds.h"
#include "words/DicList.h"
#include "words/EntryLine.h"
#include "words/SearchFlags.h"
#include "words/SearchRun.h"
#include "words/WordDicReader.h"

using namespace wce;

namespace {

constexpr int kResultsListId = 1011;
constexpr int kExactBoxId = 1026;
constexpr int kEnglishFieldId = 1012;
constexpr int kRomajiFieldId = 1016;

}  // namespace

void WordFlowTest::SetUp() {
    std::string reason;
    // Skipping here keeps the test body from running, but TearDown is still called, which is why
    // it asks whether the program runs.
    if (!m_device.CopyReal(reason)) {
        GTEST_SKIP() << reason;
    }
}

void WordFlowTest::TearDown() {
    if (m_ui.Running()) {
        EXPECT_TRUE(m_ui.Stop());
    }
}

void WordFlowTest::StartOnGrid() {
    // A program that already runs gets no key press, so it must be showing the grid already;
    // otherwise the check below fails.
    if (!m_ui.Running()) {
        ASSERT_TRUE(m_ui.StartNerika());
        ASSERT_TRUE(m_ui.SoftKey1());  // "Search"
    }
    ASSERT_TRUE(OnGrid());
}

void WordFlowTest::OpenEnglish() {
    ASSERT_TRUE(m_ui.Key('1'));
    ASSERT_EQ(Title(), u"Word Search-Eng");
}

void WordFlowTest::OpenJapanese() {
    ASSERT_TRUE(m_ui.Key('2'));
    ASSERT_EQ(Title(), u"Word Search-Jpn");
}

void WordFlowTest::Search(const std::string& term) {
    ASSERT_TRUE(m_ui.Type(term));
    ASSERT_TRUE(m_ui.SoftKey1());  // "Next"
}

std::u16string WordFlowTest::LeftButton() const {
    // A missing bar and a bar without buttons both give this marker, which shows up readably when
    // a comparison fails.
    auto bar = m_ui.MenuBar();
    return bar && !bar->buttons.empty() ? bar->buttons[0].text : u"(no bar)";
}

bool WordFlowTest::OnGrid() const {
    // The title alone is not enough, because the main screen is also called Nerika; the left
    // button tells them apart, being Search there and Select on the grid.
    return m_ui.ActiveDialog() == nullptr && Title() == u"Nerika" && LeftButton() == u"Select";
}

void WordFlowTest::ChooseFromMenu(const std::u16string& item) {
    ASSERT_TRUE(m_ui.SoftKey2());
    auto popup = m_ui.OpenPopup();
    ASSERT_TRUE(popup.has_value());
    ASSERT_FALSE(popup->levels.empty());
    for (const PopupItemView& entry : popup->levels[0].items) {
        if (entry.text == item) {
            ASSERT_TRUE(m_ui.Tap(entry.rect));
            return;
        }
    }
    // Each character is cut to one byte for the message, so only ASCII item names come out
    // readable.
    FAIL() << "no menu item " << std::string(item.begin(), item.end());
}

HWND WordFlowTest::ResultsList() const {
    HWND dialog = m_ui.ActiveDialog();
    if (dialog == nullptr || Title() != u"Search Results") {
        return nullptr;
    }
    return GetDlgItem(dialog, kResultsListId);
}

int WordFlowTest::RowCount() const {
    HWND list = ResultsList();
    // -1 means the results screen is not in front, as distinct from 0 for an empty list.
    return list == nullptr ? -1 : static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
}

int WordFlowTest::SelectedRow() const {
    HWND list = ResultsList();
    // -2 means there is no list, because the message itself answers -1 when no row is selected.
    // Starting at -1 makes the search include the first row.
    return list == nullptr ? -2
                           : static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                          MAKELPARAM(LVNI_SELECTED, 0)));
}

void WordFlowTest::TapRow(int row) {
    HWND list = ResultsList();
    ASSERT_NE(list, nullptr);
    RECT item{};
    // The message reads from this field which rectangle is wanted and then overwrites it, so it
    // has to be set before the call.
    item.left = LVIR_BOUNDS;
    ASSERT_NE(SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)), 0);
    POINT point{item.left + 20, (item.top + item.bottom) / 2};
    // The row's rectangle is in the list's client coordinates, while Tap takes screen coordinates.
    ClientToScreen(list, &point);
    ASSERT_TRUE(m_ui.Tap(point.x, point.y));
}

std::string WordFlowTest::ShownText() const {
    if (g_main.textScreen == nullptr || g_main.textScreen->GetText() == nullptr) {
        return {};
    }
    return g_main.textScreen->GetText();
}

std::string WordFlowTest::ShownHeadword() const {
    const std::string text = ShownText();
    // Without a line break find gives npos, and the whole text is returned.
    return text.substr(0, text.find('\n'));
}

std::u16string WordFlowTest::TermText(int editId) const {
    auto edit = m_ui.DialogControl(editId);
    return edit ? edit->text : u"(no field)";
}

bool WordFlowTest::ExactTicked() const {
    auto box = m_ui.DialogControl(kExactBoxId);
    return box && box->check == BST_CHECKED;
}

void WordFlowTest::SetExact(bool ticked) {
    // A tap toggles the box, so it is tapped only when its state differs from the wanted one.
    if (ExactTicked() != ticked) {
        ASSERT_TRUE(m_ui.TapControl(kExactBoxId));
        // The stylus goes back to the field, so that typing reaches it.
        for (int field : {kEnglishFieldId, kRomajiFieldId}) {
            if (m_ui.DialogControl(field)) {
                ASSERT_TRUE(m_ui.TapControl(field));
            }
        }
    }
    ASSERT_EQ(ExactTicked(), ticked);
}

std::vector<WordFlowTest::Found> WordFlowTest::ExpectedResults(const std::string& term, bool japanese, bool exact) {
    std::vector<Found> found;
    LoadNerikaResources();
    if (!LoadDicList()) {
        return found;
    }
    char folded[100] = {};
    // Copies at most 99 bytes, so the last byte of the zeroed buffer always ends the string; a
    // longer term is cut.
    std::strncpy(folded, term.c_str(), sizeof folded - 1);
    BYTE flags = japanese ? SF_FOLD_KANA : SF_FOLD_CASE;
    if (exact) {
        // Exact adds one flag for English but two for Japanese: an exact Japanese search runs with
        // SF_FOLD_KANA, SF_EXACT and SF_START_ONLY, an exact English one with SF_FOLD_CASE and
        // SF_EXACT.
        flags |= japanese ? SF_EXACT | SF_START_ONLY : SF_EXACT;
    }
    auto outcome = std::make_unique<SearchRunResults>();
    RunSearch(folded, japanese ? kJapaneseSearchKind : kEnglishSearchKind, flags, SearchRunDics::Enabled, *outcome);
    for (int i = 0; i < outcome->count; ++i) {
        const WordResult& result = outcome->results[i];
        HANDLE text = CreateFile(g_dicList.At(DicIdPosition(result.dicId)).textPath, GENERIC_READ, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
        char line[2048] = {};
        char headword[2048] = {};
        // When the file cannot be opened or the line not read, the headword stays empty but the
        // result is still added, so the number and order of results hold.
        if (text != INVALID_HANDLE_VALUE) {
            if (ReadLine(text, result.lineStart, line, sizeof line) > 0) {
                ParseEntryLine(line, sizeof line, headword, sizeof headword, nullptr, 0, nullptr, 0, EF_HEADWORD);
            }
            CloseHandle(text);
        }
        found.push_back({result, headword});
    }
    // The list belongs to the whole process, so it is emptied before the program may start and use
    // it.
    g_dicList.Clear();
    return found;
}

int WordFlowTest::ExpectedRows(const std::vector<Found>& found) {
    int rows = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        // Only neighbours are compared: results A, A, B, A make three rows. The dictionary is
        // compared too, since the same line position can occur in two of them.
        const bool repeated = i > 0 && found[i].result.lineStart == found[i - 1].result.lineStart &&
                              found[i].result.dicId == found[i - 1].result.dicId;
        rows += repeated ? 0 : 1;
    }
    return rows;
}

void WordFlowTest::StoreByte(const WCHAR* name, BYTE value) {
    HKEY key = nullptr;
    // The key is opened, not created, so the device must already hold the settings.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, name, 0, REG_BINARY, &value, 1), ERROR_SUCCESS);
    RegCloseKey(key);
}

int WordFlowTest::StoredByte(const WCHAR* name) {
    HKEY key = nullptr;
    // Returned as 255 when the key or value is missing or the value is longer than one byte; a
    // stored 0xFF looks the same.
    BYTE value = 0xFF;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key) == ERROR_SUCCESS) {
        DWORD size = sizeof value;
        if (RegQueryValueEx(key, name, nullptr, nullptr, &value, &size) != ERROR_SUCCESS) {
            value = 0xFF;
        }
        RegCloseKey(key);
    }
    return value;
}
