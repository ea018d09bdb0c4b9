// What start-up shows through the message box: the failure messages with their exact texts and
// the caption "Nerika Msg", after which the program ends cleanly without a main window, and the
// first-run question about romaji, asked once per run (also when the settings cannot be written).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/Settings.h"
#include "core/app/MainWindow.h"
#include "platform/Windows.h"
#include "platform/registry/Registry.h"
#include "resources/ResourceIds.h"
#include "tests/support/ProgramDevice.h"
#include "tests/support/ProgramEnd.h"
#include "tests/support/UiDriver.h"

using namespace wce;

namespace {

// The pieces join into one string that is compared whole with the box's text, so the space ending
// the first piece is part of the expected wording.
constexpr const char16_t* kRomajiQuestion =
    u"Display word and kanji readings using romaji rather than kana? You can change this setting later by "
    u"selecting \"Options\" in the menu.";

// The device is built for each test but the program is not started: a test first prepares the
// device (fonts, first-run marker, write failure) and then calls StartNerika itself.
class StartUpTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_device.BuildTiny(error)) << error;
    }
    void TearDown() override {
        // In the failure tests the program has already ended by itself, so there is nothing left
        // to stop.
        if (m_ui.Running()) {
            EXPECT_TRUE(m_ui.Stop());
        }
    }

    // The box in front now: its caption and text; empty when no box is shown.
    std::u16string BoxText() const {
        HWND box = m_ui.ActiveDialog();
        auto field = box != nullptr ? m_ui.Control(box, IDC_MESSAGE_TEXT) : std::nullopt;
        return field ? field->text : u"";
    }
    std::u16string Caption() const { return m_ui.Title(m_ui.ActiveDialog()); }
    // Gives the raw bytes of a settings value, or nothing when the key or the value is missing or
    // the value is longer than 8 bytes. An absent value compares unequal to any vector, so an
    // EXPECT_NE on it also passes when the value was never stored.
    std::optional<std::vector<BYTE>> Stored(const WCHAR* name) const {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        BYTE data[8] = {};
        // Goes in as the buffer's capacity and comes back as the number of bytes stored, which
        // sets the length of the returned vector.
        DWORD size = sizeof data;
        const LONG result = RegQueryValueEx(key, name, nullptr, nullptr, data, &size);
        RegCloseKey(key);
        if (result != ERROR_SUCCESS) {
            return std::nullopt;
        }
        return std::vector<BYTE>(data, data + size);
    }
    // Registry writes of this process fail from now on: its temporary file cannot be made.
    void MakeSettingsUnwritable() const {
        // A directory already standing under the temporary file's name keeps that file from being
        // created. The name holds this process's id, which fits because the program runs inside
        // the test process.
        std::filesystem::create_directory(m_device.Root() / ("registry.txt.tmp." + std::to_string(getpid())));
    }

    ProgramDevice m_device;
    UiDriver m_ui;
};

// One way to break a freshly built device, applied before the program starts, and the texts of the
// boxes that must follow.
struct Failure {
    const char* name;
    std::function<void(const ProgramDevice&)> breakDevice;
    std::vector<std::u16string> boxes;  // in the order they come up
};

