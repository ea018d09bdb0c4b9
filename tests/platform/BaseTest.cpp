/*
 * Checks the base of the device layer as a program on the device would use it: text conversion and
 * formatting, strings, debug output, string resources, last errors, ticks and handles. The handle
 * table is tried first alone, filled with small marker objects, and then through real files and
 * searches under a temporary device root, on one thread and on two. Worker threads only count
 * faults in an atomic, and the test judges the sum after joining them. The last test runs none of
 * the layer's calls but reads the project's sources and checks their include lines.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Windows.h"
#include "platform/base/HandleTable.h"
#include "platform/files/FileObject.h"
#include "tests/support/TemporaryDeviceTest.h"

using namespace wce;

// Byte 0 is left out, so byte b stands at index b - 1 and there are 255 of them. The round trip
// also takes in the codes to which the page gives no character, such as 0x81: they too must come
// back as they went in.
TEST(CodePageTest, EveryWindows1252ByteRoundTrips) {
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    // Without an output buffer the call only counts. As the length is given and not -1, no
    // terminator is counted or written, and the second call fits exactly into 255 units.
    int chars = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    ASSERT_EQ(chars, 255);
    std::u16string wide(static_cast<std::size_t>(chars), u'\0');
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), chars), 255);
    EXPECT_EQ(wide[0x80 - 1], u'\u20AC');  // euro sign
    EXPECT_EQ(wide[0x9F - 1], u'\u0178');
    EXPECT_EQ(wide[0xE9 - 1], u'\u00E9');
    std::string back(255, '\0');
    // Starts as TRUE so that the call itself has to clear it.
    BOOL usedDefault = TRUE;
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, back.data(), 255, nullptr, &usedDefault), 255);
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(usedDefault);
}

TEST(CodePageTest, CharactersOutsideThePageBecomeTheDefaultCharacter) {
    const char16_t* text = u"\u6c34 \U0001F600!";
    char out[16] = {};
    BOOL usedDefault = FALSE;
    // The input has six units: the first character, a space, two surrogates, "!" and the
    // terminator. The surrogate pair becomes a single "?", so five bytes come out.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, nullptr, &usedDefault), 5);
    EXPECT_STREQ(out, "? ?!");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, "#", nullptr), 5);
    EXPECT_STREQ(out, "# #!");
}

TEST(CodePageTest, SizesTerminatorsAndErrorsFollowTheDeviceContract) {
    WCHAR wide[4];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4) << "-1 counts the terminator";
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 0), 3);
    // With its terminator "abcd" needs five units and there are four, so the call reports 0
    // instead of the part that would fit.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", -1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // A length of 0 is an error, not an empty text.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, wide, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(MultiByteToWideChar(932, 0, "abc", -1, wide, 4), 0) << "no other code pages";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    // Three bytes make one UTF-16 unit, and the result counts units.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xe6\xb0\xb4", 3, wide, 4), 1);
    EXPECT_EQ(wide[0], u'\u6c34');
    // An invalid byte turns into U+FFFD and the call succeeds; with MB_ERR_INVALID_CHARS the same
    // input fails.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xff", 2, wide, 4), 2);
    EXPECT_EQ(wide[1], u'\uFFFD');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xff", 2, wide, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    char narrow[8];
    BOOL usedDefault;
    // For CP_UTF8 the pointer for the used default must be null. The call fails because one is
    // given, though "x" itself converts without trouble.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"x", -1, narrow, 8, nullptr, &usedDefault), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(WideFormatTest, FormatsLikeTheDevice) {
    struct Case {
        std::u16string expected;
        std::u16string got;
    };
    WCHAR out[64];
    // All cases share the buffer out, so each result is copied into a string before the next call
    // writes over it.
    auto format = [&](auto... arguments) {
        _snwprintf(out, 64, arguments...);
        return std::u16string(out);
    };
    // Expected text and result are built side by side. Among the less obvious rows, 15 is 17 in
    // octal, %S takes a narrow string inside a wide format, %.3s stops after three characters, and
    // a null string prints as (null).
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

TEST(WideFormatTest, CutsAtTheRoomAndAlwaysTerminates) {
    WCHAR out[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
    // Room for six units means five characters and the terminator, so the ten letters are cut to
    // "dicti". The result is the 5 characters written, not a negative number or the full length.
    EXPECT_EQ(_snwprintf(out, 6, u"%s", u"dictionary"), 5);
    EXPECT_EQ(std::u16string(out), u"dicti");
    EXPECT_EQ(_snwprintf(out, 0, u"%s", u"x"), 0);
    EXPECT_EQ(out[0], u'd') << "no room: nothing written";
}

TEST(WideStringTest, TheCLibraryFunctions) {
    WCHAR buffer[32];
    wcscpy(buffer, u"Nerika");
    wcscat(buffer, u".hst");
    EXPECT_EQ(wcslen(buffer), 10u);
    EXPECT_EQ(wcscmp(buffer, u"Nerika.hst"), 0);
    EXPECT_LT(wcscmp(u"a", u"b"), 0);
    EXPECT_EQ(_wcsicmp(u"NERIKA.HST", buffer), 0);
    // In "Nerika.hst" the dot is at index 6 and "ka." begins at index 4; the searches return
    // pointers into the buffer itself.
    EXPECT_EQ(wcsrchr(buffer, u'.'), buffer + 6);
    EXPECT_EQ(wcschr(buffer, u'z'), nullptr);
    EXPECT_EQ(wcsstr(buffer, u"ka."), buffer + 4);
    // wcsncpy fills up to its count with zeros: after "ab", the old letters at index 2 and 3 must
    // be gone.
    wcsncpy(buffer, u"ab", 4);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(buffer[3], 0);
    WCHAR* end = nullptr;
    EXPECT_EQ(wcstol(u"  -123x", &end, 10), -123);
    EXPECT_EQ(*end, u'x');
    // Base 0 takes the base from the prefix, here 16 from 0x.
    EXPECT_EQ(wcstol(u"0x1F", nullptr, 0), 31);
    EXPECT_EQ(_wtoi(u"10"), 10);
    EXPECT_EQ(_wtoi(u"abc"), 0);
    EXPECT_EQ(ToUtf8(u"\u6c34"), "\xe6\xb0\xb4");
    EXPECT_EQ(FromUtf8("\xe6\xb0\xb4"), u"\u6c34");
}

// Wide and narrow calls arrive at the sink as UTF-8, one entry for each call and with no line end
// added: the second text keeps its tab and gets nothing more.
TEST(DebugOutputTest, EveryCallReachesTheSink) {
    std::vector<std::string> lines;
    SetDebugOutputSink([&](std::string_view text) { lines.emplace_back(text); });
    OutputDebugString(u"~CEdictSearch()\n");
    OutputDebugString("AboutDlgProc:\t");
    OutputDebugString(u"\u6c34\n");
    // The sink refers to the local lines, so it is taken away before the test ends. The call after
    // it must add nothing to them.
    SetDebugOutputSink({});
    OutputDebugString(u"not seen\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"~CEdictSearch()\n", "AboutDlgProc:\t", "\xe6\xb0\xb4\n"}));
}

TEST(ResourcesTest, StringsLoadByNumberCutToTheRoom) {
    // Static, so that the table outlives the test whatever the registration keeps of it.
    static const StringResource table[] = {{40152, u"Nerika Msg"}, {105, u"Nerika"}};
    HINSTANCE module = RegisterModule(table, 2);
    EXPECT_EQ(RegisterModule(table, 2), module) << "the same table is one module";
    WCHAR text[8];
    EXPECT_EQ(LoadString(module, 105, text, 8), 6);
    EXPECT_EQ(std::u16string(text), u"Nerika");
    // "Nerika Msg" has ten characters and the room is eight units: seven and the terminator are
    // kept, which leaves the space at the end.
    EXPECT_EQ(LoadString(module, 40152, text, 8), 7);
    EXPECT_EQ(std::u16string(text), u"Nerika ");
    // An unknown number and a null module both load nothing and give 0.
    EXPECT_EQ(LoadString(module, 1, text, 8), 0);
    EXPECT_EQ(LoadString(nullptr, 105, text, 8), 0);
}

// The new thread must start with error 0 although this one has set ERROR_MORE_DATA, and what it
// sets must not show here. seenByOther starts as 1, so a 0 can only come from the thread.
TEST(LastErrorTest, EachThreadHasItsOwn) {
    SetLastError(ERROR_MORE_DATA);
    DWORD seenByOther = 1;
    std::thread other([&] {
        seenByOther = GetLastError();
        SetLastError(ERROR_ACCESS_DENIED);
    });
    other.join();
    EXPECT_EQ(seenByOther, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
}

TEST(TimeTest, TheTickCountAdvancesWithSleep) {
    DWORD before = GetTickCount();
    Sleep(20);
    // The unsigned difference stays right when the count wraps: from 0xFFFFFFF0 to 0x10 it is 32.
    EXPECT_GE(GetTickCount() - before, 20u);
}

namespace {

// An object of the table that knows who made it.
class Marker final : public HandleObject {
public:
    // Borrowed from files because a table entry needs some kind. The markers live only in tables
    // local to the tests, so no file call meets them.
    static constexpr HandleKind kKind = HandleKind::File;
    Marker(int maker, int serial) : HandleObject(kKind), m_maker(maker), m_serial(serial) {}
    int Maker() const { return m_maker; }
    int Serial() const { return m_serial; }

private:
    int m_maker;
    int m_serial;
};

// The table takes the object over; the test keeps only the handle value and reaches the marker
// through FindMarker.
std::uintptr_t AddMarker(HandleTable& table, int maker, int serial) {
    return table.Add(std::make_unique<Marker>(maker, serial));
}

// The cast holds because these tests put nothing but markers into their tables. A value that finds
// nothing stays a null pointer.
const Marker* FindMarker(const HandleTable& table, std::uintptr_t value) {
    return static_cast<const Marker*>(table.Find(value));
}

}  // namespace

// Every candidate must be refused by Find and by Remove alike, and the live marker must survive
// them all. Most are made from its own value with one part changed, so a check of the slot alone
// would not be enough.
TEST(HandleTableTest, ValuesThatAreNeverHandles) {
    HandleTable table;
    std::uintptr_t live = AddMarker(table, 0, 0);
    ASSERT_NE(FindMarker(table, live), nullptr);
    std::vector<std::uintptr_t> never = {0, ~std::uintptr_t{0}, HandleValueOf(INVALID_HANDLE_VALUE)};
    for (std::uintptr_t small = 1; small <= 64; ++small) {
        never.push_back(small);  // such as a system colour index + 1 given as a brush
    }
    // As these masks show, the low 8 bits hold the kind and the bits from 32 up the generation,
    // with the slot between them. The shift by 32 needs a 64-bit uintptr_t.
    never.push_back(live & ~std::uintptr_t{0xFF});                           // the live slot without its kind
    never.push_back(live & 0xFFFFFFFF);                                      // ... without its generation
    never.push_back(live + (std::uintptr_t{1} << 32));                       // ... with the next generation
    never.push_back((live & ~std::uintptr_t{0xFF}) | std::uintptr_t{0xFF});  // ... with another kind
    for (std::uintptr_t value : never) {
        EXPECT_EQ(table.Find(value), nullptr) << std::hex << value;
        EXPECT_EQ(table.Remove(value), nullptr) << std::hex << value;
    }
    EXPECT_EQ(table.LiveCount(), 1u);
}

// The first and last generation a table may give its slots, both included. A short range brings a
// slot to its end within a few rounds.
struct GenerationRange {
    std::uint32_t first;
    std::uint32_t last;
};

class SlotRetirementTest : public ::testing::TestWithParam<GenerationRange> {};

// A slot refilled until its last generation gives a new value each time and then retires: no
// value ever comes back, not even at the top of the generation range.
TEST_P(SlotRetirementTest, ASlotGivesEachValueOnceAndRetiresAfterItsLastGeneration) {
    const GenerationRange range = GetParam();
    HandleTable table(range.first, range.last);
    std::vector<std::uintptr_t> closed;
    // Counted in 64 bits: a 32-bit counter could wrap to 0 at the top of the range and never get
    // past the last generation.
    for (std::uint64_t generation = range.first; generation <= range.last; ++generation) {
        std::uintptr_t value = AddMarker(table, 0, static_cast<int>(closed.size()));
        EXPECT_EQ(HandleTable::IndexOf(value), 0u) << "an emptied slot is filled again";
        EXPECT_EQ(HandleTable::GenerationOf(value), generation);
        EXPECT_EQ(HandleTable::KindOf(value), HandleKind::File);
        EXPECT_NE(value, HandleValueOf(INVALID_HANDLE_VALUE));
        // The slot is live again at this point, under a newer generation. Each value it gave
        // before must still find nothing.
        for (std::uintptr_t old : closed) {
            EXPECT_EQ(table.Find(old), nullptr) << std::hex << old;
        }
        ASSERT_NE(table.Remove(value), nullptr);
        closed.push_back(value);
    }
    // With the range 1 to 3, slot 0 has given generations 1, 2 and 3 and is used up, so this
    // marker goes to slot 1 and starts there with generation 1.
    std::uintptr_t next = AddMarker(table, 0, -1);
    EXPECT_EQ(HandleTable::IndexOf(next), 1u) << "the retired slot stays empty";
    EXPECT_EQ(HandleTable::GenerationOf(next), range.first);
    for (std::uintptr_t old : closed) {
        EXPECT_EQ(table.Find(old), nullptr) << std::hex << old;
        EXPECT_EQ(table.Remove(old), nullptr) << std::hex << old;
    }
    ASSERT_NE(FindMarker(table, next), nullptr);
    EXPECT_EQ(FindMarker(table, next)->Serial(), -1);
}

// Three rounds from the bottom, the last few at the top, and a range of one generation, where a
// slot retires after its first use.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SlotRetirementTest,
    ::testing::Values(GenerationRange{1, 3}, GenerationRange{0xFFFFFFFD, HandleTable::kLastGeneration},
                      GenerationRange{HandleTable::kLastGeneration, HandleTable::kLastGeneration}));

TEST(HandleTableTest, HandlesStayLiveWhileTheTableGrowsAndOthersClose) {
    HandleTable table;
    std::vector<std::uintptr_t> values;
    for (int i = 0; i < 5000; ++i) {  // several blocks of slots
        values.push_back(AddMarker(table, 0, i));
    }
    // Closes numbers 0, 3, 6 and so on up to 4998, 1667 in all. The other 3333 must still be found
    // by their old values and carry their own serial numbers.
    for (int i = 0; i < 5000; i += 3) {
        ASSERT_NE(table.Remove(values[i]), nullptr);
    }
    for (int i = 0; i < 5000; ++i) {
        const Marker* found = FindMarker(table, values[i]);
        if (i % 3 == 0) {
            EXPECT_EQ(found, nullptr) << i;
        } else {
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(found->Serial(), i);
        }
    }
}

// Two threads fill and empty slots of one table while a third grows it; each finds only its own
// live objects and never an object behind a value that was closed, whoever closed it.
TEST(HandleTableTest, ThreadsAddingFindingAndRemovingAtOnce) {
    constexpr int kRounds = 4000;
    HandleTable table;
    std::uintptr_t kept = AddMarker(table, 9, 0);
    // What each worker closed last, for the other to look up. Both start as 0, which is never a
    // handle, so the first lookups find nothing, as they should.
    std::array<std::atomic<std::uintptr_t>, 2> lastClosed{};
    std::atomic<int> faults{0};
    auto worker = [&](int self) {
        for (int i = 0; i < kRounds; ++i) {
            std::uintptr_t value = AddMarker(table, self, i);
            const Marker* found = FindMarker(table, value);
            if (found == nullptr || found->Maker() != self || found->Serial() != i) {
                ++faults;
            }
            // 1 - self is the other worker. Its closed value must stay dead even while its slot is
            // being filled again, and the marker made before the threads began must always be
            // there.
            if (table.Find(lastClosed[1 - self].load()) != nullptr || FindMarker(table, kept) == nullptr) {
                ++faults;
            }
            if (table.Remove(value) == nullptr || table.Find(value) != nullptr) {
                ++faults;
            }
            // Stored only after the removal. Published earlier, the value could still be live when
            // the other worker looks it up, and that would count as a fault.
            lastClosed[self].store(value);
        }
    };
    std::thread first(worker, 0);
    std::thread second(worker, 1);
    std::vector<std::uintptr_t> grown;
    // Runs while the workers do and removes nothing, so the table has to grow under them. At the
    // end 3000 of these and the kept one are live.
    for (int i = 0; i < 3000; ++i) {
        grown.push_back(AddMarker(table, 2, i));
    }
    first.join();
    second.join();
    EXPECT_EQ(faults.load(), 0);
    EXPECT_EQ(table.LiveCount(), 1u + grown.size());
}

using FileHandleTest = TemporaryDeviceTest;

// The fault the table exists for: a closed handle must not read the file opened after it, even
// when the new file's object takes the old one's slot and memory.
TEST_F(FileHandleTest, AClosedFileHandleStaysDeadWhenTheNextFileTakesItsPlace) {
    WriteHostFile(Root() / "a.txt", "aaaa");
    WriteHostFile(Root() / "b.txt", "bbbb");
    for (const char16_t* path : {u"\\a.txt", u"\\b.txt"}) {
        // Opened once before, a path opens with few allocations, so b's object likely takes a's memory.
        CloseHandle(CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    }
    HANDLE a = CreateFile(u"\\a.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(a, INVALID_HANDLE_VALUE);
    // Only compared as an address after the close, never followed.
    const void* objectOfA = FindHandle<FileObject>(a);
    ASSERT_TRUE(CloseHandle(a));
    HANDLE b = CreateFile(u"\\b.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(b, INVALID_HANDLE_VALUE);
    // Reuse of the memory depends on the allocator and is only noted in the test's results; reuse
    // of the slot is required below.
    if (FindHandle<FileObject>(b) == objectOfA) {
        RecordProperty("address", "b's object took a's memory");
    }
    EXPECT_EQ(HandleTable::IndexOf(HandleValueOf(b)), HandleTable::IndexOf(HandleValueOf(a))) << "b took a's slot";
    EXPECT_NE(b, a);

    char bytes[4] = {};
    DWORD read = 99;
    // Cleared so that the error checked next must come from this call and not from an earlier one.
    SetLastError(0);
    EXPECT_FALSE(ReadFile(a, bytes, sizeof bytes, &read, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    SetLastError(0);
    EXPECT_EQ(SetFilePointer(a, 1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetFileSize(a, nullptr), INVALID_FILE_SIZE);
    EXPECT_FALSE(CloseHandle(a));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // Had the seek on a moved b to position 1, this read would give only "bbb".
    ASSERT_TRUE(ReadFile(b, bytes, sizeof bytes, &read, nullptr)) << "b is untouched by the calls on a";
    EXPECT_EQ(std::string(bytes, read), "bbbb");
    EXPECT_TRUE(CloseHandle(b));
}

TEST_F(FileHandleTest, AClosedSearchStaysDeadAndHandlesOfOneKindAreNotTakenForAnother) {
    WriteHostFile(Root() / "x.vf", "x");
    WIN32_FIND_DATA found;
    HANDLE first = FindFirstFile(u"\\*.vf", &found);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(FindClose(first));
    HANDLE second = FindFirstFile(u"\\*.vf", &found);
    ASSERT_NE(second, INVALID_HANDLE_VALUE);
    // The second search is open and may fill the first one's slot, so this also shows that a
    // closed search does not step the new one onwards.
    EXPECT_FALSE(FindNextFile(first, &found));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FindClose(first));

    HANDLE file = CreateFile(u"\\x.vf", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char byte;
    DWORD read;
    EXPECT_FALSE(FindNextFile(file, &found)) << "a file is no search";
    EXPECT_FALSE(FindClose(file));
    EXPECT_FALSE(ReadFile(second, &byte, 1, &read, nullptr)) << "a search is no file";
    EXPECT_FALSE(CloseHandle(second)) << "searches close with FindClose";
    // A call refused for the wrong kind must leave the handle open, so both still work and close
    // in their own way.
    EXPECT_TRUE(ReadFile(file, &byte, 1, &read, nullptr));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_TRUE(FindClose(second));
}

// Opening, reading and closing on two threads at once: each reads its own file through its own
// handle, and a handle the other thread closed stays dead.
TEST_F(FileHandleTest, TwoThreadsOpeningReadingAndClosingAtOnce) {
    WriteHostFile(Root() / "0.txt", "zero");
    WriteHostFile(Root() / "1.txt", "one!");
    std::array<std::atomic<HANDLE>, 2> lastClosed{};
    std::atomic<int> faults{0};
    auto worker = [&](int self) {
        const char16_t* path = self == 0 ? u"\\0.txt" : u"\\1.txt";
        const std::string expected = self == 0 ? "zero" : "one!";
        for (int i = 0; i < 500; ++i) {
            HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            char bytes[4] = {};
            DWORD read = 0;
            // The order matters: the read is tried only on an open file, and its bytes are
            // compared only when it succeeded.
            if (file == INVALID_HANDLE_VALUE || !ReadFile(file, bytes, sizeof bytes, &read, nullptr) ||
                std::string(bytes, read) != expected) {
                ++faults;
            }
            HANDLE stale = lastClosed[1 - self].load();
            // Null until the other worker has closed its first file. The buffer may be written
            // over here, since its contents were compared above.
            if (stale != nullptr && ReadFile(stale, bytes, sizeof bytes, &read, nullptr)) {
                ++faults;
            }
            if (!CloseHandle(file)) {
                ++faults;
            }
            // Handed over after the close, so the other thread never gets a handle that is still
            // open.
            lastClosed[self].store(file);
        }
    };
    std::thread first(worker, 0);
    std::thread second(worker, 1);
    first.join();
    second.join();
    EXPECT_EQ(faults.load(), 0);
}

namespace {

// The mark has to begin one of the first three lines. A file that cannot be opened gives no lines
// and counts as not public, so an include of a missing header is reported too.
bool IsPublicDeviceHeader(const std::filesystem::path& header) {
    std::ifstream in(header);
    std::string line;
    for (int i = 0; i < 3 && std::getline(in, line); ++i) {
        if (line.rfind("// Public device API", 0) == 0) {
            return true;
        }
    }
    return false;
}

// "FILE: HEADER" for each device header that file includes and that is not public.
void AddInternalIncludes(const std::filesystem::path& source, const std::filesystem::path& file,
                         std::vector<std::string>& found) {
    // Only lines that begin exactly so are seen; an indented include, or one with another spacing,
    // passes unnoticed.
    const std::string prefix = "#include \"platform/";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) != 0) {
            continue;
        }
        // The opening quote is at index 9, so the path starts at 10. For platform/gdi/Gdi.h the
        // closing quote is at 28, which gives 18 characters.
        std::string header = line.substr(10, line.find('"', 10) - 10);
        if (!IsPublicDeviceHeader(source / header)) {
            found.push_back(std::filesystem::relative(file, source).string() + ": " + header);
        }
    }
}

}  // namespace

// The system's folders include public device headers only, and those include only public ones,
// so that the layer's internals (surfaces, the drawing lock, handle objects) stay out of them.
TEST(PublicHeadersTest, SystemFoldersIncludeOnlyPublicDeviceHeaders) {
    namespace fs = std::filesystem;
    const fs::path source = NERIKA_SOURCE_DIR;
    // Any other folder at the top, save those that begin with a dot, counts as part of the system.
    // A new folder that is not must be added here.
    const std::set<std::string> notSystem = {"bench",    "build",   "cmake", "docs", "host",
                                             "platform", "scripts", "tests", "tools"};
    std::vector<std::string> internal;
    int filesRead = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(source)) {
        const std::string name = folder.path().filename().string();
        if (!folder.is_directory() || name[0] == '.' || notSystem.count(name) != 0) {
            continue;
        }
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder.path())) {
            if (file.path().extension() == ".h" || file.path().extension() == ".cpp") {
                AddInternalIncludes(source, file.path(), internal);
                ++filesRead;
            }
        }
    }
    // Each public header is checked for its direct includes only. That is enough: when none of
    // them names an internal header, no chain of them can reach one.
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(source / "platform")) {
        if (file.path().extension() == ".h" && IsPublicDeviceHeader(file.path())) {
            AddInternalIncludes(source, file.path(), internal);
        }
    }
    // Without this a walk that found no sources would pass, as would a marker test that gave one
    // answer for every header; the next three lines rule that out.
    EXPECT_GT(filesRead, 50) << "the system's sources were found";
    EXPECT_TRUE(IsPublicDeviceHeader(source / "platform/Windows.h"));
    EXPECT_TRUE(IsPublicDeviceHeader(source / "platform/gdi/Gdi.h"));
    EXPECT_FALSE(IsPublicDeviceHeader(source / "platform/gdi/internal/GdiLock.h"));
    EXPECT_EQ(internal, std::vector<std::string>{});
}
