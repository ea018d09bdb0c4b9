// nerika-mkdict [--name NAME] [--utf8] [--translations LIST.index] EDICT_FILE OUT_PREFIX
// Builds word dictionaries (OUT_PREFIX.dic and OUT_PREFIX.idx, and OUT_PREFIX-2.dic/.idx ...
// when the text needs more than one part) from an EDICT file in EUC-JP, or UTF-8 with --utf8.
// With --translations, an English to Japanese list in dictd format (FreeDict's eng-jpn: the
// .index, with its .dict.dz beside it) ranks the entries the list translates an English word to.
#include <cstring>
#include <iostream>
#include <string>

#include "tools/nerika-mkdict/MakeDict.h"

namespace {

int Usage() {
    std::cerr << "usage: nerika-mkdict [--name NAME] [--utf8] [--translations LIST.index] EDICT_FILE OUT_PREFIX\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    MakeDictOptions options;
    std::string files[2];
    int fileCount = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--name") == 0 && i + 1 < argc) {
            options.name = argv[++i];
        } else if (std::strcmp(argv[i], "--translations") == 0 && i + 1 < argc) {
            options.translations = argv[++i];
        } else if (std::strcmp(argv[i], "--utf8") == 0) {
            options.utf8 = true;
        } else if (argv[i][0] == '-' && argv[i][1] != 0) {
            return Usage();
        } else if (fileCount < 2) {
            files[fileCount++] = argv[i];
        } else {
            return Usage();
        }
    }
    if (fileCount != 2) {
        return Usage();
    }
    return MakeDict(files[0], files[1], options, std::cout, std::cerr);
}
