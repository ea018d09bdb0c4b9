// nerika-mkkanji [--kanjidic FILE] [--radkfile FILE] OUT_DIR
#include <iostream>

#include "tools/nerika-mkkanji/MakeKanji.h"

// Exit status 2 means a usage error; otherwise it is the 0 or 1 of MakeKanjiFiles. Messages go to
// the error stream.
int main(int argc, char** argv) {
    MakeKanjiOptions options;
    if (!ParseMakeKanjiArguments(argc, argv, options)) {
        std::cerr << "usage: nerika-mkkanji [--kanjidic FILE] [--radkfile FILE] OUT_DIR\n"
                  << "  defaults: --kanjidic " << kDefaultKanjidic << " --radkfile " << kDefaultRadkfile << "\n";
        return 2;
    }
    return MakeKanjiFiles(options, std::cerr);
}
