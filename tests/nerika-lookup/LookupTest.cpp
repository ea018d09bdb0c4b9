// nerika-lookup: its search term, its run over the dictionary set, and the program itself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/WordsTestSupport.h"
#include "tools/host/RunTool.h"
#include "tools/nerika-lookup/Lookup.h"

namespace {

// Returns the term as the search gets it. Japanese terms come out in EUC-JP, which is why the
// tests convert them before comparing; the string ends at the first zero byte of the buffer.
std::string Term(bool japanese, std::vector<std::string> terms) {
    LookupOptions options;
    options.japanese = japanese;
    options.terms = std::move(terms);
    char term[kLookupTermSize];
    MakeLookupTerm(options, term);
    return term;
}

// The case of the Latin letters chooses the script: "hon" gives hiragana and "HON" katakana.
TEST(LookupTerm, AFinalNBecomesTheKanaN) {
    EXPECT_EQ(ToUtf8FromEuc(Term(true, {"hon"})), "ほん");
    EXPECT_EQ(ToUtf8FromEuc(Term(true, {"HON"})), "ホン");
    EXPECT_EQ(ToUtf8FromEuc(Term(true, {"mizu"})), "みず");
    EXPECT_EQ(ToUtf8FromEuc(Term(true, {"みず"})), "みず");  // kana pass as they are
}

TEST(LookupTerm, AFinalNIsDroppedWhenTheKanaDoesNotFit) {
    char full[kLookupTermSize];
    std::memset(full, 'a', sizeof full);
    // The n is the last byte before the terminator, so the text fills the buffer. The kana needs
    // two bytes where the n had one and cannot fit; dropping the n leaves kLookupTermSize - 2
    // bytes.
    full[kLookupTermSize - 2] = 'n';
    full[kLookupTermSize - 1] = 0;
    FinishKanaTerm(full, kLookupTermSize);
    EXPECT_EQ(std::strlen(full), static_cast<std::size_t>(kLookupTermSize - 2));
    // Here there is room: "ka", the two bytes of the kana and the terminator take 5 of the 8
    // bytes.
    char room[8] = "kan";
    FinishKanaTerm(room, sizeof room);
    EXPECT_STREQ(room, "ka\xA4\xF3");
}

TEST(LookupTerm, EnglishWordsAreJoinedAndCutTo99Bytes) {
    EXPECT_EQ(Term(false, {"hot", "water"}), "hot water");
    EXPECT_EQ(Term(false, {std::string(150, 'x')}).size(), 99u);
}

class LookupTest : public ::testing::Test {
protected:
    int Lookup(bool japanese, bool exact, std::vector<std::string> terms) {
        LookupOptions options;
        options.japanese = japanese;
        options.exact = exact;
        options.terms = std::move(terms);
        // Both strings are emptied first, so what a test compares comes from this run alone.
        output.clear();
        message.clear();
        return RunLookup(options, output, message);
    }

    WordsDevice device;
    std::string output;
    std::string message;
};

TEST_F(LookupTest, PrintsTheEntryLinesInUtf8) {
    RegisterDictionary(u"1", BuildDictionary(device, "d",
                                             "水 [みず] /(n) water/(P)/\n"
                                             "水道 [すいどう] /(n) water supply/\n"
                                             "ミズ /(n) Ms/\n"));
    // An exact search for one word also finds "water supply": the word has to match, not the whole
    // gloss. Case does not count.
    EXPECT_EQ(Lookup(false, true, {"WATER"}), kLookupFound);
    EXPECT_EQ(output, "水 [みず] /(n) water/(P)/\n水道 [すいどう] /(n) water supply/\n");
    // The term becomes みず, yet the entry written ミズ is found as well, so the two kana scripts
    // match each other.
    EXPECT_EQ(Lookup(true, true, {"mizu"}), kLookupFound);
    EXPECT_EQ(output, "水 [みず] /(n) water/(P)/\nミズ /(n) Ms/\n");
    EXPECT_EQ(Lookup(false, false, {"water", "supply"}), kLookupFound);
    EXPECT_EQ(output, "水道 [すいどう] /(n) water supply/\n");
}

// The order of the steps matters: no dictionary at all is an error, one readable dictionary
// without the word is not, and adding one whose files are missing turns the same empty result into
// an error.
TEST_F(LookupTest, NothingFoundAndErrorsHaveTheirMessages) {
    EXPECT_EQ(Lookup(false, false, {"water"}), kLookupError);
    EXPECT_EQ(message, "Failed to load dictionaries.");
    RegisterDictionary(u"1", BuildDictionary(device, "d", "水 [みず] /(n) water/\n"));
    EXPECT_EQ(Lookup(false, false, {"fire"}), kLookupNothing);
    EXPECT_EQ(message, "No matches found.");
    EXPECT_EQ(output, "");
    RegisterDictionary(u"2", DicPaths{u"\\gone.dic", u"\\gone.idx"});
    EXPECT_EQ(Lookup(false, false, {"fire"}), kLookupError);
    EXPECT_EQ(message, "No matches found due to error. Please verify that dictionaries and index files are installed.");
    EXPECT_EQ(Lookup(false, false, {"water"}), kLookupFound);  // a failure beside results is not told
}

// Runs the program and gives its exit status, with what it wrote to stdout and stderr.
int RunProgram(std::vector<std::string> arguments, std::string& out) {
    arguments.insert(arguments.begin(), std::string(NERIKA_BIN_DIR) + "/nerika-lookup");
    const host::ToolResult run = host::RunTool({arguments, {}, host::ToolOutput::Merge});
    // A program that could not be started is recorded as a test failure with the reason; the
    // function still returns, so the caller's own checks run too.
    if (!run.started) {
        ADD_FAILURE() << run.error;
    }
    out = run.out;
    return run.exitStatus;
}

TEST_F(LookupTest, TheProgramExitsWithItsStatus) {
    RegisterDictionary(u"1", BuildDictionary(device, "d", "本 [ほん] /(n) book/(P)/\n"));
    // This string hides the fixture's member of the same name, which is therefore reached through
    // this-> below.
    const std::string device = this->device.Root().string();
    std::string out;
    EXPECT_EQ(RunProgram({"--device", device, "--ja", "--exact", "hon"}, out), 0);
    EXPECT_EQ(out, "本 [ほん] /(n) book/(P)/\n");
    EXPECT_EQ(RunProgram({"--device", device, "fire"}, out), 1);
    EXPECT_EQ(out, "No matches found.\n");
    EXPECT_EQ(RunProgram({"--device", (this->device.Root() / "empty").string(), "book"}, out), 2);
    EXPECT_EQ(out, "Failed to load dictionaries.\n");
    // Without a search term the program prints its usage and exits with 2, the status it also
    // gives when no dictionary loads. Searching backwards from position 0 checks that the output
    // begins with the text.
    EXPECT_EQ(RunProgram({"--device", device}, out), 2);
    EXPECT_EQ(out.rfind("usage: nerika-lookup", 0), 0u) << out;
}

}  // namespace
