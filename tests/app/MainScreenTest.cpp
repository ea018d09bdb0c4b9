// The main screen as a user meets it: the title face, "Search" to the grid of search types,
// moving through the grid with keys and the stylus, Back to the previous program, turning the
// screen, and quitting with the options saved. The whole program runs on the headless screen.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "core/Settings.h"
#include "platform/Windows.h"
#include "platform/registry/Registry.h"
#include "tests/support/ProgramDevice.h"
#include "tests/support/UiDriver.h"

using namespace wce;

namespace {

// Collects the debug output, which the UI thread writes.
class TraceRecorder {
public:
    TraceRecorder() {
        SetDebugOutputSink([this](std::string_view text) {
            std::lock_guard guard(m_lock);
            m_text.append(text);
        });
    }
    ~TraceRecorder() { SetDebugOutputSink({}); }
    std::string Take() {
        std::lock_guard guard(m_lock);
        return std::exchange(m_text, {});
    }

private:
    std::mutex m_lock;
    std::string m_text;
};

std::string StartedSearch(int type) {
    return "StartSearch: search type " + std::to_string(type) + " has no screens yet\n";
}

class MainScreenTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_device.BuildTiny(error)) << error;
    }
    void TearDown() override {
        if (m_ui.Running()) {
            EXPECT_TRUE(m_ui.Stop());
        }
    }

    void StartOnGrid() {
        ASSERT_TRUE(m_ui.StartNerika());
        ASSERT_TRUE(m_ui.SoftKey1());
        m_trace.Take();
    }
    std::u16string LeftButton() const {
        auto bar = m_ui.MenuBar();
        return bar && !bar->buttons.empty() ? bar->buttons[0].text : u"(no bar)";
    }
    // The cell highlighted now, read from the screen: a selected cell is light, the others dark.
    static bool CellLooksSelected(const UiDriver& ui, int column, int row) {
        const int x = 14 + column * 80;
        const int y = 95 + row * 80;
        const std::uint32_t pixel = ui.Pixel(x, y);
        const int brightness = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
        return brightness > 3 * 170;
    }

    ProgramDevice m_device;
    TraceRecorder m_trace;
    UiDriver m_ui;
};

