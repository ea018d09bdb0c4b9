/*
 * Turns a RegistryTree into the text of the registry file and back. Writing walks both roots depth
 * first: a key line, the key's value lines, then its subkeys, so that a value line belongs to the
 * last key line before it. Reading cuts the text into lines, lets a LineScanner take tokens from
 * the left of each, and fills the tree through FindOrAddSubkey and SetValue; a line that fails
 * goes on the damage list and reading continues. The two halves must change together, since the
 * reader has to turn what ValueLine and WriteKey emit back into the same names, types and bytes.
 */
#include "platform/registry/RegistryFile.h"

#include <cstdio>

#include "platform/base/WideString.h"
#include "platform/registry/Registry.h"

namespace wce {
namespace {

// Gives 0 to 15, or -1 for any other character. ParseNumber uses it for decimal too and refuses
// digits at or above its base.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// ---- writing ----

void AppendUnitEscape(std::string& out, char16_t unit) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
    out += escape;
}

// The result includes the surrounding quotes; WriteKey strips them again to join names into a
// path.
std::string Quote(std::u16string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // A high surrogate followed by a low one is a single character, so both units are
        // converted together: D83D DE00 comes out as one four-byte UTF-8 sequence. The bound on i
        // + 1 covers a high surrogate at the very end.
        bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair) {
            out += ToUtf8(text.substr(i, 2));
            ++i;
        } else if (c == u'\\') {
            out += "\\\\";
        } else if (c == u'"') {
            out += "\\\"";
        } else if (c == u'\n') {
            out += "\\n";
        } else if (c == u'\r') {
            out += "\\r";
        } else if (c == u'\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) {
            // A lone surrogate has no valid UTF-8 form; writing it by number lets it survive the
            // round trip.
            AppendUnitEscape(out, c);
        } else {
            out += ToUtf8(text.substr(i, 1));
        }
    }
    return out + "\"";
}

std::string Hex(const std::vector<BYTE>& data) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (BYTE byte : data) {
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

// Tells whether data can be written as text without loss: whole 16-bit units ending in a zero
// unit. The reader adds a terminator to every text, so data without one, or of 3 bytes, has to go
// out as raw bytes instead.
bool IsTerminatedString(const RegistryValue& value) {
    std::size_t size = value.data.size();
    return value.type == REG_SZ && size >= 2 && size % 2 == 0 && value.data[size - 1] == 0 && value.data[size - 2] == 0;
}

// Picks the most readable form that still restores the exact type and bytes. A REG_DWORD holding
// only the bytes 05 00 fails the size test and becomes: type 4 0500.
std::string ValueLine(const RegistryValue& value) {
    std::string line(kValueWord);
    line += ' ';
    line += Quote(value.name);
    line += ' ';
    if (IsTerminatedString(value)) {
        std::u16string text;
        for (std::size_t i = 0; i + 2 < value.data.size(); i += 2) {
            text += static_cast<char16_t>(value.data[i] | (value.data[i + 1] << 8));
        }
        line += kStringKind;
        line += ' ';
        line += Quote(text);
        return line;
    }
    if (value.type == REG_DWORD && value.data.size() == 4) {
        // Low byte first: 05 00 00 00 gives 0x00000005. The casts before shifting keep a top byte
        // of 0x80 or more out of the sign bit of an int.
        DWORD number = static_cast<DWORD>(value.data[0]) | (static_cast<DWORD>(value.data[1]) << 8) |
                       (static_cast<DWORD>(value.data[2]) << 16) | (static_cast<DWORD>(value.data[3]) << 24);
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(number));
        line += kNumberKind;
        line += ' ';
        line += text;
        return line;
    }
    if (value.type == REG_BINARY) {
        line += kBinaryKind;
    } else {
        line += kOtherKind;
        line += ' ';
        line += std::to_string(value.type);
    }
    // Empty data adds neither a space nor a hex word, and ReadValueLine takes the missing word as
    // no bytes.
    if (!value.data.empty()) {
        line += ' ';
        line += Hex(value.data);
    }
    return line;
}

// path arrives already escaped and without quotes, so it is written as it stands and must not go
// through Quote again.
void WriteKey(const RegistryKey& key, const std::string& path, bool isRoot, std::string& out) {
    // A root without values needs no line: both roots exist in every tree, and key lines name
    // their full path.
    if (!isRoot || !key.Values().empty()) {
        out += std::string(kKeyWord) + " \"" + path + "\"\n";
        for (const RegistryValue& value : key.Values()) {
            out += ValueLine(value) + "\n";
        }
    }
    for (const auto& subkey : key.Subkeys()) {
        std::string name = Quote(subkey->Name());
        // The literal is two backslashes, the escaped form of the single one that separates names.
        // Software under the current user is written as HKEY_CURRENT_USER\\Software.
        WriteKey(*subkey, path + "\\\\" + name.substr(1, name.size() - 2), false, out);
    }
}

