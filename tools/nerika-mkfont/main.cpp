// nerika-mkfont [--fill-from OUTLINE_FONT] SOURCE_FONT OUT.hbf
// Builds an HBF font (OUT.hbf and its bitmap file beside it) from a PCF or BDF bitmap font
// indexed by JIS X 0208, such as jiskan16.pcf.gz. With --fill-from, the JIS X 0208 kanji that the
// source lacks are drawn from the outline font (such as ipag.ttf) in one bit at the cell size.
#include <iostream>
#include <string>

#include "tools/nerika-mkfont/MakeFont.h"

int main(int argc, char** argv) {
    MakeFontOptions options;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--fill-from") {
        options.fillFrom = argv[2];
        first = 3;
    }
    if (argc - first != 2 || (first == 3 && options.fillFrom.empty())) {
        std::cerr << "usage: nerika-mkfont [--fill-from OUTLINE_FONT] SOURCE_FONT OUT.hbf\n";
        return 2;
    }
    return MakeFont(argv[first], argv[first + 1], std::cerr, nullptr, options);
}
