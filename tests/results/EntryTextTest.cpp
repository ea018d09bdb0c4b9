// The entry screen's text composed from entry lines: headword, the readings in kana or romaji,
// the meanings, within 2047 bytes.
#include <gtest/gtest.h>

#include <string>

#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "tests/support/WordsTestSupport.h"
#include "words/EntryRow.h"
#include "words/EntryText.h"
#include "words/WordDicFile.h"

using namespace wce;

namespace {

// The dictionary file and the composed text are EUC-JP, so the test converts the line before
// writing it and the results before comparing them.
struct EntryCase {
    const char* line;  // UTF-8
    unsigned parts;
    const char* text;  // UTF-8
    const char* headword;
};

// Slashes between glosses become "; ". An entry without brackets has an empty readings line in
// kana, while romaji is made from the headword: ミルク gives miruku.
const EntryCase kCases[] = {
    {"水 [みず] /(n) water/(P)/", kWordDisplayParts, "水\n[READINGS]\nみず\n[MEANINGS]\n(n) water; (P)", "水"},
    {"水 [みず] /(n) water/(P)/", kWordDisplayPartsRomaji, "水\n[READINGS]\nmizu\n[MEANINGS]\n(n) water; (P)", "水"},
    {"ミルク /(n) milk/", kWordDisplayParts, "ミルク\n[READINGS]\n\n[MEANINGS]\n(n) milk", "ミルク"},
    {"ミルク /(n) milk/", kWordDisplayPartsRomaji, "ミルク\n[READINGS]\nmiruku\n[MEANINGS]\n(n) milk", "ミルク"},
    {"今日は [こんにちは] /hello/", kWordDisplayPartsRomaji, "今日は\n[READINGS]\nkonnichiwa\n[MEANINGS]\nhello",
     "今日は"},
    {"生 [なま/せい] /raw/life/", kWordDisplayParts, "生\n[READINGS]\nなま; せい\n[MEANINGS]\nraw; life", "生"},
};

class EntryTextTest : public testing::TestWithParam<EntryCase> {
protected:
    void SetUp() override { LoadNerikaResources(); }

    // A dictionary text of one line (after a first line, so the line does not start at the tag).
    WordDicFile WriteText(const std::string& eucLine) {
        // The tag is a separate literal because a hex escape would take the "f" of "first" as
        // another digit.
        m_device.Write("Program Files/Nerika/entry.dic", std::string("\x8C\xDE", 2) + "first\n" + eucLine + "\n");
        return OpenWordDicFile(u"\\Program Files\\Nerika\\entry.dic");
    }
    // The 2 tag bytes and the 6 of "first\n" put the tested line at offset 8; this must change
    // with the text WriteText puts before it.
    static constexpr DWORD kLineStart = 8;

    WordsDevice m_device;
};

TEST_P(EntryTextTest, ComposesHeadwordReadingsAndMeanings) {
    const EntryCase& entry = GetParam();
    WordDicFile file = WriteText(ToEuc(entry.line));
    // An unopened file ends the test here, before its handle is used.
    ASSERT_TRUE(file);
    EntryText text{};
    ASSERT_TRUE(ComposeEntryText(file.get(), kLineStart, entry.parts, text));
    EXPECT_EQ(ToUtf8FromEuc(text.text), entry.text);
    EXPECT_EQ(ToUtf8FromEuc(text.headword), entry.headword);
}

INSTANTIATE_TEST_SUITE_P(Lines, EntryTextTest, testing::ValuesIn(kCases));

// A suite of its own, so its tests run once each instead of once per entry of kCases. They have no
// parameter and must not call GetParam.
class EntryTextLimitsTest : public EntryTextTest {};

TEST_F(EntryTextLimitsTest, VeryLongGlossesAreCutAt2047Bytes) {
    std::string glosses = "/";
    // Each gloss adds 13 bytes, so the loop stops after 231 of them at 3004 bytes, well over the
    // limit.
    while (glosses.size() < 3000) {
        glosses += "a long gloss/";
    }
    WordDicFile file = WriteText(ToEuc("水 [みず] ") + glosses);
    ASSERT_TRUE(file);
    EntryText text{};
    ASSERT_TRUE(ComposeEntryText(file.get(), kLineStart, kWordDisplayParts, text));
    const std::string composed = text.text;
    EXPECT_EQ(composed.size(), 2047u);
    // rfind with position 0 matches only at the start, so this checks that the cut took nothing
    // from the beginning.
    EXPECT_EQ(composed.rfind(ToEuc("水\n[READINGS]\nみず\n[MEANINGS]\na long gloss; a long gloss"), 0), 0u);
}

TEST_F(EntryTextLimitsTest, AnUnreadableLineLeavesTheTextAsItWas) {
    WordDicFile file = WriteText(ToEuc("水 [みず] /water/"));
    ASSERT_TRUE(file);
    EntryText text{};
    // A known text in the buffer shows whether a failed call wrote to it.
    std::snprintf(text.text, sizeof text.text, "previous");
    // Past the end of the file, and at the line feed of an empty line.
    EXPECT_FALSE(ComposeEntryText(file.get(), 4000, kWordDisplayParts, text));
    // Offset 7 is the line feed that ends "first", so the line read from there has no characters.
    EXPECT_FALSE(ComposeEntryText(file.get(), kLineStart - 1, kWordDisplayParts, text));
    EXPECT_STREQ(text.text, "previous");
}

}  // namespace