// ---- reading ----

// Reads the tokens of one line.
class LineScanner {
public:
    // Only a view is kept, so the line's text must outlive the scanner and the words taken from
    // it.
    explicit LineScanner(std::string_view line) : m_rest(line) {}

    bool AtEnd() {
        SkipSpaces();
        return m_rest.empty();
    }

    // A run of letters, digits and "x".
    bool Word(std::string_view& word) {
        // Ends at a blank or a quote and takes any other character, so callers check the content
        // themselves. On false, word keeps its old value.
        SkipSpaces();
        std::size_t length = 0;
        while (length < m_rest.size() && m_rest[length] != ' ' && m_rest[length] != '\t' && m_rest[length] != '"') {
            ++length;
        }
        if (length == 0) {
            return false;
        }
        word = m_rest.substr(0, length);
        m_rest.remove_prefix(length);
        return true;
    }

    // Decodes one quoted token. Plain bytes gather in a run and are converted together, because a
    // character can span several UTF-8 bytes. On false the scanner may have moved and text may be
    // partly filled, so callers give up on the line.
    bool Quoted(std::u16string& text) {
        SkipSpaces();
        if (m_rest.empty() || m_rest[0] != '"') {
            return false;
        }
        m_rest.remove_prefix(1);
        text.clear();
        std::string plain;  // UTF-8 run between escapes
        while (!m_rest.empty() && m_rest[0] != '"') {
            if (m_rest[0] != '\\') {
                plain += m_rest[0];
                m_rest.remove_prefix(1);
                continue;
            }
            // The run before the escape goes out first to keep the order: a\tb adds a, the tab,
            // then b. A backslash at the end of the line has nothing to escape and fails the size
            // test.
            if (!Flush(plain, text) || m_rest.size() < 2) {
                return false;
            }
            char escape = m_rest[1];
            m_rest.remove_prefix(2);
            switch (escape) {
                case '\\':
                    text += u'\\';
                    break;
                case '"':
                    text += u'"';
                    break;
                case 'n':
                    text += u'\n';
                    break;
                case 'r':
                    text += u'\r';
                    break;
                case 't':
                    text += u'\t';
                    break;
                case 'u': {
                    if (m_rest.size() < 4) {
                        return false;
                    }
                    int unit = 0;
                    for (int k = 0; k < 4; ++k) {
                        int digit = HexDigit(m_rest[static_cast<std::size_t>(k)]);
                        if (digit < 0) {
                            return false;
                        }
                        unit = unit * 16 + digit;
                    }
                    m_rest.remove_prefix(4);
                    text += static_cast<char16_t>(unit);
                    break;
                }
                default:
                    return false;
            }
        }
        // At the closing quote, the bytes gathered since the last escape still have to be
        // converted.
        if (m_rest.empty() || !Flush(plain, text)) {
            return false;  // no closing quote: the line was cut
        }
        m_rest.remove_prefix(1);
        return true;
    }

private:
    void SkipSpaces() {
        while (!m_rest.empty() && (m_rest[0] == ' ' || m_rest[0] == '\t')) {
            m_rest.remove_prefix(1);
        }
    }

    static bool Flush(std::string& plain, std::u16string& text) {
        bool valid = true;
        text += FromUtf8(plain, &valid);
        plain.clear();
        return valid;
    }

    std::string_view m_rest;
};

// An odd digit count would leave half a byte and is refused. On false, data may hold the bytes
// read so far.
bool ParseHex(std::string_view digits, std::vector<BYTE>& data) {
    if (digits.size() % 2 != 0) {
        return false;
    }
    data.clear();
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int high = HexDigit(digits[i]);
        int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        data.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return true;
}

// Takes digits only, no sign or prefix. Checking the limit after each digit also prevents
// overflow: with the 32-bit limits passed here, number never exceeds 0xFFFFFFFF * 16 + 15 before
// the test.
bool ParseNumber(std::string_view text, int base, std::uint64_t limit, std::uint64_t& number) {
    if (text.empty()) {
        return false;
    }
    number = 0;
    for (char c : text) {
        int digit = HexDigit(c);
        if (digit < 0 || digit >= base) {
            return false;
        }
        number = number * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (number > limit) {
            return false;
        }
    }
    return true;
}

// The key a key line names, made with its parents; nullptr when the line cannot be read.
RegistryKey* ReadKeyLine(LineScanner& scanner, RegistryTree& tree, const char*& reason) {
    std::u16string path;
    if (!scanner.Quoted(path) || !scanner.AtEnd()) {
        reason = "unreadable key line";
        return nullptr;
    }
    std::vector<std::u16string> names;
    std::size_t start = 0;
    // i runs one past the end so that the last name is pushed too. Even an empty path gives one
    // (empty) name, which keeps names[0] valid.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == u'\\') {
            names.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    RegistryKey* key = nullptr;
    // Root names must match exactly, unlike the subkeys below them, which are found without regard
    // to case.
    if (names[0] == kCurrentUserName) {
        key = &tree.currentUser;
    } else if (names[0] == kLocalMachineName) {
        key = &tree.localMachine;
    } else {
        reason = "key under an unknown root";
        return nullptr;
    }
    // Checked in a pass of its own, before any key is made: a path of A, an empty name and B adds
    // nothing, rather than leaving A behind.
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i].empty()) {
            reason = "key path with an empty name";
            return nullptr;
        }
    }
    for (std::size_t i = 1; i < names.size(); ++i) {
        key = &key->FindOrAddSubkey(names[i]);
    }
    return key;
}

