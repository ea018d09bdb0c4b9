// nerika-mkfont SOURCE_FONT OUT.hbf
// Builds an HBF font (OUT.hbf and its bitmap file beside it) from a PCF or BDF bitmap font
// indexed by JIS X 0208, such as jiskan16.pcf.gz.
#include <iostream>

#include "tools/nerika-mkfont/MakeFont.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: nerika-mkfont SOURCE_FONT OUT.hbf\n";
        return 2;
    }
    return MakeFont(argv[1], argv[2], std::cerr);
}