TEST_F(StartUpTest, AFailureShowsItsMessageAndTheProgramEndsWithoutAWindow) {
    const Failure failures[] = {
        {"no large font",
         [](const ProgramDevice& d) { std::filesystem::remove(d.DataFolder() / "newknj24.hbf"); },
         {u"No large Japanese font found."}},
        {"no small font",
         [](const ProgramDevice& d) { std::filesystem::remove(d.DataFolder() / "newknj16.hbf"); },
         {u"No small Japanese font found."}},
        // A font file that is found but cannot be used: its own box, then the failure report.
        {"unusable small font",
         [](const ProgramDevice& d) { TemporaryDevice::WriteHostFile(d.DataFolder() / "newknj16.hbf", "garbage\n"); },
         {u"No small Japanese font found.", u"No small Japanese font found."}},
        {"no dictionaries",
         [](const ProgramDevice&) {
             // Removes the first dictionary's subkey. The ASSERT macros are allowed here because
             // the lambda returns nothing; a failing one leaves the lambda only, and the test goes
             // on to start the program.
             HKEY dics = nullptr;
             ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Pelimarc\\Nerika\\Dics", 0, 0, &dics),
                       ERROR_SUCCESS);
             WCHAR name[16] = {};
             // Capacity in characters including the terminator, so a subkey name of up to 15
             // characters fits.
             DWORD chars = 16;
             ASSERT_EQ(RegEnumKeyEx(dics, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
             ASSERT_EQ(RegDeleteKey(dics, name), ERROR_SUCCESS);
             RegCloseKey(dics);
         },
         {u"Failed to load dictionaries."}},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Each case gets its own device and driver, so a font removed for one case is present
        // again for the next.
        ProgramDevice device;
        std::string error;
        ASSERT_TRUE(device.BuildTiny(error)) << error;
        failure.breakDevice(device);
        // Taken after the device is broken, because the dictionary case edits the registry itself
        // and that edit must not count as something the program saved.
        const std::string settingsBefore = TemporaryDevice::ReadHostFile(device.Root() / "registry.txt");
        UiDriver ui;
        ASSERT_TRUE(ui.StartNerika());
        // Closing one box must bring up the next. The unusable font lists the same text twice, so
        // two boxes have to be dismissed before the program ends.
        for (const std::u16string& text : failure.boxes) {
            HWND box = ui.ActiveDialog();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(ui.Title(box), u"Nerika Msg");
            EXPECT_EQ(ui.NavigationBar().text, u"Nerika Msg");
            auto field = ui.Control(box, IDC_MESSAGE_TEXT);
            ASSERT_TRUE(field.has_value());
            EXPECT_EQ(field->text, text);
            auto bar = ui.MenuBar();
            ASSERT_TRUE(bar.has_value());
            ASSERT_EQ(bar->buttons.size(), 1u);
            EXPECT_EQ(bar->buttons[0].text, u"OK");
            TapMenuBarButton(ui, 0);
        }
        // After the last box the program ends by itself without being asked to stop. A failed
        // start still counts as a normal end, hence exit code 0.
        ASSERT_TRUE(WaitForProgramEnd(ui));
        EXPECT_EQ(ui.ExitCode(), 0);
        EXPECT_EQ(FindWindow(kMainWindowClass, nullptr), nullptr);
        // Nothing was saved.
        EXPECT_EQ(TemporaryDevice::ReadHostFile(device.Root() / "registry.txt"), settingsBefore);
    }
}

TEST_F(StartUpTest, TheFailureMessageCanBeDismissedByBackAndTheProgramStillEnds) {
    std::filesystem::remove(m_device.DataFolder() / "newknj24.hbf");
    ASSERT_TRUE(m_ui.StartNerika());
    EXPECT_EQ(BoxText(), u"No large Japanese font found.");
    EXPECT_FALSE(m_ui.Screenshot("startup-no-large-font").empty());
    m_ui.Back();
    ASSERT_TRUE(WaitForProgramEnd(m_ui));
    EXPECT_EQ(m_ui.ExitCode(), 0);
}

TEST_F(StartUpTest, TheFirstRunAsksAboutRomajiAndYesShowsReadingsInRomaji) {
    ASSERT_TRUE(m_device.ForgetFirstRun());
    ASSERT_TRUE(m_ui.StartNerika());
    EXPECT_EQ(BoxText(), kRomajiQuestion);
    EXPECT_EQ(Caption(), u"Nerika");
    auto bar = m_ui.MenuBar();
    ASSERT_TRUE(bar.has_value());
    ASSERT_EQ(bar->buttons.size(), 2u);
    EXPECT_EQ(bar->buttons[0].text, u"Yes");
    EXPECT_EQ(bar->buttons[1].text, u"No");
    // Read while the question is still on the screen: the marker is written before an answer is
    // given, not as a result of it.
    EXPECT_EQ(Stored(u"firstrun"), std::vector<BYTE>{0}) << "marked as asked";
    EXPECT_FALSE(m_ui.Screenshot("first-run-question").empty());
    ASSERT_TRUE(m_ui.SoftKey1());  // Yes
    EXPECT_EQ(m_ui.ActiveDialog(), nullptr);
    EXPECT_EQ(m_ui.NavigationBar().text, u"Nerika");
    EXPECT_EQ(g_settings.rtype, 1) << "romaji from now on";
    EXPECT_NE(Stored(u"rtype"), std::vector<BYTE>{1}) << "not saved until the options are";
    // Yes changes only the settings in memory. Stopping the program writes them, so rtype is 1 in
    // the registry after this call and was not before it.
    ASSERT_TRUE(m_ui.Stop());
    EXPECT_EQ(Stored(u"rtype"), std::vector<BYTE>{1});

    // The next start asks nothing.
    ASSERT_TRUE(m_ui.StartNerika());
    EXPECT_EQ(m_ui.ActiveDialog(), nullptr);
    EXPECT_EQ(g_settings.rtype, 1);
}

TEST_F(StartUpTest, EveryOtherAnswerToTheQuestionMeansKana) {
    // The ways to leave the box other than Yes. Switching to another program counts as an answer
    // too: the box must be gone on return.
    const std::pair<const char*, std::function<bool(UiDriver&)>> answers[] = {
        {"No", [](UiDriver& ui) { return ui.SoftKey2(); }},
        {"Back", [](UiDriver& ui) { return ui.Back(); }},
        {"another program", [](UiDriver& ui) { return ui.SwitchApp() && ui.ReturnApp(); }},
        {"platform cancel", [](UiDriver& ui) { return ui.PlatformCancel(); }},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        ProgramDevice device;
        std::string error;
        ASSERT_TRUE(device.BuildTiny(error)) << error;
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key), ERROR_SUCCESS);
        // Romaji is stored beforehand, so the 0 expected after the answer can only come from the
        // answer; without this a starting value of kana would pass as well.
        const BYTE romaji = 1;
        RegSetValueEx(key, u"rtype", 0, REG_BINARY, &romaji, 1);
        RegCloseKey(key);
        ASSERT_TRUE(device.ForgetFirstRun());
        UiDriver ui;
        ASSERT_TRUE(ui.StartNerika());
        ASSERT_NE(ui.ActiveDialog(), nullptr);
        ASSERT_TRUE(answer(ui));
        EXPECT_EQ(ui.ActiveDialog(), nullptr) << "asked once";
        EXPECT_EQ(g_settings.rtype, 0);
        EXPECT_TRUE(ui.Stop());
    }
}