// Gathers type and data in locals and touches the key only when the whole line has been accepted.
// reason is set before the outcome is known and counts only when false is returned.
bool ReadValueLine(LineScanner& scanner, RegistryKey& key, const char*& reason) {
    std::u16string name;
    std::string_view kind;
    reason = "unreadable value line";
    if (!scanner.Quoted(name) || !scanner.Word(kind)) {
        return false;
    }
    DWORD type = 0;
    std::vector<BYTE> data;
    std::string_view word;
    if (kind == kStringKind) {
        std::u16string text;
        if (!scanner.Quoted(text)) {
            return false;
        }
        type = REG_SZ;
        // Each unit is stored low byte first, then the terminator: AB becomes 41 00 42 00 00 00.
        for (char16_t c : text) {
            data.push_back(static_cast<BYTE>(c & 0xFF));
            data.push_back(static_cast<BYTE>(c >> 8));
        }
        data.push_back(0);
        data.push_back(0);
    } else if (kind == kNumberKind) {
        std::uint64_t number = 0;
        // The length of 3 demands at least one digit after 0x. Short numbers are accepted, so 0x5
        // reads as 5.
        if (!scanner.Word(word) || word.size() < 3 || word.substr(0, 2) != "0x" ||
            !ParseNumber(word.substr(2), 16, 0xFFFFFFFFu, number)) {
            return false;
        }
        type = REG_DWORD;
        for (int shift = 0; shift < 32; shift += 8) {
            data.push_back(static_cast<BYTE>(number >> shift));
        }
    } else if (kind == kBinaryKind || kind == kOtherKind) {
        type = REG_BINARY;
        if (kind == kOtherKind) {
            std::uint64_t number = 0;
            if (!scanner.Word(word) || !ParseNumber(word, 10, 0xFFFFFFFFu, number)) {
                return false;
            }
            type = static_cast<DWORD>(number);
        }
        if (scanner.Word(word) && !ParseHex(word, data)) {
            return false;
        }
    } else {
        reason = "value of an unknown kind";
        return false;
    }
    // Anything left over fails the line, before the value is stored.
    if (!scanner.AtEnd()) {
        return false;
    }
    // If the key already has a value of this name, the later line replaces its type and data.
    key.SetValue(name, type, std::move(data));
    return true;
}

}  // namespace

std::vector<RegistryDamage> ReadRegistryText(std::string_view text, RegistryTree& tree) {
    std::vector<RegistryDamage> damage;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // left by some editors
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // The key that value lines go to. While it is null, currentUnreadable tells the report whether
    // a key line failed or none has come yet.
    RegistryKey* current = nullptr;
    bool currentUnreadable = false;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so that reported numbers match the
        // file.
        ++lineNumber;
        std::size_t end = text.find('\n');
        // Without a further newline, end is npos and substr takes the rest, so an unfinished last
        // line is read as well.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        LineScanner scanner(line);
        std::string_view word;
        const char* reason = "unreadable line";
        // Blank lines are gone by now, so this fails only for a line that starts with a quote.
        if (!scanner.Word(word)) {
            damage.push_back({lineNumber, reason});
        } else if (word == kKeyWord) {
            // A failed key line sets current to null, which keeps the values after it from landing
            // in the previous key.
            current = ReadKeyLine(scanner, tree, reason);
            currentUnreadable = current == nullptr;
            if (current == nullptr) {
                damage.push_back({lineNumber, reason});
            }
        } else if (word == kValueWord) {
            if (current == nullptr) {
                damage.push_back(
                    {lineNumber, currentUnreadable ? "value of an unreadable key" : "value before any key"});
            } else if (!ReadValueLine(scanner, *current, reason)) {
                damage.push_back({lineNumber, reason});
            }
        } else {
            damage.push_back({lineNumber, reason});
        }
    }
    return damage;
}

// A tree without keys or values gives just the header, which the reader skips as a comment.
std::string WriteRegistryText(const RegistryTree& tree) {
    std::string out = std::string(kRegistryHeader) + "\n";
    for (const RegistryKey* root : {&tree.currentUser, &tree.localMachine}) {
        std::string name = Quote(root->Name());
        WriteKey(*root, name.substr(1, name.size() - 2), true, out);
    }
    return out;
}

}  // namespace wce
