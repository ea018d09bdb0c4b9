/*
 * Checks how the host's command line turns into a HostOptions, and what the user is told when it
 * does not. Each case goes through Parse, which puts the program name in front and hands the words
 * to ParseOptions; success is judged by the filled fields, failure by the error text. The rules
 * that tie options together are covered too: a script selects the headless back end, and the
 * headless back end needs a script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Options.h"

namespace {

// Takes the words by value because it inserts argv[0], which lets the tests list just the options.
// There is no null pointer after the last word, so ParseOptions must go by the count.
bool Parse(std::vector<const char*> words, HostOptions& options, std::string& error) {
    words.insert(words.begin(), "nerika");
    return ParseOptions(static_cast<int>(words.size()), words.data(), options, error);
}

TEST(Options, DefaultsAreAWindowTwiceTheSizeOfThePortraitScreen) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, options, error)) << error;
    EXPECT_FALSE(options.device);
    EXPECT_TRUE(options.cards.empty());
    // With a scale of 2, the 240x320 screen gives a window of 480x640.
    EXPECT_EQ(options.screenWidth, 240);
    EXPECT_EQ(options.screenHeight, 320);
    EXPECT_EQ(options.scale, 2);
    EXPECT_EQ(options.backend, BackendChoice::Sdl);
    EXPECT_TRUE(options.script.empty());
}

TEST(Options, EachOptionSetsWhatItNames) {
    HostOptions options;
    std::string error;
    // Mixes the two spellings, "--card /c1" and "--card=/c2". A repeated --card adds to the list
    // in command-line order, where a plain option holds one value.
    ASSERT_TRUE(Parse({"--device", "/d", "--card", "/c1", "--card=/c2", "--screen", "320x240", "--scale=3", "--script",
                       "s.txt", "--shots", "out"},
                      options, error))
        << error;
    EXPECT_EQ(options.device.value(), "/d");
    EXPECT_EQ(options.cards, (std::vector<std::filesystem::path>{"/c1", "/c2"}));
    EXPECT_EQ(options.screenWidth, 320);
    EXPECT_EQ(options.screenHeight, 240);
    EXPECT_EQ(options.scale, 3);
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(options.shots, "out");
    EXPECT_EQ(options.backend, BackendChoice::Headless) << "a script runs without a window";

    // New objects, so that values set by the long command line above cannot pass for results of
    // these.
    HostOptions large;
    ASSERT_TRUE(Parse({"--screen", "480x640", "--backend", "sdl"}, large, error)) << error;
    EXPECT_EQ(large.screenWidth, 480);
    EXPECT_EQ(large.screenHeight, 640);
    HostOptions help;
    ASSERT_TRUE(Parse({"--help"}, help, error));
    EXPECT_TRUE(help.help);
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<const char*> words;
        const char* message;
    };
    // An empty value, "--device=", counts as a missing one. The scale must be a number to its last
    // character, so 2x is refused like 0 and 9, the values just outside 1 to 8. The last cases are
    // options that are fine alone but contradict or need another.
    const Case cases[] = {
        {{"--dev", "/d"}, "unknown option --dev"},
        {{"extra"}, "unknown option extra"},
        {{"--device"}, "--device needs a value"},
        {{"--device="}, "--device needs a value"},
        {{"--screen", "640x480"}, "--screen 640x480: the screen is 240x320, 320x240 or 480x640"},
        {{"--scale", "0"}, "--scale 0: the scale is a whole number from 1 to 8"},
        {{"--scale", "9"}, "--scale 9: the scale is a whole number from 1 to 8"},
        {{"--scale", "2x"}, "--scale 2x: the scale is a whole number from 1 to 8"},
        {{"--backend", "x11"}, "--backend x11: the back end is sdl or headless"},
        {{"--backend", "headless"}, "--backend headless needs --script FILE: nothing else gives it input"},
        {{"--backend", "sdl", "--script", "s"}, "--script runs on the headless back end, not in a window"},
        {{"--shots", "out"}, "--shots DIR goes with --script FILE"},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.words, options, error)) << c.message;
        // Compares only the start of the error, so more text may follow the expected message.
        EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message);
    }
}

TEST(Options, UsageNamesEveryOption) {
    const std::string usage = OptionsUsage();
    for (const char* option :
         {"--device", "--card", "--screen", "--scale", "--backend", "--script", "--shots", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
