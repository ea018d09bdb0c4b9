// The about screen from the main menu: the icon and the version, left with OK, Back, another
// program in front or a cancel by the platform.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "core/BlendedBitmap.h"
#include "resources/ResourceIds.h"
#include "tests/app/MenuScreenFixture.h"

using namespace wce;

namespace {

// Compares the screen with the bitmap resource pixel by pixel, so a shifted, scaled or wrongly
// blended icon fails as well as a missing one.
TEST_F(MenuScreensTest, AboutShowsTheIconAndTheVersion) {
    HWND about = Open(u"About", u"Nerika");
    ASSERT_NE(about, nullptr);
    auto text = m_ui.Control(about, IDC_ABOUT_TEXT);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->text, u"Nerika version 1.0.39205.1");
    EXPECT_TRUE(text->visible);
    auto icon = m_ui.Control(about, IDC_ABOUT_ICON);
    ASSERT_TRUE(icon.has_value());
    // The control only marks the place; the picture checked below is painted by the screen itself.
    EXPECT_FALSE(icon->visible);
    EXPECT_EQ(LeftButton(), u"OK");

    // The icon's pixels, laid over the window colour, at the placeholder's corner.
    UniqueBitmap expected(LoadBlendedBitmap(GetModuleHandle(nullptr), IDB_ABOUT_ICON));
    ASSERT_TRUE(expected);
    UniqueDC dc(CreateCompatibleDC(nullptr));
    HGDIOBJ previous = SelectObject(dc.get(), static_cast<HGDIOBJ>(expected.get()));
    int differing = 0;
    int dark = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            const COLORREF want = GetPixel(dc.get(), x, y);
            const std::uint32_t got = m_ui.Pixel(icon->rect.left + x, icon->rect.top + y);
            // The screen pixel has red in the high byte and COLORREF has it in the low one, so it
            // is repacked first: 0xFF8000 becomes RGB(255, 128, 0), which is 0x0080FF.
            const COLORREF shown = RGB((got >> 16) & 0xFF, (got >> 8) & 0xFF, got & 0xFF);
            differing += shown != want ? 1 : 0;
            // Dark means the three channels add up to less than 384, an average below 128.
            dark += (GetRValue(want) + GetGValue(want) + GetBValue(want)) < 3 * 128 ? 1 : 0;
        }
    }
    // Puts the DC's first bitmap back, so the picture is no longer selected when it is released.
    SelectObject(dc.get(), previous);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(dark, 50) << "the icon is a picture, not a blank";
    // The version is drawn as dark text right of the icon.
    int ink = 0;
    for (int y = text->rect.top; y < text->rect.bottom; ++y) {
        for (int x = text->rect.left; x < text->rect.right; ++x) {
            // Looks at the lowest byte only, blue, which is enough to tell dark text from a light
            // ground.
            ink += (m_ui.Pixel(x, y) & 0xFF) < 0x60 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 40);
    EXPECT_FALSE(m_ui.Screenshot("about").empty());
}

// Each way starts from the main screen and has to lead back to it, or the next round could not
// open the menu.
TEST_F(MenuScreensTest, AboutEndsWithOkBackAnotherProgramOrAPlatformCancel) {
    struct Way {
        const char* name;
        bool (*act)(UiDriver&);
    };
    const Way ways[] = {
        {"OK", [](UiDriver& ui) { return ui.SoftKey1(); }},
        {"Back", [](UiDriver& ui) { return ui.Back(); }},
        {"another program", [](UiDriver& ui) { return ui.SwitchApp() && ui.ReturnApp(); }},
        {"platform cancel", [](UiDriver& ui) { return ui.PlatformCancel(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NE(Open(u"About", u"Nerika"), nullptr);
        ASSERT_TRUE(way.act(m_ui));
        EXPECT_TRUE(OnMainScreen());
        // The about screen has the same caption, so this adds to the check above and cannot
        // replace it.
        EXPECT_EQ(m_ui.NavigationBar().text, u"Nerika");
    }
}

TEST_F(MenuScreensTest, AboutWritesItsTraceLinesAndIsMadeForOneRun) {
    std::mutex lock;
    std::string trace;
    // The sink may be called from another thread, hence the lock around the append.
    SetDebugOutputSink([&](std::string_view text) {
        std::lock_guard guard(lock);
        trace.append(text);
    });
    ASSERT_NE(Open(u"About", u"Nerika"), nullptr);
    ASSERT_TRUE(m_ui.SoftKey1());
    // Detached before the trace is read, as the checks below take no lock.
    SetDebugOutputSink({});
    EXPECT_NE(trace.find("AboutDlgProc:\t"), std::string::npos) << trace;
    // Finding both lines in a row shows that the dialog object is gone once its screen has ended,
    // with the derived part destroyed before its base.
    EXPECT_NE(trace.find("~CAboutDlg()\n~CScreen()\n"), std::string::npos) << trace;
}

}  // namespace
