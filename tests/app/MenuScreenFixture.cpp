/*
 * Drives the whole program through its menu for tests of single screens. SetUp builds the device
 * without starting the program, so a test can still change dictionaries or settings; the first
 * Open starts it. Open then goes through Choose, which needs the main screen in front, and checks
 * the new dialog's title. TearDown stops the program if a test left it running.
 */
#include "tests/app/MenuScreenFixture.h"

#include "core/Settings.h"
#include "platform/registry/Registry.h"

using namespace wce;

void MenuScreensTest::SetUp() {
    std::string error;
    ASSERT_TRUE(m_device.BuildTiny(error)) << error;
}

void MenuScreensTest::TearDown() {
    if (m_ui.Running()) {
        EXPECT_TRUE(m_ui.Stop());
    }
}

void MenuScreensTest::Choose(const std::u16string& item) {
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
    FAIL() << "no menu item " << std::string(item.begin(), item.end());
}

HWND MenuScreensTest::Open(const std::u16string& item, const std::u16string& title) {
    if (!m_ui.Running()) {
        EXPECT_TRUE(m_ui.StartNerika());
    }
    Choose(item);
    HWND dialog = m_ui.ActiveDialog();
    EXPECT_NE(dialog, nullptr);
    EXPECT_EQ(m_ui.NavigationBar().text, title);
    return dialog;
}

bool MenuScreensTest::OnMainScreen() const {
    return m_ui.ActiveDialog() == nullptr && LeftButton() == u"Search";
}

std::u16string MenuScreensTest::LeftButton() const {
    auto bar = m_ui.MenuBar();
    return bar && !bar->buttons.empty() ? bar->buttons[0].text : u"(no bar)";
}

DWORD MenuScreensTest::StoredNumber(const WCHAR* name) {
    HKEY key = nullptr;
    DWORD value = 0;
    // value starts at 0, so a missing key or name gives 0, and a value shorter than four bytes
    // fills just the low ones.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key) == ERROR_SUCCESS) {
        DWORD size = sizeof value;
        RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(key);
    }
    return value;
}
