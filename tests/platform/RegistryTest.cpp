/*
 * Exercises the registry functions against a temporary device root, where keys and values are kept
 * in a text file named registry.txt. The usual path is to create or open a key through the RAII
 * wrapper, store raw bytes, then query them back and compare type, size and content exactly.
 * Several tests go round the functions and read, copy, replace or write the text file directly,
 * which pins down its format as well as the calls. The tests count on starting from an empty root:
 * one expects a key to be new, another expects no other file in the folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Windows.h"
#include "tests/support/TemporaryDeviceTest.h"

using namespace wce;

namespace {

// An open key, closed at the end of the test.
class Key {
public:
    // With create set, an existing key is opened too, with full access; otherwise the key must
    // already exist and is opened for reading. A failure doesn't throw: the status stays in result
    // for the test to assert, and key is left for the destructor to check.
    explicit Key(const char16_t* path, bool create = true) {
        DWORD disposition = 0;
        result =
            create ? RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition)
                   : RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    }
    ~Key() {
        if (key != nullptr) {
            RegCloseKey(key);
        }
    }
    HKEY key = nullptr;
    LONG result;
};

// The length comes from the vector and not from the type, so a test can store data that doesn't
// fit its type, such as a two-byte REG_DWORD.
LONG SetBytes(HKEY key, const char16_t* name, DWORD type, const std::vector<BYTE>& data) {
    return RegSetValueEx(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
}

// Lays out UTF-16 text low byte first, as the registry stores it: U+6C34 becomes 0x34, 0x6C.
// Without the terminator the two closing zero bytes are left out, which gives a string value that
// isn't null-terminated.
std::vector<BYTE> StringBytes(std::u16string_view text, bool terminator = true) {
    std::vector<BYTE> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<BYTE>(c & 0xFF));
        bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    if (terminator) {
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

struct StoredValue {
    const char16_t* name;
    DWORD type;
    std::vector<BYTE> data;
};

// Values that stress the file's escaping and kinds.
std::vector<StoredValue> AwkwardValues() {
    // Strings with inner nulls are built with an explicit length, because a plain literal would
    // end at the first null. The list also holds an unpaired surrogate, a one-byte string that is
    // half a UTF-16 unit, and empty data, so a file format that only handles well-formed text
    // would lose something here.
    return {
        {u"path", REG_SZ, StringBytes(u"\\Program Files\\Nerika")},
        {u"", REG_SZ, StringBytes(u"the default value")},
        {u"quote\"and\\back\nline\ttab", REG_SZ, StringBytes(u"\"\\\r\n\x01\x7f")},
        {u"caf\u00e9 \u6c34 \U0001F600", REG_SZ, StringBytes(u"\u6c34 \U0001F600 \xD800 lone")},
        {u"no terminator", REG_SZ, StringBytes(u"abc", false)},
        {u"odd string", REG_SZ, {0x41}},
        {u"inner null", REG_SZ, StringBytes(std::u16string(u"a\0b", 3))},
        {u"gwidth", REG_DWORD, {5, 0, 0, 0}},
        {u"max", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}},
        {u"short dword", REG_DWORD, {1, 2}},
        {u"rtype", REG_BINARY, {0}},
        {u"empty", REG_BINARY, {}},
        {u"blob", REG_BINARY, {0xDE, 0x8C, 0x00, 0xFF, 0x20}},
        {u"multi", 7, StringBytes(std::u16string(u"a\0b\0", 4))},
        {u"none", REG_NONE, {}},
    };
}

// Reads a value and compares it byte for byte. An assertion that fails here leaves only this
// helper, so the calling test goes on to its next value; the trace names the value concerned.
void ExpectStored(HKEY key, const StoredValue& expected) {
    SCOPED_TRACE(ToUtf8(expected.name));
    DWORD type = 99;
    // Eight spare bytes filled with 0xAA make a wrong size visible: a reported size that is too
    // large brings filler into the comparison. They also keep the buffer non-empty when the
    // expected data is empty.
    std::vector<BYTE> data(expected.data.size() + 8, 0xAA);
    DWORD size = static_cast<DWORD>(data.size());
    ASSERT_EQ(RegQueryValueEx(key, expected.name, nullptr, &type, data.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, expected.type);
    data.resize(size);
    EXPECT_EQ(data, expected.data);
}

}  // namespace

using RegistryTest = TemporaryDeviceTest;

// The inner block closes both keys before the file is copied. After the root is switched, the key
// is opened without create, so it can't be made afresh and has to come from the copy.
TEST_F(RegistryTest, ValuesSurviveInTheFileAndReadBackExactly) {
    {
        Key key(u"Software\\Pelimarc\\Nerika");
        ASSERT_EQ(key.result, ERROR_SUCCESS);
        for (const StoredValue& value : AwkwardValues()) {
            ASSERT_EQ(SetBytes(key.key, value.name, value.type, value.data), ERROR_SUCCESS);
        }
        Key empty(u"Software\\Pelimarc\\Nerika\\Dics");
        ASSERT_EQ(empty.result, ERROR_SUCCESS);
    }
    // A second device root holding only a copy of the file sees everything.
    std::filesystem::path other = HostFolder("copy");
    std::filesystem::copy_file(Root() / "registry.txt", other / "registry.txt");
    device::SetRoot(other);
    Key key(u"Software\\Pelimarc\\Nerika", false);
    ASSERT_EQ(key.result, ERROR_SUCCESS);
    for (const StoredValue& value : AwkwardValues()) {
        ExpectStored(key.key, value);
    }
    Key dics(u"Software\\Pelimarc\\Nerika\\Dics", false);
    EXPECT_EQ(dics.result, ERROR_SUCCESS) << "an empty key survives too";
}

TEST_F(RegistryTest, EveryChangeIsWrittenAtOnceWithoutLeftovers) {
    Key key(u"Software\\Pelimarc\\Nerika");
    DWORD five = 5;
    ASSERT_EQ(RegSetValueEx(key.key, u"gwidth", 0, REG_DWORD, reinterpret_cast<BYTE*>(&five), 4), ERROR_SUCCESS);
    // The key is still open here, so the write can't be waiting for RegCloseKey.
    std::string text = ReadHostFile(Root() / "registry.txt");
    EXPECT_NE(text.find("value \"gwidth\" dword 0x00000005"), std::string::npos) << text;
    ASSERT_EQ(RegDeleteValue(key.key, u"gwidth"), ERROR_SUCCESS);
    EXPECT_EQ(ReadHostFile(Root() / "registry.txt").find("gwidth"), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(Root())) {
        EXPECT_EQ(entry.path().filename(), "registry.txt") << "temporary file left behind";
    }
}

// The handle stays open while the file is replaced, so the final query passes only if an existing
// handle notices the new content.
TEST_F(RegistryTest, AChangeMadeByAnotherProcessIsSeen) {
    Key key(u"Software\\Pelimarc\\Nerika");
    ASSERT_EQ(SetBytes(key.key, u"path", REG_SZ, StringBytes(u"old")), ERROR_SUCCESS);
    // Another program replaces the file the way the layer does: a new file renamed over it.
    std::string text = ReadHostFile(Root() / "registry.txt");
    // The five characters are the word with its quotes. If the old text isn't in the file, find
    // returns npos and replace throws, so the test can't pass by accident.
    text.replace(text.find("\"old\""), 5, "\"new\"");
    WriteHostFile(Root() / "replacement", text);
    std::filesystem::rename(Root() / "replacement", Root() / "registry.txt");
    ExpectStored(key.key, {u"path", REG_SZ, StringBytes(u"new")});
}

TEST_F(RegistryTest, QueriesReportTypeAndSizeAndNeverOverrunTheRoom) {
    Key key(u"Software\\Pelimarc\\Nerika");
    DWORD number = 0x01020304;
    ASSERT_EQ(RegSetValueEx(key.key, u"gwidth", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4), ERROR_SUCCESS);

    DWORD type = 0;
    DWORD size = 0;
    // A null buffer with a size pointer asks for the size alone.
    EXPECT_EQ(RegQueryValueEx(key.key, u"gwidth", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);

    // The filler differs from every byte of the number, so a partial copy into the one byte
    // offered would show.
    BYTE room[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    size = 1;
    EXPECT_EQ(RegQueryValueEx(key.key, u"gwidth", nullptr, &type, room, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u) << "the size needed";
    EXPECT_EQ(room[0], 0xAA) << "nothing copied";
    EXPECT_EQ(type, REG_DWORD);

    // The size is both input and output, so it is set to the room available before each call that
    // passes a buffer.
    size = sizeof room;
    EXPECT_EQ(RegQueryValueEx(key.key, u"gwidth", nullptr, &type, room, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::memcmp(room, &number, 4), 0);

    EXPECT_EQ(RegQueryValueEx(key.key, u"absent", nullptr, &type, room, &size), ERROR_FILE_NOT_FOUND);
    // A buffer without a size gives no limit for the copy, so the call has to be refused.
    EXPECT_EQ(RegQueryValueEx(key.key, u"gwidth", nullptr, &type, room, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, NamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
    Key key(u"Software\\Pelimarc\\Nerika");
    ASSERT_EQ(SetBytes(key.key, u"LgFont", REG_SZ, StringBytes(u"a.hbf")), ERROR_SUCCESS);
    ASSERT_EQ(SetBytes(key.key, u"LGFONT", REG_SZ, StringBytes(u"b.hbf")), ERROR_SUCCESS);

    Key same(u"SOFTWARE\\pelimarc\\NERIKA", false);
    ASSERT_EQ(same.result, ERROR_SUCCESS);
    // A third spelling finds the value, and the data is that of the second write.
    ExpectStored(same.key, {u"lgfont", REG_SZ, StringBytes(u"b.hbf")});

    WCHAR name[32];
    DWORD nameChars = 32;
    ASSERT_EQ(RegEnumValue(same.key, 0, name, &nameChars, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"LgFont");
    nameChars = 32;
    // Nothing at index 1 proves that the two writes made one value and not two.
    EXPECT_EQ(RegEnumValue(same.key, 1, name, &nameChars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    nameChars = 32;
    Key software(u"software", false);
    ASSERT_EQ(RegEnumKeyEx(software.key, 0, name, &nameChars, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"Pelimarc");
}

// The creation order 10, 2, 7, 1234567890 differs from both numeric order (2 first) and text order
// (1234567890 second), so sorted enumeration of either kind would fail.
TEST_F(RegistryTest, EnumerationGoesInCreationOrderAndRefusesShortRoom) {
    Key dics(u"Software\\Pelimarc\\Nerika\\Dics");
    for (const char16_t* name : {u"10", u"2", u"7", u"1234567890"}) {
        Key sub((std::u16string(u"Software\\Pelimarc\\Nerika\\Dics\\") + name).c_str());
        ASSERT_EQ(sub.result, ERROR_SUCCESS);
    }
    std::vector<std::u16string> names;
    LONG result = ERROR_SUCCESS;
    DWORD index = 0;
    for (;; ++index) {
        WCHAR name[10];  // room for 9 characters and the terminator
        DWORD nameChars = 10;
        result = RegEnumKeyEx(dics.key, index, name, &nameChars, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS) {
            break;
        }
        // The count returned leaves out the terminator, although the count passed in includes it.
        EXPECT_EQ(nameChars, std::char_traits<char16_t>::length(name));
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"10", u"2", u"7"}));
    EXPECT_EQ(result, ERROR_MORE_DATA) << "a ten-character name does not fit";
    WCHAR name[16];
    DWORD nameChars = 16;
    // The loop stopped at index 3, the long name, so index 4 is the first one past the end. This
    // keeps a name that doesn't fit distinct from the end of the list.
    EXPECT_EQ(RegEnumKeyEx(dics.key, index + 1, name, &nameChars, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);

    // The key exists already; the creating form is used because it asks for write access.
    Key sub(u"Software\\Pelimarc\\Nerika\\Dics\\2");
    std::u16string longPath(300, u'x');
    ASSERT_EQ(SetBytes(sub.key, u"dic", REG_SZ, StringBytes(longPath)), ERROR_SUCCESS);
    BYTE data[520];
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    nameChars = 16;
    EXPECT_EQ(RegEnumValue(sub.key, 0, name, &nameChars, nullptr, &type, data, &dataSize), ERROR_MORE_DATA);
    // 300 characters of two bytes plus a two-byte terminator make 602, more than the 520 offered.
    // The name fits its room, so the data alone causes the error.
    EXPECT_EQ(dataSize, 602u);
}

TEST_F(RegistryTest, MissingKeysDeletedKeysAndBadHandles) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Nowhere", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"\\Software", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);

    // Handles above and below the deleted key are held open across the deletion: the lower one
    // must report that its key is gone, while the upper one still works for relative lookups.
    Key parent(u"Software\\Pelimarc");
    Key child(u"Software\\Pelimarc\\Nerika\\Dics\\1");
    ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, u"Software\\Pelimarc\\Nerika"), ERROR_SUCCESS);
    EXPECT_EQ(SetBytes(child.key, u"dic", REG_SZ, StringBytes(u"x")), ERROR_KEY_DELETED);
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyEx(parent.key, u"Nerika\\Dics", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND)
        << "subkeys go with the key";

    // A non-null pointer that the registry never handed out, to show that handles are checked and
    // not just tested for null.
    HKEY fake = reinterpret_cast<HKEY>(&key);
    EXPECT_EQ(RegQueryValueEx(fake, u"x", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(fake), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, ADamagedFileIsReadAsFarAsPossibleAndReported) {
    WriteHostFile(Root() / "registry.txt",
                  "# written by hand\n"
                  "key \"HKEY_CURRENT_USER\\\\Software\\\\Pelimarc\\\\Nerika\"\n"
                  "value \"path\" sz \"\\\\Storage Card\\\\Nerika\"\n"
                  "value \"gwidth\" dword 0x00000003\n"
                  "value \"cut\" sz \"\\\\Program Fi\n"
                  "\x01\x02 garbage \xff\n"
                  "value \"gheight\" dword 12\n"
                  "key \"HKEY_NOWHERE\\\\x\"\n"
                  "value \"lost\" binary 01\n"
                  "key \"HKEY_CURRENT_USER\\\\Software\\\\Pelimarc\\\\Nerika\\\\Dics\\\\1\"\n"
                  "value \"enabled\" binary 01\n"
                  "value \"odd\" binary 0\n"
                  "value \"dic\" sz \"\\\\a.dic\"");  // no final line break
    std::vector<std::string> trace;
    // Installed before the first key is opened, so that whatever is reported while the file is
    // read gets caught.
    SetDebugOutputSink([&](std::string_view text) { trace.emplace_back(text); });

    Key nerika(u"Software\\Pelimarc\\Nerika", false);
    ASSERT_EQ(nerika.result, ERROR_SUCCESS);
    ExpectStored(nerika.key, {u"path", REG_SZ, StringBytes(u"\\Storage Card\\Nerika")});
    ExpectStored(nerika.key, {u"gwidth", REG_DWORD, {3, 0, 0, 0}});
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(nerika.key, u"cut", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueEx(nerika.key, u"gheight", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    Key dic(u"Software\\Pelimarc\\Nerika\\Dics\\1", false);
    ExpectStored(dic.key, {u"enabled", REG_BINARY, {1}});
    ExpectStored(dic.key, {u"dic", REG_SZ, StringBytes(u"\\a.dic")});
    SetDebugOutputSink({});

    std::string report;
    for (const std::string& line : trace) {
        report += line;
    }
    for (const char* line : {"line 5:", "line 6:", "line 7:", "line 8:", "line 9:", "line 12:"}) {
        EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    }
    EXPECT_EQ(report.find("line 4:"), std::string::npos) << report;
    EXPECT_TRUE(std::filesystem::exists(Root() / "registry.txt.damaged"));

    // The next change writes a clean file that keeps what was read.
    ASSERT_EQ(SetBytes(nerika.key, u"rtype", REG_BINARY, {1}), ERROR_SUCCESS);
    std::string rewritten = ReadHostFile(Root() / "registry.txt");
    EXPECT_NE(rewritten.find("\"gwidth\" dword 0x00000003"), std::string::npos) << rewritten;
    EXPECT_EQ(rewritten.find("garbage"), std::string::npos) << rewritten;
}

TEST_F(RegistryTest, AFileEditedElsewhereWithAByteOrderMarkAndCrLfReadsClean) {
    // The # after the mark isn't a hex digit, so it ends the \xBF escape; a letter from a to f
    // there would be taken into it.
    WriteHostFile(Root() / "registry.txt",
                  "\xEF\xBB\xBF# edited\r\n"
                  "key \"HKEY_CURRENT_USER\\\\Software\"\r\n"
                  "value \"x\" dword 0x0000000A\r\n");
    std::string report;
    SetDebugOutputSink([&](std::string_view text) { report += text; });
    Key key(u"Software", false);
    // Cleared before the first assertion that can leave the test, because the lambda refers to the
    // local report.
    SetDebugOutputSink({});
    ASSERT_EQ(key.result, ERROR_SUCCESS);
    ExpectStored(key.key, {u"x", REG_DWORD, {10, 0, 0, 0}});
    // No message and no .damaged copy: the mark and the CR LF line ends count as ordinary input.
    EXPECT_EQ(report, "");
    EXPECT_FALSE(std::filesystem::exists(Root() / "registry.txt.damaged"));
}

TEST_F(RegistryTest, CreateReportsWhetherTheKeyIsNew) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_CURRENT_USER, u"Software\\Pelimarc\\Nerika", 0, nullptr, 0, 0, nullptr, &key, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    // Other case and a trailing backslash still name the same key, so it is opened and not created
    // again.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"software\\pelimarc\\nerika\\", 0, nullptr, 0, 0, nullptr, &key,
                             &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
}
