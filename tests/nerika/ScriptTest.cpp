/*
 * Checks how script text becomes a list of actions, and how key names and SDL keys become device
 * key codes. Script::Parse is given text directly, and the resulting actions or the error message
 * are compared with tables. Line numbers run through all of it: they count every line of the text,
 * are stored in each action, and let Where or an error point back to the source. The KeyMap cases
 * cover the names that the key action accepts and the matching SDL keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/Script.h"
#include "platform/backend/KeyMap.h"
#include "platform/user/Messages.h"

namespace {

using Kind = ScriptAction::Kind;

TEST(Script, EachLineBecomesOneAction) {
    const std::string text =
        "# a session\n"
        "\n"
        "tap 10 20\n"
        "  key F1\n"
        "key Down hold 600\n"
        "key PageUp\n"
        "key 7\n"
        "key a\n"
        "type Mizu 2\n"
        "wait 250\r\n"
        "shot title-face\n"
        "rotate\n"
        "switch-app\n"
        "return-app\n"
        "cancel\n"
        "   # indented comment\n";
    Script script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, "s.txt", error)) << error;
    struct Expected {
        Kind kind;
        int line;
        int x, y;
        wce::UINT key;
        wce::DWORD milliseconds;
        const char* text;
    };
    // Fields that an action does not use stay 0 or empty. A letter key is stored as its capital,
    // so "key a" gives 'A', while the text of type keeps its case and its inner space.
    const Expected expected[] = {
        {Kind::Tap, 3, 10, 20, 0, 0, ""},
        {Kind::Key, 4, 0, 0, wce::VK_TSOFT1, 0, ""},
        {Kind::Key, 5, 0, 0, wce::VK_DOWN, 600, ""},
        {Kind::Key, 6, 0, 0, wce::VK_PRIOR, 0, ""},
        {Kind::Key, 7, 0, 0, '7', 0, ""},
        {Kind::Key, 8, 0, 0, 'A', 0, ""},
        {Kind::Type, 9, 0, 0, 0, 0, "Mizu 2"},
        {Kind::Wait, 10, 0, 0, 0, 250, ""},
        {Kind::Shot, 11, 0, 0, 0, 0, "title-face"},
        {Kind::Rotate, 12, 0, 0, 0, 0, ""},
        {Kind::SwitchApp, 13, 0, 0, 0, 0, ""},
        {Kind::ReturnApp, 14, 0, 0, 0, 0, ""},
        {Kind::Cancel, 15, 0, 0, 0, 0, ""},
    };
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
    // count.
    ASSERT_EQ(script.Actions().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ScriptAction& action = script.Actions()[i];
        const Expected& e = expected[i];
        SCOPED_TRACE("line " + std::to_string(e.line));
        EXPECT_EQ(action.kind, e.kind);
        EXPECT_EQ(action.line, e.line);
        EXPECT_EQ(action.x, e.x);
        EXPECT_EQ(action.y, e.y);
        EXPECT_EQ(action.key, e.key);
        EXPECT_EQ(action.milliseconds, e.milliseconds);
        EXPECT_EQ(action.text, e.text);
    }
    // Action 2 is "key Down hold 600", the third action but the fifth line.
    EXPECT_EQ(script.Where(script.Actions()[2]), "s.txt:5: ");
}

TEST(Script, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Numbers must be whole and unsigned, so -2, -5 and 1s are refused, and 600001 is one past the
    // longest wait. A shot name becomes a file name, so a slash is not accepted in it.
    const Case cases[] = {
        {"tap 10", "tap takes two pixel positions: tap X Y"},
        {"tap 10 -2", "tap takes two pixel positions: tap X Y"},
        {"tap x 2", "tap takes two pixel positions: tap X Y"},
        {"tap 1 2 3", "tap takes two pixel positions: tap X Y"},
        {"key", "key takes a key name: key NAME [hold MS]"},
        {"key Home", "unknown key \"Home\" (see --help for the names)"},
        {"key Up hold", "after the key name only \"hold MS\" may follow"},
        {"key Up hold -5", "after the key name only \"hold MS\" may follow"},
        {"key Up for 5", "after the key name only \"hold MS\" may follow"},
        {"type", "type takes the text to type: type TEXT"},
        {"type a+b", "cannot type '+': only letters, digits and spaces"},
        {"wait", "wait takes milliseconds, 0 to 600000: wait MS"},
        {"wait 1s", "wait takes milliseconds, 0 to 600000: wait MS"},
        {"wait 600001", "wait takes milliseconds, 0 to 600000: wait MS"},
        {"shot", "shot takes a file name of letters, digits, '-', '_' and '.': shot NAME"},
        {"shot ../x", "shot takes a file name of letters, digits, '-', '_' and '.': shot NAME"},
        {"shot a b", "shot takes a file name of letters, digits, '-', '_' and '.': shot NAME"},
        {"rotate now", "rotate takes nothing after it"},
        {"switch-app 2", "switch-app takes nothing after it"},
        {"cancel now", "cancel takes nothing after it"},
        {"press F1", "unknown action \"press\" (tap, key, type, wait, shot, rotate, switch-app, return-app, cancel)"},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        // The bad line is always the fourth, after a comment, a good line and a blank one. The
        // good line after it must not replace the error.
        const std::string text = "# first\nkey F1\n\n" + std::string(c.line) + "\nkey F2\n";
        EXPECT_FALSE(script.Parse(text, "run.txt", error)) << c.line;
        EXPECT_EQ(error, std::string("run.txt:4: ") + c.message);
    }
}

TEST(Script, AMissingFileIsNamed) {
    Script script;
    std::string error;
    EXPECT_FALSE(script.Load("/nonexistent/run.txt", error));
    // The message has no line number, since no line was ever read.
    EXPECT_EQ(error, "/nonexistent/run.txt: cannot read the script");
}

TEST(KeyMap, HostKeyNamesAndSdlKeysPressTheDeviceKeys) {
    struct Case {
        const char* name;
        wce::UINT key;
    };
    // Names must match in case, so f1 is unknown while F1 is not; single letters are the
    // exception, with z and Z both giving 'Z'. An unknown or empty name gives 0.
    const Case cases[] = {
        {"F1", wce::VK_TSOFT1},
        {"F2", wce::VK_TSOFT2},
        {"Return", wce::VK_RETURN},
        {"Escape", wce::VK_TBACK},
        {"Up", wce::VK_UP},
        {"Down", wce::VK_DOWN},
        {"Left", wce::VK_LEFT},
        {"Right", wce::VK_RIGHT},
        {"PageUp", wce::VK_PRIOR},
        {"PageDown", wce::VK_NEXT},
        {"Backspace", wce::VK_BACK},
        {"0", '0'},
        {"9", '9'},
        {"Keypad3", wce::VK_NUMPAD0 + 3},
        {"Z", 'Z'},
        {"z", 'Z'},
        {"Home", 0},
        {"f1", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wce::KeyMap::FromName(c.name), c.key) << c.name;
    }
    // Every named key is pressed by its own SDL key, and no two names share one.
    for (const wce::KeyMap::Entry& entry : wce::KeyMap::Entries()) {
        // If two entries with different device keys shared an SDL key, the lookup could return
        // only one of them and the other would fail here.
        EXPECT_EQ(wce::KeyMap::FromSdlKey(entry.sdlKey), entry.virtualKey) << entry.name;
    }
    // SDL uses 0 for an unknown key, which must press nothing.
    EXPECT_EQ(wce::KeyMap::FromSdlKey(0), 0u);
}

}  // namespace
