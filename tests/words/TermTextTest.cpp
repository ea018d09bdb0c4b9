// Taking the kana term: a final n the converter has left becomes ん (ン for a capital) when both
// bytes fit, and is dropped when they do not; other terms are copied within their room.
#include <gtest/gtest.h>

#include <string>

#include "words/TermText.h"

namespace {

TEST(TermText, AFinalNBecomesKanaWhenItFitsAndIsDroppedOtherwise) {
    struct Case {
        const char* kana;
        int size;
        const char* taken;
    };
    const Case cases[] = {
        {"\xA4\xDBn", 100, "\xA4\xDB\xA4\xF3"},  // ほn -> ほん
        {"\xA5\xDBN", 100, "\xA5\xDB\xA5\xF3"},  // ホN -> ホン
        {"\xA4\xDBn", 5, "\xA4\xDB\xA4\xF3"},    // just room for both bytes and the terminator
        {"\xA4\xDBn", 4, "\xA4\xDB"},            // no room: the n goes
        {"n", 3, "\xA4\xF3"},
        {"\xA4\xDF\xA4\xBA", 100, "\xA4\xDF\xA4\xBA"},  // みず as it stands
        {"\xA4\xDF\xA4\xBA", 3, "\xA4\xDF"},            // cut to the room
        {"", 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " " + c.kana);
        char taken[100];
        std::fill(std::begin(taken), std::end(taken), 'x');
        TakeKanaTerm(taken, c.size, c.kana);
        EXPECT_EQ(std::string(taken), std::string(c.taken));
    }
}

TEST(TermText, WideTermsAreCutToTheirRoom) {
    char16_t target[4];
    CopyTerm(target, 4, u"water");
    EXPECT_EQ(std::u16string(target), u"wat");
    CopyTerm(target, 4, nullptr);
    EXPECT_EQ(std::u16string(target), u"");
}

}  // namespace
