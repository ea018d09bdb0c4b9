/*
 * Checks the two HBF fonts and reports what is wrong. For each font it finds the file, opens it
 * through the HBF reader while gathering the reader's messages, then works out from the code
 * ranges how long the named bitmap files must be and compares that with their real sizes. A font
 * that is not found or does not open ends only its own check, so the other one is still looked at.
 */
#include "tools/nerika-install/FontFilesCheck.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/DataFiles.h"
#include "platform/Windows.h"
#include "render/HBFFontFile.h"
#include "render/HBFMessage.h"
#include "tools/nerika-install/CheckReport.h"

using namespace wce;

namespace {

struct FontCloser {
    void operator()(HBFFontFile* font) const { CloseHBFFontFile(font); }
};
using OpenFont = std::unique_ptr<HBFFontFile, FontCloser>;

// Collects the reader's messages while it lives, then restores the default sink.
class CollectedMessages {
public:
    // The sink captures this, so the object must stay where it is while it lives; that is why
    // copying is ruled out.
    CollectedMessages() {
        SetHBFMessageSink(
            [this](const WCHAR* text, const WCHAR*) { m_text += (m_text.empty() ? "" : "; ") + ToUtf8(text); });
    }
    ~CollectedMessages() { SetHBFMessageSink({}); }
    CollectedMessages(const CollectedMessages&) = delete;
    CollectedMessages& operator=(const CollectedMessages&) = delete;

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// The bytes each bitmap file must hold: the end of the last glyph of every range that names it.
std::map<const HBFBitmapFile*, std::uint64_t> NeededSizes(const HBFFontFile& font) {
    std::map<const HBFBitmapFile*, std::uint64_t> needed;
    for (const std::unique_ptr<HBFCodeRange>& range : font.codeRanges) {
        DWORD last = 0;
        // The second test keeps the unsigned subtraction below from wrapping.
        if (!GetHBFGlyphNumber(font, range->finish, &last) || last < range->firstGlyphNumber)
            continue;
        // With offset 2, 72 bytes a glyph and glyphs 10 to 12 this gives 2 + 72 * 3 = 218.
        const std::uint64_t end = range->offset + std::uint64_t{GetHBFGlyphSize(font, range->sideways)} *
                                                      (std::uint64_t{last} - range->firstGlyphNumber + 1);
        std::uint64_t& size = needed[range->bitmapFile];
        size = std::max(size, end);
    }
    return needed;
}

void CheckFont(bool large, CheckReport& report) {
    const char* which = large ? "large font (value \"LgFont\", default newknj24.hbf)"
                              : "small font (value \"SmFont\", default newknj16.hbf)";
    WCHAR path[MAX_PATH];
    if (!GetFontFilePath(large, path, MAX_PATH)) {
        report.Problem(std::string("the ") + which, "in none of the search folders");
        return;
    }
    OpenFont font;
    std::string messages;
    {
        CollectedMessages collected;
        font.reset(OpenHBFFontFile(path));
        // Copied out before the block ends, because the text dies with the object that restores
        // the default sink.
        messages = collected.Text();
    }
    if (!font) {
        report.Problem(std::u16string(path),
                       messages.empty() ? std::string("cannot be opened") : "the header is not valid: " + messages);
        return;
    }
    for (const auto& [file, size] : NeededSizes(*font)) {
        if (file->GetSize() == size)
            continue;
        report.Problem(file->GetPath(), GroupedNumber(file->GetSize()) + " bytes, but the code ranges of " +
                                            ToUtf8(path) + " need " + GroupedNumber(size));
    }
}

}  // namespace

void CheckFontFiles(CheckReport& report) {
    CheckFont(false, report);
    CheckFont(true, report);
    report.Checked("2 fonts");
}
