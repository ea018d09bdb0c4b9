/*
 * Reads every entry of kStringTable back through LoadString, then checks chosen numbers against
 * literal texts, including one cut short and one absent from the table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"

using namespace wce;

namespace {

// The room counts UTF-16 units with the terminator, so the default returns at most 511.
// LoadString's result leaves the terminator out, and resizing to it drops the unused zeros; a
// number not found gives 0 and so an empty string.
std::u16string Load(UINT id, int room = 512) {
    std::u16string text(static_cast<std::size_t>(room), u'\0');
    int length = LoadString(GetModuleHandle(nullptr), id, text.data(), room);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

TEST(StringTableTest, TheProgramModuleFindsEveryTextByItsNumber) {
    HINSTANCE module = LoadNerikaResources();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetModuleHandle(nullptr), module);
    EXPECT_EQ(LoadNerikaResources(), module);

    std::set<UINT> ids;
    for (std::size_t i = 0; i < kStringTableSize; ++i) {
        // The second member is false when the set already holds the number, which exposes a
        // duplicate.
        EXPECT_TRUE(ids.insert(kStringTable[i].id).second) << "number used twice: " << kStringTable[i].id;
        EXPECT_EQ(Load(kStringTable[i].id), kStringTable[i].text);
    }
    EXPECT_EQ(Load(IDS_MESSAGE_CAPTION), u"Nerika Msg");
    EXPECT_EQ(Load(IDS_APP_TITLE), u"Nerika");
    EXPECT_EQ(Load(40142), u"Kanji\nRadicals") << "a line break splits the grid caption";
    EXPECT_EQ(Load(40190),
              u"Display word and kanji readings using romaji rather than kana? You can change this "
              u"setting later by selecting \"Options\" in the menu.");
    // A room of 3 holds two characters and the terminator.
    EXPECT_EQ(Load(40107, 3), u"No") << "cut to the room";
    EXPECT_EQ(Load(40002), u"") << "menu commands are not texts of the table";
}