TEST_F(MainScreenTest, StartsOnTheTitleFaceWithSearchAndMenu) {
    ASSERT_TRUE(m_ui.StartNerika());
    EXPECT_EQ(m_ui.NavigationBar().text, u"Nerika");
    auto bar = m_ui.MenuBar();
    ASSERT_TRUE(bar.has_value());
    ASSERT_EQ(bar->buttons.size(), 2u);
    EXPECT_EQ(bar->buttons[0].text, u"Search");
    EXPECT_EQ(bar->buttons[1].text, u"Menu");
    // The title picture (176 x 180) is centred on white in the 240 x 268 under the navigation bar.
    int inked = 0;
    for (int y = 26; y < 26 + 268; ++y) {
        for (int x = 0; x < 240; ++x) {
            const bool white = (m_ui.Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            const bool inPicture = x >= 32 && x < 208 && y >= 26 + 44 && y < 26 + 44 + 180;
            if (!white) {
                EXPECT_TRUE(inPicture) << x << "," << y;
                ++inked;
            }
        }
    }
    EXPECT_GT(inked, 176 * 180 / 5);
    EXPECT_FALSE(m_ui.Screenshot("main-title-face").empty());
}

TEST_F(MainScreenTest, SearchShowsTheGridOfSevenTypesByKeyOrByTap) {
    for (bool byTap : {false, true}) {
        SCOPED_TRACE(byTap ? "tap" : "soft key");
        UiDriver ui;
        ASSERT_TRUE(ui.StartNerika());
        auto bar = ui.MenuBar();
        ASSERT_TRUE(bar.has_value());
        ASSERT_TRUE(byTap ? ui.Tap(bar->buttons[0].rect) : ui.SoftKey1());
        bar = ui.MenuBar();
        ASSERT_TRUE(bar.has_value());
        EXPECT_EQ(bar->buttons[0].text, u"Select");
        EXPECT_TRUE(CellLooksSelected(ui, 0, 0));
        EXPECT_FALSE(CellLooksSelected(ui, 1, 0));
        EXPECT_FALSE(ui.Screenshot(byTap ? "main-grid-by-tap" : "main-search-grid").empty());
        EXPECT_TRUE(ui.Stop());
    }
}

TEST_F(MainScreenTest, ArrowsMoveTheHighlightAndSelectStartsItsType) {
    StartOnGrid();
    ASSERT_TRUE(m_ui.Key(VK_DOWN));
    ASSERT_TRUE(m_ui.Key(VK_RIGHT));
    EXPECT_TRUE(CellLooksSelected(m_ui, 1, 1));
    EXPECT_FALSE(CellLooksSelected(m_ui, 0, 0));
    ASSERT_TRUE(m_ui.SoftKey1());  // "Select"
    EXPECT_NE(m_trace.Take().find(StartedSearch(5)), std::string::npos);
    ASSERT_TRUE(m_ui.Key(VK_RETURN));  // the action key on the same cell starts the same type
    EXPECT_NE(m_trace.Take().find(StartedSearch(5)), std::string::npos);
}

TEST_F(MainScreenTest, DigitsAndTheStylusChooseACell) {
    StartOnGrid();
    ASSERT_TRUE(m_ui.Key('7'));
    std::string trace = m_trace.Take();
    EXPECT_NE(trace.find("Gridmenu selected\nitem text: History\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find(StartedSearch(7)), std::string::npos);
    ASSERT_TRUE(m_ui.Tap(120, 26 + 20 + 40));  // the middle cell of the first row: "Japanese"
    EXPECT_EQ(m_ui.NavigationBar().text, u"Word Search-Jpn");
    ASSERT_TRUE(m_ui.SoftKey2());  // "New Search" back to the grid, still on that cell
    EXPECT_EQ(LeftButton(), u"Select");
    EXPECT_TRUE(CellLooksSelected(m_ui, 1, 0));
}

TEST_F(MainScreenTest, TheTitleFaceStartsNothing) {
    ASSERT_TRUE(m_ui.StartNerika());
    m_trace.Take();
    ASSERT_TRUE(m_ui.Key('1'));
    ASSERT_TRUE(m_ui.Key(VK_RETURN));
    EXPECT_EQ(m_trace.Take().find("StartSearch"), std::string::npos);
}

TEST_F(MainScreenTest, BackGoesToThePreviousProgramAndTheProgramComesBack) {
    StartOnGrid();
    ASSERT_TRUE(m_ui.Back());
    EXPECT_FALSE(m_ui.NavigationBar().showsProgram);
    EXPECT_TRUE(m_ui.Running());
    ASSERT_TRUE(m_ui.ReturnApp());
    EXPECT_TRUE(m_ui.NavigationBar().showsProgram);
    EXPECT_EQ(m_ui.NavigationBar().text, u"Nerika");
    EXPECT_EQ(LeftButton(), u"Select");  // still the grid face
}

TEST_F(MainScreenTest, TurningTheScreenLaysTheGridOutAgain) {
    StartOnGrid();
    ASSERT_TRUE(m_ui.Rotate());
    ASSERT_EQ(m_ui.Width(), 320);
    ASSERT_EQ(m_ui.Height(), 240);
    auto bar = m_ui.MenuBar();
    ASSERT_TRUE(bar.has_value());
    EXPECT_EQ(bar->rect.bottom, 240);
    EXPECT_EQ(bar->rect.right, 320);
    // Cells now spread over the wider screen: the third column starts right of x = 213.
    ASSERT_TRUE(m_ui.Key('3'));
    EXPECT_NE(m_trace.Take().find(StartedSearch(3)), std::string::npos);
    EXPECT_FALSE(m_ui.Screenshot("main-grid-turned").empty());
    std::uint32_t farRight = m_ui.Pixel(300, 26 + 20 + 40);
    EXPECT_NE(farRight & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(MainScreenTest, QuittingSavesTheOptions) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key), ERROR_SUCCESS);
    RegDeleteValue(key, u"gwidth");
    RegCloseKey(key);
    ASSERT_TRUE(m_ui.StartNerika());
    ASSERT_TRUE(m_ui.Stop());
    EXPECT_EQ(m_ui.ExitCode(), 0);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key), ERROR_SUCCESS);
    DWORD value = 0;
    DWORD size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(key, u"gwidth", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    RegCloseKey(key);
}

}  // namespace
