#pragma once
// The same entries in an SQLite database, the way desktop dictionaries index them: a B-tree on
// headword and reading (kana folded to katakana, as the Japanese search folds it) and an FTS5
// table on the glosses.
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SqliteIndex {
public:
    SqliteIndex() = default;
    ~SqliteIndex();
    SqliteIndex(const SqliteIndex&) = delete;
    SqliteIndex& operator=(const SqliteIndex&) = delete;

    // Loads every entry line of the dictionary texts (EUC-JP, tagged) into an in-memory database.
    bool Build(const std::vector<std::filesystem::path>& textFiles, std::string& error);
    std::size_t EntryCount() const { return m_entries; }

    // Line starts of up to 300 entries with the English word in a gloss.
    int FindEnglish(const std::string& word);
    // Up to 300 entries whose headword or reading is the kana word (UTF-8).
    int FindJapanese(const std::string& word);

private:
    int Collect(sqlite3_stmt* statement);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_english = nullptr;
    sqlite3_stmt* m_japanese = nullptr;
    std::size_t m_entries = 0;
};

// Hiragana folded to katakana in UTF-8 text.
std::string FoldKanaUtf8(const std::string& text);
