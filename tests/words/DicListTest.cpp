// The dictionary set read from the registry, the enabled flags written back, and search runs.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "core/Settings.h"
#include "platform/Windows.h"
#include "tests/support/WordsTestSupport.h"
#include "words/DicList.h"
#include "words/SearchFlags.h"
#include "words/SearchRun.h"

using namespace wce;

namespace {

const char kWaterLine[] = "水 [みず] /(n) water/(P)/\n";

// Each test registers dictionaries as subkeys of the Dics key, calls LoadDicList to fill the
// global g_dicList from them, and then checks the list by position. Registering alone does not
// change the list, so a test that alters the registry has to load again before it looks.
class DicListTest : public ::testing::Test {
protected:
    std::string Name(int position) const { return ToUtf8(g_dicList.At(position).name); }

    // A dictionary of lines that all hold the English word "item".
    DicPaths Items(const std::string& name, int lines) {
        // Line i carries its own number in the headword and the gloss, so the lines differ while
        // one search for "item" matches all of them. For i = 0 the line is "品0 [しな] /(n) item 0/".
        std::string edict;
        for (int i = 0; i < lines; ++i) {
            edict += "品" + std::to_string(i) + " [しな] /(n) item " + std::to_string(i) + "/\n";
        }
        return BuildDictionary(device, name, edict);
    }

    // The term is given in UTF-8 and searched in EUC. RunSearch takes a pointer to writable
    // characters, hence the local buffer instead of a temporary. The list must be loaded first,
    // because the run picks its dictionaries from there.
    std::unique_ptr<SearchRunResults> Run(const std::string& term, BYTE kind, BYTE flags, SearchRunDics which) {
        auto outcome = std::make_unique<SearchRunResults>();
        std::string buffer = ToEuc(term);
        RunSearch(buffer.data(), kind, flags, which, *outcome);
        return outcome;
    }

