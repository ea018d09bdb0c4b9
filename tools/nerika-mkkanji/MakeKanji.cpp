/*
 * Runs the whole build: parse both sources, lay out the kanji data, derive the index and list
 * files from it, then write them to the output folder. All the images are complete in memory
 * before the folder is made, so an error in the sources leaves the disk untouched. One Diagnostics
 * object collects the messages of every step, and its error count decides whether the build goes
 * on after parsing.
 */
#include "tools/nerika-mkkanji/MakeKanji.h"

#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "kanji/format/KanjiDataLayout.h"
#include "kanji/format/KanjiIndexLayout.h"
#include "tools/host/AtomicFileWriter.h"
#include "tools/nerika-mkkanji/BushuWriter.h"
#include "tools/nerika-mkkanji/Diagnostics.h"
#include "tools/nerika-mkkanji/KanjiDataWriter.h"
#include "tools/nerika-mkkanji/KanjiIndexWriter.h"
#include "tools/nerika-mkkanji/KanjidicParser.h"
#include "tools/nerika-mkkanji/RadicalListWriter.h"
#include "tools/nerika-mkkanji/RadkfileParser.h"
#include "tools/nerika-mkkanji/StrokeListWriter.h"

using namespace kanjifile;

namespace {

struct OutputFile {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

}  // namespace

int MakeKanjiFiles(const MakeKanjiOptions& options, std::ostream& messages) {
    Diagnostics diagnostics(messages);
    std::vector<KanjiEntry> entries;
    std::map<std::uint16_t, std::vector<std::uint16_t>> elements;
    // The parsers return true even when single lines were bad, so the error count is tested as
    // well. If KANJIDIC cannot be read, RADKFILE is not tried.
    const bool read =
        ParseKanjidic(options.kanjidic, entries, diagnostics) && ParseRadkfile(options.radkfile, elements, diagnostics);
    if (!read || diagnostics.ErrorCount() > 0) {
        diagnostics.Note("nothing written: fix the errors above");
        return 1;
    }

    KanjiDataImage data;
    if (!BuildKanjiData(entries, data, diagnostics))
        return 1;
    OutputFile files[] = {
        {"data.bin", {}},
        {"reading.bin", BuildKanjiIndex(data.readings, data.bytes, false, kReadingIndexHeaderTag)},
        {"meaning.bin", BuildKanjiIndex(data.meanings, data.bytes, true, kMeaningIndexHeaderTag)},
        {"radical.bin", BuildRadicalLists(elements, data, diagnostics)},
        {"stroke.bin", BuildStrokeLists(data, diagnostics)},
        {"bushu.bin", BuildBushu(data, diagnostics)},
    };
    // The builders above read data, and the index builders its bytes, so the move has to wait
    // until the array is filled. It empties only bytes; the counts in the closing note still come
    // from readings and meanings.
    files[0].bytes = std::move(data.bytes);

    std::error_code folderError;
    std::filesystem::create_directories(options.outputFolder, folderError);
    if (folderError) {
        diagnostics.Error("cannot make folder " + options.outputFolder + ": " + folderError.message());
        return 1;
    }
    // The first failure ends the run, and files written before it stay in the folder.
    for (const OutputFile& file : files) {
        std::string error;
        const std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
        if (!host::WriteFileAtomically(std::filesystem::path(options.outputFolder) / file.name, {bytes}, error)) {
            diagnostics.Error(error);
            return 1;
        }
    }
    diagnostics.Note(std::to_string(entries.size()) + " kanji, " + std::to_string(data.readings.size()) +
                     " readings, " + std::to_string(data.meanings.size()) + " meaning words written to " +
                     options.outputFolder);
    return 0;
}

bool ParseMakeKanjiArguments(int argc, const char* const* argv, MakeKanjiOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // An option in last place has no value and, starting with '-', falls through to the usage
        // error. A second folder name does too, because outputFolder is already set. The argument
        // after an option is taken as its value even if it begins with '-'.
        if ((argument == "--kanjidic" || argument == "--radkfile") && i + 1 < argc) {
            (argument == "--kanjidic" ? options.kanjidic : options.radkfile) = argv[++i];
        } else if (!argument.empty() && argument[0] != '-' && options.outputFolder.empty()) {
            options.outputFolder = argument;
        } else {
            return false;
        }
    }
    return !options.outputFolder.empty();
}
