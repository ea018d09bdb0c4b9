#pragma once
// nerika-mkkanji: builds data.bin, reading.bin, meaning.bin, radical.bin, stroke.bin and
// bushu.bin from KANJIDIC and RADKFILE.
#include <ostream>
#include <string>

inline constexpr const char* kDefaultKanjidic = "/usr/share/edict/kanjidic";
inline constexpr const char* kDefaultRadkfile = "/var/lib/xjdic/radkfile";

struct MakeKanjiOptions {
    std::string kanjidic = kDefaultKanjidic;
    std::string radkfile = kDefaultRadkfile;
    std::string outputFolder;
};

// Writes nothing unless both sources were read without error. Messages go to messages.
// Returns the exit status: 0 done, 1 failed.
int MakeKanjiFiles(const MakeKanjiOptions& options, std::ostream& messages);

// Reads [--kanjidic FILE] [--radkfile FILE] OUT_DIR; false on a usage error.
bool ParseMakeKanjiArguments(int argc, const char* const* argv, MakeKanjiOptions& options);
