#pragma once
// Latin lettering for the pictures: a DejaVu face through FreeType, drawn into masks at the
// subsample resolution so that it is smoothed like every other shape.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

#include "tools/nerika-mkpictures/Mask.h"

class FontFace {
public:
    // Looks for the file in the folders where Debian and most distributions put the DejaVu
    // fonts (package fonts-dejavu-core). False when it is not there or unreadable.
    bool Open(const std::string& fileName);

    // Width in pixels of text at pixelSize (ASCII only), with tracking pixels added between letters.
    float Measure(const std::string& text, float pixelSize, float tracking = 0) const;
    // Draws text with its baseline at y, starting at x.
    void Draw(Mask& mask, const std::string& text, float x, float baseline, float pixelSize, float tracking = 0) const;
    // The same, centred on centreX.
    void DrawCentred(Mask& mask, const std::string& text, float centreX, float baseline, float pixelSize,
                     float tracking = 0) const;

    const std::filesystem::path& Path() const { return m_path; }

private:
    struct LibraryDeleter {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    struct FaceDeleter {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };
    // Declared after the library, so that the face is done before it.
    std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter> m_library;
    std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter> m_face;
    std::filesystem::path m_path;
};
