/*
 * Reads an EDICT dictionary into memory as EUC-JP text and records where the fields of each entry
 * lie in it. LoadEdictFile reads the whole file and hands it to ParseEdictText, which converts
 * UTF-8 input first and then checks and splits the text line by line. All ranges are byte offsets
 * into source.text, so they hold only as long as that text is unchanged. Bytes that are not EUC-JP
 * stop the work with an error, while a line with a missing field is only noted in source.skipped.
 */
#include "tools/nerika-mkdict/EdictSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "tools/host/EncodingConversion.h"

namespace {

constexpr unsigned char kSingleShift2 = 0x8E;  // half-width katakana follows
constexpr unsigned char kSingleShift3 = 0x8F;  // a JIS X 0212 character follows
// Both bytes of a two-byte character lie in this range of 94 values.
constexpr unsigned char kFirstRowByte = 0xA1;
constexpr unsigned char kLastRowByte = 0xFE;
constexpr unsigned char kLastHalfWidthKana = 0xDF;
constexpr std::string_view kHeaderHeadword = "\xA1\xA1\xA1\xA9\xA1\xA9\xA1\xA9";  // "　？？？"
constexpr std::string_view kCommonMarker = "(P)";

std::string At(const std::string& name, std::size_t lineNumber, const std::string& what) {
    return name + ":" + std::to_string(lineNumber) + ": " + what;
}

bool IsRowByte(unsigned char byte) {
    return byte >= kFirstRowByte && byte <= kLastRowByte;
}

// Length of the EUC-JP character at text[i], or 0 when the bytes are not EUC-JP.
std::size_t EucCharLength(std::string_view text, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // Past the end of the line this gives 0, which fails every range test below, so a character
    // cut short counts as not EUC-JP.
    auto byteAt = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0; };
    // Among the control characters only the tab passes; a carriage return inside a line is
    // refused.
    if (lead == '\t' || (lead >= 0x20 && lead < 0x7F)) {
        return 1;
    }
    if (IsRowByte(lead)) {
        return IsRowByte(byteAt(i + 1)) ? 2 : 0;
    }
    if (lead == kSingleShift2) {
        return byteAt(i + 1) >= kFirstRowByte && byteAt(i + 1) <= kLastHalfWidthKana ? 2 : 0;
    }
    if (lead == kSingleShift3) {
        return IsRowByte(byteAt(i + 1)) && IsRowByte(byteAt(i + 2)) ? 3 : 0;
    }
    return 0;
}

