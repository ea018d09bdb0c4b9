#pragma once
// Internal to the drawing layer.
// Formats text into lines as DrawText does: prefix characters, line ends, tab expansion, word
// breaking and end ellipses.
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/gdi/engine/GdiFont.h"

namespace wce {

class TextLayout {
public:
    struct Line {
        std::u32string text;
        std::vector<std::size_t> underline;  // indexes of prefixed characters
        int width = 0;
    };

    // Lines of text formatted for a rectangle width pixels wide, with the DT_* flags.
    static std::vector<Line> Format(GdiFont& font, const std::u32string& text, UINT format, int width);

private:
    struct Marked {
        std::u32string text;
        std::vector<bool> underlined;
    };
    static Marked StripPrefixes(const std::u32string& text, bool prefixes);
    static std::vector<Marked> SplitLines(Marked text, bool singleLine);
    static void ExpandTabs(Marked& line, GdiFont& font);
    static void BreakWords(const Marked& line, GdiFont& font, int width, std::vector<Marked>& out);
    static void AddEllipsis(Line& line, GdiFont& font, int width);
    static Line Measured(Marked&& marked, GdiFont& font);
};

}  // namespace wce