    WordsDevice device;
};

// Sorted as text the names would come out as 10, 2, 7, which is also the order they are registered
// in. Only a comparison by number gives 2, 7, 10.
TEST_F(DicListTest, SubkeysAreOrderedByTheirNumber) {
    RegisterDictionary(u"10", BuildDictionary(device, "ten", kWaterLine));
    RegisterDictionary(u"2", BuildDictionary(device, "two", kWaterLine));
    RegisterDictionary(u"7", BuildDictionary(device, "seven", kWaterLine));
    ASSERT_TRUE(LoadDicList());
    ASSERT_EQ(g_dicList.Count(), 3);
    EXPECT_EQ(g_dicList.At(0).number, 2);
    EXPECT_EQ(g_dicList.At(1).number, 7);
    EXPECT_EQ(g_dicList.At(2).number, 10);
    EXPECT_EQ(Name(0), "two");
    EXPECT_EQ(Name(2), "ten");
    EXPECT_EQ(ToUtf8(g_dicList.At(1).textPath), "\\Program Files\\Nerika\\seven.dic");
    EXPECT_EQ(ToUtf8(g_dicList.At(1).indexPath), "\\Program Files\\Nerika\\seven.idx");
}

// Only subkey 1 is complete. Subkey 2 has no "enabled" value, and 3 and 4 have all three values
// but one of them with the wrong type. Each is left out without making the load fail.
TEST_F(DicListTest, ASubkeyNeedsAllThreeValuesWithTheirTypes) {
    const DicPaths paths = BuildDictionary(device, "d", kWaterLine);
    RegisterDictionary(u"1", paths);
    // The registry takes the size in bytes and a REG_SZ counts its terminator, so a path of 27
    // UTF-16 units is stored as (27 + 1) * 2 = 56 bytes.
    SetDicValue(u"2", u"dic", REG_SZ, paths.text.c_str(), static_cast<DWORD>((paths.text.size() + 1) * 2));
    SetDicValue(u"2", u"idx", REG_SZ, paths.index.c_str(), static_cast<DWORD>((paths.index.size() + 1) * 2));
    RegisterDictionary(u"3", paths);
    const DWORD number = 1;
    SetDicValue(u"3", u"enabled", REG_DWORD, &number, sizeof number);  // a number, not binary
    RegisterDictionary(u"4", paths);
    SetDicValue(u"4", u"dic", REG_BINARY, "x", 1);
    ASSERT_TRUE(LoadDicList());
    ASSERT_EQ(g_dicList.Count(), 1);
    EXPECT_EQ(g_dicList.At(0).number, 1);
}

TEST_F(DicListTest, NoDicsKeyOrNoDictionaryFails) {
    EXPECT_FALSE(LoadDicList());
    // The Dics key now exists, but its one subkey has no "idx" and no "enabled", so the load still
    // ends with no dictionary. The 4 bytes are "x" and its terminator.
    SetDicValue(u"1", u"dic", REG_SZ, u"x", 4);
    EXPECT_FALSE(LoadDicList());
    EXPECT_EQ(g_dicList.Count(), 0);
}

TEST_F(DicListTest, FlagsTellMissingFilesAndWrongTags) {
    const DicPaths good = BuildDictionary(device, "good", kWaterLine);
    RegisterDictionary(u"1", good, 0);
    // The text file exists and only the index is missing. That is enough to clear both flags and
    // to give the name "Unknown", even though the text file could be opened.
    RegisterDictionary(u"2", DicPaths{good.text, u"\\Program Files\\Nerika\\missing.idx"}, 5);
    const DicPaths bad = WriteRawDictionary(device, "bad", "\nwater\n", {}, "Bad");
    // Opening with in and out together keeps the file's contents, where out alone would empty it.
    // Just the first two bytes are overwritten, so the tag is wrong while the name further on can
    // still be read as "Bad".
    std::fstream(device.HostPath(bad.text), std::ios::in | std::ios::out | std::ios::binary) << "XX";
    RegisterDictionary(u"3", bad);
    ASSERT_TRUE(LoadDicList());
    ASSERT_EQ(g_dicList.Count(), 3);
    EXPECT_EQ(g_dicList.At(0).enabled, 0);
    EXPECT_EQ(g_dicList.At(0).present, 1);
    EXPECT_EQ(g_dicList.At(0).valid, 1);
    // Being usable does not depend on being enabled: this dictionary is switched off and still
    // counts as usable.
    EXPECT_TRUE(g_dicList.At(0).IsUsable());
    EXPECT_EQ(g_dicList.At(1).enabled, 5);  // taken as stored
    EXPECT_EQ(g_dicList.At(1).present, 0);
    EXPECT_EQ(g_dicList.At(1).valid, 0);
    EXPECT_EQ(Name(1), "Unknown");
    EXPECT_EQ(g_dicList.At(2).present, 1);
    EXPECT_EQ(g_dicList.At(2).valid, 0);
    EXPECT_EQ(Name(2), "Bad");
    EXPECT_FALSE(g_dicList.At(2).IsUsable());
}

TEST_F(DicListTest, EnabledFlagsAreWrittenBackAsOneByte) {
    const DicPaths paths = BuildDictionary(device, "d", kWaterLine);
    RegisterDictionary(u"4", paths, 1);
    RegisterDictionary(u"9", paths, 1);
    ASSERT_TRUE(LoadDicList());
    // SetEnabled takes the position in the list, not the subkey's number. Position 1 is subkey 9
    // here, which is the one opened below.
    g_dicList.SetEnabled(1, 0);
    EXPECT_TRUE(SaveEnabledFlags());
    // Loading again replaces what is in memory, so the flags checked next come from the registry
    // and not from the SetEnabled call.
    ASSERT_TRUE(LoadDicList());
    EXPECT_EQ(g_dicList.At(0).enabled, 1);
    EXPECT_EQ(g_dicList.At(1).enabled, 0);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, (std::u16string(kSettingsKey) + u"\\Dics\\9").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    // With a null data pointer the call reports only the type and the size of the value.
    EXPECT_EQ(RegQueryValueEx(key, u"enabled", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 1u);
    RegCloseKey(key);
}

// The name "007" reads as the number 7 and sorts after 3. Building the subkey name from that
// number would write to "Dics\7" and leave "007" enabled, so the name has to be kept as it was
// read.
TEST_F(DicListTest, AFlagIsWrittenBackToTheSubkeyItWasReadFrom) {
    const DicPaths paths = BuildDictionary(device, "d", kWaterLine);
    RegisterDictionary(u"007", paths, 1);
    RegisterDictionary(u"3", paths, 1);
    ASSERT_TRUE(LoadDicList());
    ASSERT_EQ(g_dicList.Count(), 2);
    EXPECT_EQ(g_dicList.At(1).number, 7);
    g_dicList.SetEnabled(1, 0);
    EXPECT_TRUE(SaveEnabledFlags());
    ASSERT_TRUE(LoadDicList());
    ASSERT_EQ(g_dicList.Count(), 2);
    EXPECT_EQ(g_dicList.At(0).enabled, 1);
    EXPECT_EQ(g_dicList.At(1).enabled, 0);
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, (std::u16string(kSettingsKey) + u"\\Dics\\7").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS)
        << "no new subkey named by the number";
}

TEST_F(DicListTest, ASubkeyNameLongerThanNineCharactersIsSkipped) {
    const DicPaths paths = BuildDictionary(device, "d", kWaterLine);
    RegisterDictionary(u"1", paths);
    // Ten characters, one more than is accepted. Skipping it must not end the load: "3" and the
    // nine-character "123456789" still have to be listed.
    RegisterDictionary(u"1234567890", paths);
    RegisterDictionary(u"3", paths);
    RegisterDictionary(u"123456789", paths);
    // The capture has to exist before the load, which is when the message is written.
    DebugCapture debug;
    ASSERT_TRUE(LoadDicList());
    ASSERT_EQ(g_dicList.Count(), 3);
    EXPECT_EQ(g_dicList.At(0).number, 1);
    EXPECT_EQ(g_dicList.At(1).number, 3);
    EXPECT_EQ(g_dicList.At(2).number, 123456789);
    EXPECT_NE(debug.Text().find("subkey name longer than 9 characters skipped"), std::string::npos) << debug.Text();
}

TEST_F(DicListTest, SavingWithoutTheDicsKeyFails) {
    EXPECT_FALSE(SaveEnabledFlags());
}

// The first dictionary gives 200 results and the second fills the remaining 100 of the 300. The
// third finds no room, and a full result list is not a failure, so allSucceeded stays true.
TEST_F(DicListTest, ARunFillsThreeHundredResultsAndLaterDictionariesAddNothing) {
    RegisterDictionary(u"1", Items("first", 200));
    RegisterDictionary(u"2", Items("second", 200));
    RegisterDictionary(u"3", Items("third", 50));
    ASSERT_TRUE(LoadDicList());
    const auto outcome = Run("item", kEnglishSearchKind, SF_FOLD_CASE | SF_EXACT, SearchRunDics::Enabled);
    EXPECT_TRUE(outcome->allSucceeded);
    ASSERT_EQ(outcome->count, kMaxSearchResults);
    for (int i = 0; i < outcome->count; ++i) {
        const WordResult& result = outcome->results[i];
        EXPECT_EQ(DicIdKind(result.dicId), kEnglishSearchKind);
        // Results keep the order of the dictionaries: number 199 is the last from position 0 and
        // number 200 the first from position 1.
        EXPECT_EQ(DicIdPosition(result.dicId), i < 200 ? 0 : 1) << i;
    }
}

// Only the third dictionary is enabled, yet its result carries position 2, counted over the whole
// list. Counting enabled dictionaries alone would give 0 and name the wrong one.
TEST_F(DicListTest, ResultsNameTheirDictionaryByPosition) {
    RegisterDictionary(u"1", BuildDictionary(device, "a", kWaterLine), 0);
    RegisterDictionary(u"2", BuildDictionary(device, "b", kWaterLine), 0);
    RegisterDictionary(u"3", BuildDictionary(device, "c", kWaterLine), 1);
    ASSERT_TRUE(LoadDicList());
    const auto outcome = Run("みず", kJapaneseSearchKind, SF_FOLD_KANA, SearchRunDics::Enabled);
    ASSERT_EQ(outcome->count, 1);
    EXPECT_EQ(outcome->results[0].dicId, 0x0202);
}

TEST_F(DicListTest, AMissingDictionaryFailsItsSearchOnly) {
    const DicPaths good = BuildDictionary(device, "good", kWaterLine);
    // The index is there but the text file is not, so this dictionary is enabled and not usable.
    RegisterDictionary(u"1", DicPaths{u"\\Program Files\\Nerika\\gone.dic", good.index});
    RegisterDictionary(u"2", good);
    ASSERT_TRUE(LoadDicList());
    // Enabled also takes in the dictionary with the missing file. Its search fails and clears
    // allSucceeded, but the run goes on and returns the match from position 1.
    auto outcome = Run("water", kEnglishSearchKind, SF_FOLD_CASE, SearchRunDics::Enabled);
    EXPECT_FALSE(outcome->allSucceeded);
    ASSERT_EQ(outcome->count, 1);
    EXPECT_EQ(DicIdPosition(outcome->results[0].dicId), 1);
    // The compound search passes over dictionaries that are not usable.
    outcome = Run("水", kJapaneseSearchKind, 0, SearchRunDics::EnabledUsable);
    // The unusable dictionary was never searched in this run, so it cannot count as a failure.
    EXPECT_TRUE(outcome->allSucceeded);
    EXPECT_EQ(outcome->count, 1);
}

}  // namespace
