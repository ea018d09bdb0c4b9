#pragma once
// Internal to the drawing layer.
// The FreeType library and the font files behind every font: DejaVu Sans (and Sans Mono) from
// the host's font folders.
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace wce {

class FontEngine {
public:
    enum class Family { Sans, SansMono };

    static FontEngine& Get();

    // A new face of the family's regular or bold file; *synthesizeBold is set when only the
    // regular file exists. Null when no file of the family can be opened.
    FT_Face OpenFace(Family family, bool bold, bool* synthesizeBold, std::string* path);

private:
    FontEngine();
    std::string FindFile(const char* fileName) const;

    FT_Library m_library = nullptr;
};

}  // namespace wce
