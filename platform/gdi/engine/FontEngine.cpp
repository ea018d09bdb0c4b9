/*
 * Looks up font files by name and opens a new FreeType face for each request, falling back from
 * the bold file to the regular one, then from Sans Mono to Sans. The faces share one library, made
 * on first use. The caller owns the face it gets and must close it with FT_Done_Face. A null
 * result is possible and callers have to handle it.
 */
#include "platform/gdi/engine/FontEngine.h"

#include <cstdlib>
#include <filesystem>

#include "platform/base/Debug.h"

namespace wce {

namespace {

// Where Debian and most distributions put the DejaVu fonts (package fonts-dejavu-core).
constexpr const char* kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/dejavu",
    "/usr/share/fonts/TTF",
    "/usr/local/share/fonts",
};

struct FamilyFiles {
    const char* regular;
    const char* bold;
};
constexpr FamilyFiles kSans = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr FamilyFiles kSansMono = {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"};

}  // namespace

FontEngine& FontEngine::Get() {
    // Lives to the end of the process, like the stock fonts made from it.
    static FontEngine* engine = new FontEngine();
    return *engine;
}

FontEngine::FontEngine() {
    if (FT_Init_FreeType(&m_library) != 0) {
        // A null library makes OpenFace return null at once.
        m_library = nullptr;
        OutputDebugString("FontEngine: FreeType could not be initialised\n");
    }
}

// Returns an empty string when nothing is found. If the override folder lacks the file, the search
// goes on to the usual folders.
std::string FontEngine::FindFile(const char* fileName) const {
    // NERIKA_FONT_DIR lets a host without the usual folders point at its own copy.
    if (const char* folder = std::getenv("NERIKA_FONT_DIR"); folder != nullptr && *folder) {
        std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
        // With an error_code, a folder that cannot be read counts as not found instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    }
    for (const char* folder : kFontFolders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    }
    return {};
}

FT_Face FontEngine::OpenFace(Family family, bool bold, bool* synthesizeBold, std::string* path) {
    *synthesizeBold = false;
    if (m_library == nullptr)
        return nullptr;
    const FamilyFiles& files = family == Family::SansMono ? kSansMono : kSans;
    std::string file;
    if (bold)
        file = FindFile(files.bold);
    if (file.empty()) {
        file = FindFile(files.regular);
        *synthesizeBold = bold;
    }
    // Reached only when neither Sans Mono file was found, so a regular mono face with synthetic
    // bold wins over a real bold Sans. It recurses once at most, as Sans fails this test.
    if (file.empty() && family == Family::SansMono)
        return OpenFace(Family::Sans, bold, synthesizeBold, path);
    if (file.empty()) {
        OutputDebugString("FontEngine: DejaVu Sans not found (install fonts-dejavu-core)\n");
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(m_library, file.c_str(), 0, &face) != 0) {
        OutputDebugString("FontEngine: cannot open font file\n");
        return nullptr;
    }
    *path = file;
    return face;
}

}  // namespace wce
