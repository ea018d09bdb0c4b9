/*
 * Composes the text of one kanji straight into the caller's buffer. ComposeKanjiReport opens the
 * data file, reads the record with its strings, then passes each group through AppendGroup to
 * ReportText, which tracks the length and cuts what does not fit. Readings are decoded from their
 * compact form into kana and, if asked, rewritten as romaji; meanings are copied as stored. The
 * buffer stays untouched until the record has been read.
 */
#include "kanji/KanjiReport.h"

#include <algorithm>
#include <cstring>

#include "core/DataFiles.h"
#include "core/SearchFolders.h"
#include "kana/CKanaIME.h"
#include "kanji/CKanjiInfo.h"
#include "kanji/format/CompactReading.h"
#include "platform/base/Debug.h"

using namespace wce;
using namespace kanjifile;

namespace {

constexpr std::size_t kTextLimit = kKanjiReportSize - 1;

// Builds the report in a caller's buffer; every append is cut at the text limit.
class ReportText {
public:
    explicit ReportText(char* buffer) : m_buffer(buffer) { m_buffer[0] = 0; }

    void Append(const char* text) {
        // The subtraction cannot wrap, since each way of adding text keeps m_length at or below
        // kTextLimit; at the limit nothing is copied.
        const std::size_t length = std::min(std::strlen(text), kTextLimit - m_length);
        std::memcpy(m_buffer + m_length, text, length);
        m_length += length;
        m_buffer[m_length] = 0;
    }

    void AppendReading(const char* reading, ReadingScript script, bool romaji) {
        if (m_length >= kTextLimit)
            return;
        const std::size_t start = m_length;
        m_length +=
            DecodeCompactReading(reinterpret_cast<const BYTE*>(reading), script, m_buffer + start, kTextLimit - start);
        m_buffer[m_length] = 0;
        if (romaji)
            ToRomaji(start);
    }

    void End() {
        Append("\r\n");
        m_buffer[kTextLimit] = 0;
    }

private:
    // Replaces the kana from start on with their romaji.
    void ToRomaji(std::size_t start) {
        // KanaToRomaji reads from m_buffer, so its result goes to a separate array and is copied
        // back over the kana. A negative result counts as length 0, which leaves the reading out.
        char romaji[kKanjiReportSize];
        const int written = CKanaIME::KanaToRomaji(0, m_buffer + start, -1, romaji, static_cast<int>(sizeof romaji));
        const std::size_t length = std::min(static_cast<std::size_t>(std::max(written, 0)), kTextLimit - start);
        std::memcpy(m_buffer + start, romaji, length);
        m_length = start + length;
        m_buffer[m_length] = 0;
    }

    char* m_buffer;
    std::size_t m_length = 0;
};

void AppendGroup(ReportText& report, const CKanjiInfo& info, const char* header, const char* first, int count,
                 ReadingScript script, bool isReading, bool romaji) {
    const char* text = first;
    for (int i = 0; i < count; ++i, text = info.NextString(text)) {
        // The header goes in front of the first string, so a group with count 0 leaves no header.
        report.Append(i == 0 ? header : "; ");
        if (isReading) {
            report.AppendReading(text, script, romaji);
        } else {
            report.Append(text);
        }
    }
}

}  // namespace

KanjiReportResult ComposeKanjiReport(DWORD kanji, bool byNumber, bool romaji, char* buffer) {
    WCHAR name[MAX_PATH];
    DataFileNameRequest request{DataFileKind::Data, name, MAX_PATH};
    GetDataFileNames(&request, 1);
    CKanjiInfo info(name, g_searchFolders);
    if (!info.Open()) {
        OutputDebugString("Fatal Error: unable to open data.bin file\n");
        return {KanjiReportStatus::DataFileMissing, 0};
    }
    // The clamp keeps a huge number positive as an int, so ReadByNumber rejects it by range.
    const bool read = byNumber ? info.ReadByNumber(static_cast<int>(std::min<DWORD>(kanji, 0x7FFFFFFF)), true)
                               : info.ReadAtPosition(kanji, true);
    if (!read) {
        OutputDebugString("No kanji info available\n");
        return {KanjiReportStatus::RecordUnreadable, 0};
    }

    ReportText report(buffer);
    // Setting bit 7 of both bytes turns JIS into EUC-JP: 0x3441 becomes 0xB4 0xC1.
    const char kanjiText[] = {static_cast<char>((info.Code() >> 8) | 0x80),
                              static_cast<char>((info.Code() & 0xFF) | 0x80), 0};
    report.Append(kanjiText);
    // The script has no effect on meanings, as isReading is false.
    AppendGroup(report, info, "\n[MEANING]\n", info.Meanings(), info.MeaningCount(), ReadingScript::Katakana, false,
                romaji);
    AppendGroup(report, info, "\n[ONYOMI]\n", info.OnReadings(), info.OnCount(), ReadingScript::Katakana, true, romaji);
    AppendGroup(report, info, "\n[KUNYOMI]\n", info.KunReadings(), info.KunCount(), ReadingScript::Hiragana, true,
                romaji);
    AppendGroup(report, info, "\n[NANORI]\n", info.Nanori(), info.NanoriCount(), ReadingScript::Hiragana, true, romaji);
    report.End();
    return {KanjiReportStatus::Done, info.Code()};
}
