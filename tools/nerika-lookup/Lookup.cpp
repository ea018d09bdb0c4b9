/*
 * Turns the user's words into a search term, runs the word search over the enabled dictionaries
 * and writes the entry line of each result as UTF-8. RunLookup drives it: resources are loaded
 * first because its messages come from them, then the settings and the dictionary list, which the
 * search and the printing both use. MakeLookupTerm picks one of three conversions for the term.
 * ResultPrinter then maps each result to its dictionary's text file and reads the line at the
 * result's offset.
 */
#include "tools/nerika-lookup/Lookup.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/Settings.h"
#include "kana/CKanaIME.h"
#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "resources/StringIds.h"
#include "tools/host/EncodingConversion.h"
#include "words/DicList.h"
#include "words/SearchFlags.h"
#include "words/SearchRun.h"
#include "words/WordDicFile.h"
#include "words/WordDicReader.h"

using namespace wce;

namespace {

// Entry lines are read whole: first into a row's buffer, which holds most of them, and again
// into one longer than any EDICT line when that was too short.
constexpr int kLineBufferSize = 4096;
// Both kana take two bytes, which lets FinishKanaTerm use the size of this one for either.
constexpr unsigned char kHiraganaN[] = {0xA4, 0xF3};
constexpr unsigned char kKatakanaN[] = {0xA5, 0xF3};

bool IsAsciiByte(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// EUC-JP to UTF-8 where ASCII, most of an entry line, is copied as it is; "?" for each byte
// that does not convert.
void AppendAsUtf8(host::EncodingConversion& converter, std::string_view text, std::string& output) {
    // Each round takes one ASCII run and then one run of other bytes; one of them may be empty but
    // not both, so text shrinks until it is used up. All bytes of a multi-byte EUC-JP character
    // are 0x80 or more, so a run boundary does not cut one.
    while (!text.empty()) {
        std::size_t run = 0;
        while (run < text.size() && IsAsciiByte(text[run])) {
            ++run;
        }
        output.append(text.substr(0, run));
        text.remove_prefix(run);
        run = 0;
        while (run < text.size() && !IsAsciiByte(text[run])) {
            ++run;
        }
        if (run > 0) {
            converter.Convert(text.substr(0, run), output, host::InvalidInput::Replace);
            text.remove_prefix(run);
        }
    }
}

std::string JoinTerms(const std::vector<std::string>& terms) {
    std::string joined;
    for (const std::string& term : terms) {
        // The test is on what is joined so far, so empty terms at the front add no space: "" and
        // "a" give "a".
        if (!joined.empty()) {
            joined.push_back(' ');
        }
        joined += term;
    }
    return joined;
}

bool IsAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

void CopyTerm(std::string_view text, char (&term)[kLookupTermSize]) {
    // The limit is 99 bytes, counted in bytes and not characters, which leaves room for the
    // terminator.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(kLookupTermSize - 1));
    std::memcpy(term, text.data(), length);
    term[length] = 0;
}

std::string LoadText(UINT id) {
    WCHAR text[256];
    // A text that cannot be loaded gives an empty string, and the caller then has no message to
    // print.
    return LoadString(GetModuleHandle(nullptr), id, text, 256) > 0 ? ToUtf8(text) : std::string();
}

// The text files of the results, opened once each.
class ResultPrinter {
public:
    explicit ResultPrinter(std::string& output) : m_output(output), m_toUtf8(host::kUtf8, host::kEucJp) {}

    void Print(const WordResult& result) {
        const int position = DicIdPosition(result.dicId);
        // A result whose dictionary lies beyond the current list has no text file to read, so it
        // is passed over.
        if (position >= g_dicList.Count()) {
            return;
        }
        if (m_files.size() <= static_cast<std::size_t>(position)) {
            m_files.resize(static_cast<std::size_t>(position) + 1);
        }
        WordDicFile& file = m_files[static_cast<std::size_t>(position)];
        // A slot is empty until its dictionary first has a result. An open that yields nothing
        // leaves it empty, so the next result from that dictionary tries again.
        if (!file) {
            file = OpenWordDicFile(g_dicList.At(position).textPath);
        }
        char line[kLineBufferSize];
        int read = file ? ReadLine(file.get(), result.lineStart, line, kRowLineSize) : 0;
        // A length of kRowLineSize - 1 means the short read filled its room and the line may go
        // on. A line that ends exactly there is read twice with the same outcome.
        if (read == kRowLineSize - 1) {
            read = ReadLine(file.get(), result.lineStart, line, kLineBufferSize);
        }
        if (read == 0) {
            return;  // nothing is shown for an entry that cannot be read
        }
        // Without a converter the line goes out in its own EUC-JP bytes.
        if (m_toUtf8.IsOpen()) {
            AppendAsUtf8(m_toUtf8, line, m_output);
        } else {
            m_output += line;
        }
        m_output.push_back('\n');
    }

private:
    std::string& m_output;
    host::EncodingConversion m_toUtf8;
    std::vector<WordDicFile> m_files;
};

}  // namespace

void FinishKanaTerm(char* term, int size) {
    const std::size_t length = std::strlen(term);
    // The second byte of an EUC-JP kana is 0xA1 or more, so a final "n" here is a letter the
    // conversion left over and not part of a character.
    if (length == 0 || (term[length - 1] != 'n' && term[length - 1] != 'N')) {
        return;
    }
    const unsigned char* kana = term[length - 1] == 'n' ? kHiraganaN : kKatakanaN;
    // The kana replaces one byte with two, so the terminator moves to index length + 1, which must
    // be below size. With size 100 a term of 98 bytes still gets its kana; one of 99 loses the
    // letter instead.
    if (static_cast<int>(length - 1 + sizeof kHiraganaN) < size) {
        std::memcpy(term + length - 1, kana, sizeof kHiraganaN);
        term[length + 1] = 0;
    } else {
        term[length - 1] = 0;
    }
}

bool MakeLookupTerm(const LookupOptions& options, char (&term)[kLookupTermSize]) {
    term[0] = 0;
    const std::string joined = JoinTerms(options.terms);
    // One character outside ASCII is enough to take this branch for the whole term, so romaji
    // mixed with kana stays as Latin letters. If the converter does not open, term stays empty and
    // the function returns false.
    if (options.japanese && !IsAscii(joined)) {
        // Kana typed as such: taken as it is, in EUC-JP.
        host::EncodingConversion toEuc(host::kEucJp, host::kUtf8);
        if (toEuc.IsOpen()) {
            CopyTerm(toEuc.Convert(joined, host::InvalidInput::Replace), term);
        }
    } else if (options.japanese) {
        CKanaIME::RomajiToKana(FromUtf8(joined).c_str(), term, kLookupTermSize);
        FinishKanaTerm(term, kLookupTermSize);
    } else {
        // The English flow passes the term through the default code page.
        if (WideCharToMultiByte(CP_ACP, 0, FromUtf8(joined).c_str(), -1, term, kLookupTermSize, nullptr, nullptr) ==
            0) {
            CopyTerm(joined, term);
        }
        term[kLookupTermSize - 1] = 0;
    }
    return term[0] != 0;
}

int RunLookup(const LookupOptions& options, std::string& output, std::string& message) {
    LoadNerikaResources();
    LoadSettings();
    if (!LoadDicList()) {
        message = LoadText(IDS_DICTIONARIES_FAILED);
        return kLookupError;
    }
    char term[kLookupTermSize];
    if (!MakeLookupTerm(options, term)) {
        message = LoadText(IDS_NO_SEARCH_TERM);
        return kLookupError;
    }
    // Exact adds SF_START_ONLY in the Japanese search but not in the English one.
    const BYTE flags = options.japanese ? (options.exact ? SF_FOLD_KANA | SF_EXACT | SF_START_ONLY : SF_FOLD_KANA)
                                        : (options.exact ? SF_FOLD_CASE | SF_EXACT : SF_FOLD_CASE);
    const BYTE kind = options.japanese ? kJapaneseSearchKind : kEnglishSearchKind;
    auto outcome = std::make_unique<SearchRunResults>();
    RunSearch(term, kind, flags, SearchRunDics::Enabled, *outcome);
    // allSucceeded matters only when nothing was found: it tells a true "no matches" from a search
    // that partly failed. With at least one result the status is kLookupFound either way.
    if (outcome->count == 0) {
        message = LoadText(outcome->allSucceeded ? IDS_NO_MATCHES : IDS_NO_MATCHES_ERROR);
        return outcome->allSucceeded ? kLookupNothing : kLookupError;
    }
    ResultPrinter printer(output);
    for (int i = 0; i < outcome->count; ++i) {
        printer.Print(outcome->results[i]);
    }
    return kLookupFound;
}
