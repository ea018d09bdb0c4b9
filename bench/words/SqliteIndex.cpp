/*
 * Loads dictionary entries into an in-memory SQLite database and counts the matches for a word.
 * Build parses each text line, converts its fields to UTF-8 and inserts them, then creates the
 * indexes and prepares one statement per language. The two Find methods need a successful Build
 * first; they bind the word and leave the stepping to Collect. Kana is folded by the same function
 * when storing and when searching, so the two sides compare equal.
 */
#include "bench/words/SqliteIndex.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/host/EncodingConversion.h"
#include "words/EntryLine.h"
#include "words/WordDicReader.h"
#include "words/format/WordDicFormat.h"

namespace {

// The same limit is written as LIMIT 300 in both queries, so a change here has to be made there
// too.
constexpr int kLimit = 300;

// gloss_words keeps only the full-text index and takes its text from entries, matching its rowid
// to entries.id. Inserting into entries does not update it.
const char kSchema[] =
    "CREATE TABLE entries(id INTEGER PRIMARY KEY, dic INTEGER, line_start INTEGER, headword TEXT, reading TEXT,"
    " glosses TEXT);"
    "CREATE VIRTUAL TABLE gloss_words USING fts5(glosses, content='entries', content_rowid='id');";
// Run after the rows are in: the B-trees are then built in one go, and 'rebuild' reads the glosses
// from entries. Without the rebuild an English search would find nothing.
const char kIndexes[] =
    "CREATE INDEX by_headword ON entries(headword);"
    "CREATE INDEX by_reading ON entries(reading);"
    "INSERT INTO gloss_words(gloss_words) VALUES('rebuild');";

class EucToUtf8 {
public:
    // An unconvertible byte is dropped.
    std::string operator()(const std::string& euc) { return m_converter.Convert(euc, host::InvalidInput::Skip); }

private:
    host::EncodingConversion m_converter{host::kUtf8, host::kEucJp};
};

}  // namespace

std::string FoldKanaUtf8(const std::string& text) {
    // Hiragana U+3041-U+3096 (E3 81 81 - E3 82 96) are katakana U+30A1-U+30F6.
    std::string folded = text;
    // Only characters led by E3 can be kana here. Other bytes are passed one at a time, and the
    // bound keeps a cut-off character at the end from being read past.
    for (std::size_t i = 0; i + 2 < folded.size(); ++i) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(folded[k]); };
        if (byte(i) != 0xE3) {
            continue;
        }
        // For あ, E3 81 82, this gives 0x3000 | 0x40 | 0x02 = 0x3042. Adding 0x60 gives 0x30A2,
        // written back as E3 82 A2. The lead byte and the length stay the same, so folding in
        // place works.
        const unsigned code = 0x3000 | (byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F);
        if (code >= 0x3041 && code <= 0x3096) {
            const unsigned katakana = code + 0x60;
            folded[i + 1] = static_cast<char>(0x80 | ((katakana >> 6) & 0x3F));
            folded[i + 2] = static_cast<char>(0x80 | (katakana & 0x3F));
        }
        i += 2;
    }
    return folded;
}

SqliteIndex::~SqliteIndex() {
    // Statements go before the connection, because sqlite3_close refuses to close while any are
    // open. All three calls accept null, so an index that was never built, or only partly, is
    // destroyed the same way.
    sqlite3_finalize(m_english);
    sqlite3_finalize(m_japanese);
    sqlite3_close(m_db);
}