TEST_F(StartUpTest, TheQuestionIsAskedOncePerRunEvenWhenTheSettingsCannotBeWritten) {
    ASSERT_TRUE(m_device.ForgetFirstRun());
    // Comes after ForgetFirstRun, whose own change to the device has to go through before writes
    // are made to fail.
    MakeSettingsUnwritable();
    ASSERT_TRUE(m_ui.StartNerika());
    EXPECT_EQ(BoxText(), kRomajiQuestion);
    ASSERT_TRUE(m_ui.SoftKey1());
    EXPECT_EQ(m_ui.ActiveDialog(), nullptr);
    // With no marker in the registry, only what the running program remembers can keep it from
    // asking again in the steps below.
    EXPECT_FALSE(Stored(u"firstrun").has_value()) << "the marker could not be written";
    // Activations after the first ask nothing: the program comes back, a screen ends.
    ASSERT_TRUE(m_ui.SwitchApp());
    ASSERT_TRUE(m_ui.ReturnApp());
    EXPECT_EQ(m_ui.ActiveDialog(), nullptr);
    ASSERT_TRUE(m_ui.SoftKey2());
    auto popup = m_ui.OpenPopup();
    ASSERT_TRUE(popup.has_value());
    // The item is found by its text, so the test does not depend on its place in the menu.
    for (const PopupItemView& item : popup->levels[0].items) {
        if (item.text == u"About") {
            ASSERT_TRUE(m_ui.Tap(item.rect));
        }
    }
    // This is the About screen's title. Closing that screen activates the main window once more,
    // the second kind of activation after the return from another program.
    ASSERT_EQ(m_ui.Title(m_ui.ActiveDialog()), u"Nerika");
    ASSERT_TRUE(m_ui.SoftKey1());
    EXPECT_EQ(m_ui.ActiveDialog(), nullptr);
    EXPECT_TRUE(m_ui.Stop());
    // A new run asks again, since nothing could be stored.
    ASSERT_TRUE(m_ui.StartNerika());
    EXPECT_EQ(BoxText(), kRomajiQuestion);
    ASSERT_TRUE(m_ui.SoftKey2());
    EXPECT_EQ(m_ui.ActiveDialog(), nullptr);
}

}  // namespace
