// nerika-lookup [--device DIR] [--ja] [--exact] TERM...
// Looks the term up in the installed word dictionaries, as the search screens do, and prints one
// entry line per result in result order, as UTF-8. --ja takes the term in romaji (or kana) and
// searches as the Japanese search does; without it the term is English.
// Exit status: 0 results printed, 1 "No matches found.", 2 an error (its message is printed).
#include <cstdio>
#include <cstring>

#include "platform/system/System.h"
#include "tools/nerika-lookup/Lookup.h"

namespace {

int Usage() {
    std::fputs("usage: nerika-lookup [--device DIR] [--ja] [--exact] TERM...\n", stderr);
    return kLookupError;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--device") == 0 && i + 1 == argc) {
            return Usage();
        }
    }
    wce::device::Configure(argc, argv);
    LookupOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ja") == 0) {
            options.japanese = true;
        } else if (std::strcmp(argv[i], "--exact") == 0) {
            options.exact = true;
        } else if (argv[i][0] == '-' && argv[i][1] == '-') {
            return Usage();
        } else {
            options.terms.push_back(argv[i]);
        }
    }
    if (options.terms.empty()) {
        return Usage();
    }
    std::string output;
    std::string message;
    const int status = RunLookup(options, output, message);
    std::fwrite(output.data(), 1, output.size(), stdout);
    if (!message.empty()) {
        std::fprintf(status == kLookupError ? stderr : stdout, "%s\n", message.c_str());
    }
    return status;
}