bool SqliteIndex::Build(const std::vector<std::filesystem::path>& textFiles, std::string& error) {
    if (sqlite3_open(":memory:", &m_db) != SQLITE_OK ||
        sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the message is read from
        // it. The handle stays in m_db for the destructor to close.
        error = m_db != nullptr ? sqlite3_errmsg(m_db) : "cannot open SQLite";
        return false;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(m_db, "INSERT INTO entries(dic, line_start, headword, reading, glosses) VALUES(?,?,?,?,?)", -1,
                       &insert, nullptr);
    // One transaction spans all the inserts; otherwise each row would be committed on its own.
    sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    EucToUtf8 toUtf8;
    for (std::size_t dic = 0; dic < textFiles.size(); ++dic) {
        std::ifstream file(textFiles[dic], std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(file), {});
        for (std::size_t start = wordfile::kTextStart; start < text.size();) {
            std::size_t end = text.find('\n', start);
            // A last line without a newline runs to the end of the text; start then becomes size +
            // 1 and the loop ends.
            end = end == std::string::npos ? text.size() : end;
            const std::string line = text.substr(start, end - start);
            char headword[kEntryLineSize];
            char reading[kEntryLineSize];
            char glosses[kEntryLineSize];
            ParseEntryLine(line.c_str(), static_cast<int>(line.size() + 1), headword, sizeof headword, reading,
                           sizeof reading, glosses, sizeof glosses, EF_HEADWORD | EF_READING | EF_MEANINGS);
            // The reading arrives in brackets, or empty. "[みず]" is 6 bytes in EUC-JP, so the copy
            // starts at 1 and takes 4.
            const std::string bareReading = reading[0] == '[' ? std::string(reading + 1, std::strlen(reading) - 2) : "";
            if (glosses[0] == '/') {  // an entry line, not the header or the empty first line
                const std::string values[] = {FoldKanaUtf8(toUtf8(headword)), FoldKanaUtf8(toUtf8(bareReading)),
                                              toUtf8(glosses)};
                sqlite3_bind_int(insert, 1, static_cast<int>(dic));
                // The offset counts bytes of the EUC-JP file, not of the converted text.
                sqlite3_bind_int64(insert, 2, static_cast<sqlite3_int64>(start));
                for (int i = 0; i < 3; ++i) {
                    // SQLITE_TRANSIENT makes SQLite take its own copy: sqlite3_reset keeps the
                    // bindings, while values ends with this block.
                    sqlite3_bind_text(insert, 3 + i, values[i].c_str(), -1, SQLITE_TRANSIENT);
                }
                sqlite3_step(insert);
                sqlite3_reset(insert);
                ++m_entries;
            }
            start = end + 1;
        }
    }
    sqlite3_finalize(insert);
    // The chain stops at the first failure, so sqlite3_errmsg describes the step that failed.
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(m_db, kIndexes, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db,
                           "SELECT e.dic, e.line_start FROM gloss_words g JOIN entries e ON e.id = g.rowid"
                           " WHERE gloss_words MATCH ?1 LIMIT 300",
                           -1, &m_english, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, "SELECT dic, line_start FROM entries WHERE headword = ?1 OR reading = ?1 LIMIT 300",
                           -1, &m_japanese, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(m_db);
        return false;
    }
    return true;
}

// Reads both columns of each row so that fetching them is part of the measured work. Neither is
// negative, so every row counts. The reset at the end is needed even when all rows were read,
// since a statement cannot be bound again until it is reset.
int SqliteIndex::Collect(sqlite3_stmt* statement) {
    int count = 0;
    while (count < kLimit && sqlite3_step(statement) == SQLITE_ROW) {
        // What a search hands on: the dictionary and the line start.
        count += sqlite3_column_int(statement, 0) >= 0 && sqlite3_column_int64(statement, 1) >= 0 ? 1 : 0;
    }
    sqlite3_reset(statement);
    return count;
}

int SqliteIndex::FindEnglish(const std::string& word) {
    // The quotes make FTS5 take the word as a string, not as query syntax such as OR or a hyphen.
    // It matches whole tokens: "water" does not find "waterworks".
    const std::string phrase = "\"" + word + "\"";
    sqlite3_bind_text(m_english, 1, phrase.c_str(), -1, SQLITE_TRANSIENT);
    return Collect(m_english);
}

int SqliteIndex::FindJapanese(const std::string& word) {
    // Stored keys are in katakana, so みず has to become ミズ to match. The query uses ?1 twice, and
    // one bind serves both headword and reading.
    const std::string folded = FoldKanaUtf8(word);
    sqlite3_bind_text(m_japanese, 1, folded.c_str(), -1, SQLITE_TRANSIENT);
    return Collect(m_japanese);
}