bool IsEucText(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = EucCharLength(line, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::size_t LineNumberAt(const std::string& text, std::size_t offset) {
    // Counts the line breaks before the offset, so the first line is 1.
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

bool ConvertUtf8(std::string& text, const std::string& name, std::string& error) {
    host::EncodingConversion toEuc(host::kEucJp, host::kUtf8);
    if (!toEuc.IsOpen()) {
        error = name + ": iconv cannot convert UTF-8 to EUC-JP";
        return false;
    }
    std::string converted;
    const host::ConversionResult result = toEuc.Convert(text, converted, host::InvalidInput::Fail);
    if (!result.Ok()) {
        const bool invalid = result.stop == host::ConversionStop::Invalid;
        // The offset counts in the UTF-8 input, so text must still hold that input here; it is
        // replaced only after the conversion has succeeded.
        error = At(name, LineNumberAt(text, result.offset),
                   invalid ? "not UTF-8 text, or a character EUC-JP lacks" : "UTF-8 text ends inside a character");
        return false;
    }
    text = std::move(converted);
    return true;
}

std::size_t FindIn(std::string_view text, std::size_t from, std::size_t end, char c) {
    // Only the tail is cut off, so positions still count from the start of the whole text while
    // the search cannot run into the next line. Not finding c gives end, which callers test for or
    // use as the end of the last field.
    const std::size_t found = text.substr(0, end).find(c, from);
    return found == std::string_view::npos ? end : found;
}

// Splits one line into its fields; false with what is wrong.
bool ParseLine(std::string_view text, EdictLine& line, std::string& what) {
    const std::size_t begin = line.line.begin;
    const std::size_t end = line.line.end;
    // A line without a space becomes all headword; the search for a slash then starts at its end,
    // and the line is refused for having no glosses.
    const std::size_t space = FindIn(text, begin, end, ' ');
    if (space == begin) {
        what = "no headword";
        return false;
    }
    line.headword = {begin, space};
    std::size_t glossSearch = space;
    // A bracket counts as a reading only directly after the first space; elsewhere it is left as
    // part of the line.
    if (space + 1 < end && text[space + 1] == '[') {
        const std::size_t close = FindIn(text, space + 2, end, ']');
        if (close == end) {
            what = "reading without its closing ]";
            return false;
        }
        line.reading = {space + 2, close};
        // Starting after the reading keeps a slash inside the brackets from being taken for the
        // first gloss.
        glossSearch = close;
    }
    const std::size_t slash = FindIn(text, glossSearch, end, '/');
    // The range starts at the slash itself, because SplitGlosses takes each gloss from one byte
    // past a slash.
    line.glosses = {slash, end};
    const std::vector<TextRange> glosses = SplitGlosses(text, line);
    if (glosses.empty()) {
        what = "no glosses";
        return false;
    }
    // The glosses are walked again because SplitGlosses leaves the marker out. It has to be a
    // gloss by itself: "/book (P)/" does not make the entry common.
    for (std::size_t at = slash; at < end;) {
        const std::size_t next = FindIn(text, at + 1, end, '/');
        if (text.substr(at + 1, next - at - 1) == kCommonMarker) {
            line.common = true;
        }
        at = next;
    }
    return true;
}

}  // namespace

std::vector<TextRange> SplitGlosses(std::string_view text, const EdictLine& line) {
    std::vector<TextRange> glosses;
    const std::size_t end = line.glosses.end;
    // "/(n) book/volume//(P)/" gives two glosses: the empty one, the marker and the empty rest
    // after the last slash are dropped. Without a final slash the last gloss runs to the end of
    // the line. Each search starts past the current slash, so the loop always moves on.
    for (std::size_t at = line.glosses.begin; at < end;) {
        const std::size_t next = FindIn(text, at + 1, end, '/');
        const TextRange gloss{at + 1, next};
        const std::string_view body = text.substr(gloss.begin, gloss.Length());
        if (body.find_first_not_of(' ') != std::string_view::npos && body != kCommonMarker) {
            glosses.push_back(gloss);
        }
        at = next;
    }
    return glosses;
}

bool ParseEdictText(std::string text, bool utf8, const std::string& name, EdictSource& source, std::string& error) {
    if (utf8 && !ConvertUtf8(text, name, error)) {
        return false;
    }
    // The old contents go only after a successful conversion. An error in a later line leaves
    // source holding the lines before it.
    source = EdictSource{};
    source.text = std::move(text);
    // Taken after the move, so that the view and the ranges refer to the text the source keeps.
    const std::string_view all = source.text;
    std::size_t lineNumber = 0;
    for (std::size_t begin = 0; begin < all.size();) {
        ++lineNumber;
        std::size_t end = all.find('\n', begin);
        // Set before a carriage return is cut off, so the next line starts after the line break
        // whatever the ending. A last line without a break is read as well.
        const std::size_t next = end == std::string_view::npos ? all.size() : end + 1;
        end = end == std::string_view::npos ? all.size() : end;
        if (end > begin && all[end - 1] == '\r') {
            --end;
        }
        const std::string_view body = all.substr(begin, end - begin);
        // Checked before the line is split, since later steps trust the first byte of a character
        // for its length.
        if (!IsEucText(body)) {
            error = At(name, lineNumber,
                       utf8 ? "not EUC-JP text after conversion" : "not EUC-JP text (is it UTF-8? try --utf8)");
            return false;
        }
        // Only the first line can be the header, and it is kept apart so that it does not become
        // an entry.
        if (lineNumber == 1 && body.substr(0, kHeaderHeadword.size() + 1) == std::string(kHeaderHeadword) + " ") {
            source.header = {begin, end};
        } else if (body.find_first_not_of(" \t") != std::string_view::npos) {
            // Blank lines come to neither branch, but they are counted, so line numbers in
            // messages match the file.
            EdictLine line;
            line.line = {begin, end};
            line.lineNumber = lineNumber;
            std::string what;
            if (ParseLine(all, line, what)) {
                source.lines.push_back(line);
            } else {
                source.skipped.push_back(At(name, lineNumber, what + "; line skipped"));
            }
        }
        begin = next;
    }
    return true;
}

bool LoadEdictFile(const std::string& path, bool utf8, EdictSource& source, std::string& error) {
    // Binary mode keeps the bytes and the size measured below in step with the file.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    // A failed tellg gives a negative size, for which the buffer above is left empty. An empty
    // file reads no bytes and succeeds, giving a source without lines.
    if (size < 0 || !file.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = path + ": cannot read: " + std::strerror(errno);
        return false;
    }
    return ParseEdictText(std::move(text), utf8, path, source, error);
}
