#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Windows.h"

using namespace wce;

TEST(CodePageTest, EveryWindows1252ByteRoundTrips)
{
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    int chars = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    ASSERT_EQ(chars, 255);
    std::u16string wide(static_cast<std::size_t>(chars), u'\0');
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), chars), 255);
    EXPECT_EQ(wide[0x80 - 1], u'\u20AC');  // euro sign
    EXPECT_EQ(wide[0x9F - 1], u'\u0178');
    EXPECT_EQ(wide[0xE9 - 1], u'\u00E9');
    std::string back(255, '\0');
    BOOL usedDefault = TRUE;
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, back.data(), 255, nullptr, &usedDefault), 255);
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(usedDefault);
}

TEST(CodePageTest, CharactersOutsideThePageBecomeTheDefaultCharacter)
{
    const char16_t* text = u"\u6c34 \U0001F600!";
    char out[16] = {};
    BOOL usedDefault = FALSE;
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, nullptr, &usedDefault), 5);
    EXPECT_STREQ(out, "? ?!");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, "#", nullptr), 5);
    EXPECT_STREQ(out, "# #!");
}

TEST(CodePageTest, SizesTerminatorsAndErrorsFollowTheDeviceContract)
{
    WCHAR wide[4];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4) << "-1 counts the terminator";
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 0), 3);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", -1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, wide, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(MultiByteToWideChar(932, 0, "abc", -1, wide, 4), 0) << "no other code pages";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xe6\xb0\xb4", 3, wide, 4), 1);
    EXPECT_EQ(wide[0], u'\u6c34');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xff", 2, wide, 4), 2);
    EXPECT_EQ(wide[1], u'\uFFFD');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xff", 2, wide, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    char narrow[8];
    BOOL usedDefault;
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"x", -1, narrow, 8, nullptr, &usedDefault), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(WideFormatTest, FormatsLikeTheDevice)
{
    struct Case {
        std::u16string expected;
        std::u16string got;
    };
    WCHAR out[64];
    auto format = [&](auto... arguments) {
        _snwprintf(out, 64, arguments...);
        return std::u16string(out);
    };
    const Case cases[] = {
        {u"7", format(u"%d", 7)},
        {u"-42|   -42|-42   |-0042", format(u"%d|%6d|%-6d|%05d", -42, -42, -42, -42)},
        {u"4294967295 ffff FFFF 17", format(u"%u %x %X %o", 0xFFFFFFFFu, 0xFFFF, 0xFFFF, 15)},
        {u"0x1f +5  5", format(u"%#x %+d % d", 31, 5, 5)},
        {u"\\Storage Card\\Nerika", format(u"%s\\%s", u"\\Storage Card", u"Nerika")},
        {u"narrow wide", format(u"%S %ls", "narrow", u"wide")},
        {u"[  ab][ab  ][abc]", format(u"[%4s][%-4s][%.3s]", u"ab", u"ab", u"abcdef")},
        {u"x% \u6c34", format(u"%c%% %c", u'x', u'\u6c34')},
        {u"-1 12345678901", format(u"%ld %lld", -1, 12345678901LL)},
        {u"(null)", format(u"%s", static_cast<const char16_t*>(nullptr))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << ToUtf8(c.expected.c_str());
    }
}

TEST(WideFormatTest, CutsAtTheRoomAndAlwaysTerminates)
{
    WCHAR out[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
    EXPECT_EQ(_snwprintf(out, 6, u"%s", u"dictionary"), 5);
    EXPECT_EQ(std::u16string(out), u"dicti");
    EXPECT_EQ(_snwprintf(out, 0, u"%s", u"x"), 0);
    EXPECT_EQ(out[0], u'd') << "no room: nothing written";
}

TEST(WideStringTest, TheCLibraryFunctions)
{
    WCHAR buffer[32];
    wcscpy(buffer, u"Nerika");
    wcscat(buffer, u".hst");
    EXPECT_EQ(wcslen(buffer), 10u);
    EXPECT_EQ(wcscmp(buffer, u"Nerika.hst"), 0);
    EXPECT_LT(wcscmp(u"a", u"b"), 0);
    EXPECT_EQ(_wcsicmp(u"NERIKA.HST", buffer), 0);
    EXPECT_EQ(wcsrchr(buffer, u'.'), buffer + 6);
    EXPECT_EQ(wcschr(buffer, u'z'), nullptr);
    EXPECT_EQ(wcsstr(buffer, u"ka."), buffer + 4);
    wcsncpy(buffer, u"ab", 4);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(buffer[3], 0);
    WCHAR* end = nullptr;
    EXPECT_EQ(wcstol(u"  -123x", &end, 10), -123);
    EXPECT_EQ(*end, u'x');
    EXPECT_EQ(wcstol(u"0x1F", nullptr, 0), 31);
    EXPECT_EQ(_wtoi(u"10"), 10);
    EXPECT_EQ(_wtoi(u"abc"), 0);
    EXPECT_EQ(ToUtf8(u"\u6c34"), "\xe6\xb0\xb4");
    EXPECT_EQ(FromUtf8("\xe6\xb0\xb4"), u"\u6c34");
}

TEST(DebugOutputTest, EveryCallReachesTheSink)
{
    std::vector<std::string> lines;
    SetDebugOutputSink([&](std::string_view text) { lines.emplace_back(text); });
    OutputDebugString(u"~CEdictSearch()\n");
    OutputDebugString("AboutDlgProc:\t");
    OutputDebugString(u"\u6c34\n");
    SetDebugOutputSink({});
    OutputDebugString(u"not seen\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"~CEdictSearch()\n", "AboutDlgProc:\t", "\xe6\xb0\xb4\n"}));
}

TEST(ResourcesTest, StringsLoadByNumberCutToTheRoom)
{
    static const StringResource table[] = {{40152, u"Nerika Msg"}, {105, u"Nerika"}};
    HINSTANCE module = RegisterModule(table, 2);
    EXPECT_EQ(RegisterModule(table, 2), module) << "the same table is one module";
    WCHAR text[8];
    EXPECT_EQ(LoadString(module, 105, text, 8), 6);
    EXPECT_EQ(std::u16string(text), u"Nerika");
    EXPECT_EQ(LoadString(module, 40152, text, 8), 7);
    EXPECT_EQ(std::u16string(text), u"Nerika ");
    EXPECT_EQ(LoadString(module, 1, text, 8), 0);
    EXPECT_EQ(LoadString(nullptr, 105, text, 8), 0);
}

TEST(LastErrorTest, EachThreadHasItsOwn)
{
    SetLastError(ERROR_MORE_DATA);
    DWORD seenByOther = 1;
    std::thread other([&] { seenByOther = GetLastError(); SetLastError(ERROR_ACCESS_DENIED); });
    other.join();
    EXPECT_EQ(seenByOther, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
}

TEST(TimeTest, TheTickCountAdvancesWithSleep)
{
    DWORD before = GetTickCount();
    Sleep(20);
    EXPECT_GE(GetTickCount() - before, 20u);
}
