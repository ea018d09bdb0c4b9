#include "tools/nerika-mkdict/DicKeys.h"

#include <algorithm>

namespace {

constexpr unsigned kCommonWeight = 128;
constexpr unsigned kPlaceWeight = 16;
constexpr std::size_t kLastPlace = 7;
constexpr std::size_t kMaxCloseness = 15;
// A word in a note in parentheses ranks as in the longest gloss.
constexpr std::size_t kNoteWordCount = kMaxCloseness;

std::uint8_t Priority(bool common, std::size_t number, std::size_t length) {
    const std::size_t place = kLastPlace - std::min(number, kLastPlace);
    const std::size_t closeness = kMaxCloseness - std::min(length == 0 ? 0 : length - 1, kMaxCloseness - 1);
    return static_cast<std::uint8_t>((common ? kCommonWeight : 0) + kPlaceWeight * place + closeness);
}

// Length of the EUC-JP character whose first byte is lead (the source is checked EUC-JP).
std::size_t CharLength(unsigned char lead) {
    if (lead == 0x8F) {
        return 3;
    }
    return lead >= 0x80 ? 2 : 1;
}

std::size_t CountChars(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += CharLength(static_cast<unsigned char>(text[i]))) {
        ++count;
    }
    return count;
}

bool IsWordByte(unsigned char byte) {
    return byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// Marks the bytes of gloss that lie in tags: "(" ... ")" with no space or "(" between.
std::vector<bool> TagBytes(std::string_view gloss) {
    std::vector<bool> inTag(gloss.size(), false);
    for (std::size_t open = gloss.find('('); open != std::string_view::npos; open = gloss.find('(', open + 1)) {
        const std::size_t close = gloss.find_first_of("() ", open + 1);
        if (close != std::string_view::npos && gloss[close] == ')') {
            std::fill(inTag.begin() + static_cast<long>(open), inTag.begin() + static_cast<long>(close) + 1, true);
        }
    }
    return inTag;
}

// The word starts of a gloss outside tags, and how many of them lie outside any parentheses
// (an explanation in parentheses does not make the gloss longer).
struct GlossWord {
    std::size_t start;
    bool inParentheses;
};

struct GlossWords {
    std::vector<GlossWord> words;
    std::size_t plainCount = 0;
};

GlossWords FindWords(std::string_view gloss) {
    const std::vector<bool> inTag = TagBytes(gloss);
    GlossWords words;
    int depth = 0;
    for (std::size_t i = 0; i < gloss.size(); ++i) {
        if (gloss[i] == '(') {
            ++depth;
        } else if (gloss[i] == ')' && depth > 0) {
            --depth;
        }
        const bool word = IsWordByte(static_cast<unsigned char>(gloss[i]));
        const bool afterWord = i > 0 && IsWordByte(static_cast<unsigned char>(gloss[i - 1]));
        if (word && !afterWord && !inTag[i]) {
            words.words.push_back(GlossWord{i, depth > 0});
            words.plainCount += depth == 0 ? 1 : 0;
        }
    }
    return words;
}

void AddKey(const EdictLine& line, std::size_t at, std::uint8_t priority, bool start, std::vector<DicKey>& keys) {
    const std::size_t offset = at - line.line.begin;
    if (offset <= kMaxKeyOffsetInLine) {
        keys.push_back(DicKey{static_cast<std::uint32_t>(offset), priority, start});
    }
}

// A key at every character of a headword or reading, flagged at its first.
void AddCharacterKeys(std::string_view text, const EdictLine& line, const TextRange& range, std::vector<DicKey>& keys) {
    const std::string_view word = text.substr(range.begin, range.Length());
    const std::size_t total = CountChars(word);
    std::size_t number = 0;
    for (std::size_t i = 0; i < word.size(); i += CharLength(static_cast<unsigned char>(word[i])), ++number) {
        AddKey(line, range.begin + i, JapaneseKeyPriority(line.common, number, total - number), number == 0, keys);
    }
}

}  // namespace

std::uint8_t GlossKeyPriority(bool common, std::size_t glossNumber, std::size_t wordsInGloss) {
    return Priority(common, glossNumber, wordsInGloss);
}

std::uint8_t JapaneseKeyPriority(bool common, std::size_t charNumber, std::size_t charsToEnd) {
    return Priority(common, charNumber, charsToEnd);
}

void CollectKeys(std::string_view text, const EdictLine& line, std::vector<DicKey>& keys) {
    AddCharacterKeys(text, line, line.headword, keys);
    if (!line.reading.Empty()) {
        AddCharacterKeys(text, line, line.reading, keys);
    }
    const std::vector<TextRange> glosses = SplitGlosses(text, line);
    for (std::size_t number = 0; number < glosses.size(); ++number) {
        const TextRange& gloss = glosses[number];
        const GlossWords found = FindWords(text.substr(gloss.begin, gloss.Length()));
        const std::uint8_t plain = GlossKeyPriority(line.common, number, found.plainCount);
        const std::uint8_t noted = GlossKeyPriority(line.common, number, kNoteWordCount);
        for (const GlossWord& word : found.words) {
            AddKey(line, gloss.begin + word.start, word.inParentheses ? noted : plain, false, keys);
        }
    }
}
