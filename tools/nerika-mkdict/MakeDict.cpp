/*
 * Turns a parsed EDICT source into numbered pairs of text and index files. MakeDict loads the
 * inputs and reports; BuildDictionary settles the split and the part names on the calling thread,
 * then starts one thread per part to build, sort and write it. The plans hold pointers into
 * EdictSource::lines, so the source must stay unchanged until the threads are joined. The threads
 * share the source and plans read-only and store results only in their own slots of vectors sized
 * beforehand, which is why there is no lock.
 */
#include "tools/nerika-mkdict/MakeDict.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>

#include "tools/host/AtomicFileWriter.h"
#include "tools/host/EncodingConversion.h"
#include "tools/nerika-mkdict/DicKeys.h"
#include "tools/nerika-mkdict/KeySort.h"
#include "words/format/WordDicFormat.h"

using namespace wordfile;

namespace {

// Lines of one part, in text order, and what the part is called.
struct PartPlan {
    std::vector<const EdictLine*> lines;
    std::string name;
};

// Key positions in entries count from the start of text, not of the file, where the tag comes
// first.
struct BuiltPart {
    std::string text;  // the dictionary text, without the tag
    std::vector<std::uint32_t> entries;
};

bool ToDefaultCodePage(const std::string& utf8, std::string& narrow) {
    host::EncodingConversion converter(host::kWindows1252, host::kUtf8);
    narrow.clear();
    return converter.Convert(utf8, narrow, host::InvalidInput::Fail).Ok();
}

// Has to match what BuildPart writes before the first entry. Without a header the length is 0 and
// the result 1, the lone newline.
std::size_t HeaderSize(const EdictSource& source) {
    return source.header.Length() + 1;  // the header line, or an empty line
}

// An empty result means failure; a source without lines still gives one part, holding just the
// header. Example with no header and a limit of 20: two 9-byte lines take 10 each with their
// newlines, 1 + 10 = 11 fits, 11 + 10 = 21 does not, so the second line opens part 2.
std::vector<PartPlan> PlanParts(const EdictSource& source, std::size_t maxPartText, std::string& error) {
    // Two passes instead of a sort: common lines first, with file order kept inside both groups.
    std::vector<const EdictLine*> order;
    order.reserve(source.lines.size());
    for (const EdictLine& line : source.lines) {
        if (line.common) {
            order.push_back(&line);
        }
    }
    for (const EdictLine& line : source.lines) {
        if (!line.common) {
            order.push_back(&line);
        }
    }
    std::vector<PartPlan> parts(1);
    std::size_t size = HeaderSize(source);
    for (const EdictLine* line : order) {
        const std::size_t lineSize = line->line.Length() + 1;
        // A line that would not fit even in a fresh part. Without this test the next one would
        // open a new part and overfill it.
        if (HeaderSize(source) + lineSize > maxPartText) {
            error = "line " + std::to_string(line->lineNumber) + " is too long for a dictionary";
            return {};
        }
        // Cannot be true for the first line of a part, because of the test above, so no part is
        // left empty by a split.
        if (size + lineSize > maxPartText) {
            parts.emplace_back();
            size = HeaderSize(source);
        }
        parts.back().lines.push_back(line);
        size += lineSize;
    }
    return parts;
}

// Runs after planning because the suffix needs the total number of parts.
bool NameParts(const std::string& name, std::vector<PartPlan>& parts, std::string& error) {
    std::string narrow;
    if (!ToDefaultCodePage(name, narrow)) {
        error = "the name \"" + name + "\" has characters outside Windows-1252";
        return false;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i].name = narrow;
        if (parts.size() > 1) {
            parts[i].name.append(" ").append(std::to_string(i + 1)).append("/").append(std::to_string(parts.size()));
        }
        // Tested with the suffix on and for each part, since the suffix grows: " 9/10" takes 5
        // bytes, " 10/10" takes 6.
        if (parts[i].name.size() > kIndexNameSize) {
            error = "the name \"" + parts[i].name + "\" is longer than " + std::to_string(kIndexNameSize) + " bytes";
            return false;
        }
    }
    return true;
}

BuiltPart BuildPart(const EdictSource& source, const PartPlan& plan, const TranslationList* translations) {
    BuiltPart part;
    std::size_t size = HeaderSize(source);
    for (const EdictLine* line : plan.lines) {
        size += line->line.Length() + 1;
    }
    part.text.reserve(size);
    part.text.append(source.text, source.header.begin, source.header.Length());
    part.text.push_back('\n');
    std::vector<DicKey> keys;
    for (const EdictLine* line : plan.lines) {
        // The cast loses nothing: PlanParts kept the text within kMaxTextSize.
        const std::uint32_t lineStart = static_cast<std::uint32_t>(part.text.size());
        part.text.append(source.text, line->line.begin, line->line.Length());
        part.text.push_back('\n');
        // Emptied so that the loop below pairs this lineStart only with keys of this line.
        keys.clear();
        CollectKeys(source.text, *line, translations, keys);
        for (const DicKey& key : keys) {
            // Key offsets count from the start of their line: offset 5 in a line starting at 120
            // gives position 125.
            part.entries.push_back(MakeIndexEntry(lineStart + key.offset, key.start, key.priority));
        }
    }
    // Comparing keys reads on past the end of their own line, so the sort must wait until the
    // whole text is in place.
    SortIndexEntries(part.text, part.entries);
    return part;
}

std::string TagBytes() {
    std::string tag(kWordDicTagSize, '\0');
    WriteLittleEndian16(kWordDicTag, reinterpret_cast<wce::BYTE*>(tag.data()));
    return tag;
}

// Expects a name that passed NameParts; a longer one would be cut at kIndexNameSize. The
// zero-filled header pads a shorter name with NULs. If writing the text fails, the index is not
// attempted.
bool WritePart(const BuiltPart& part, const std::string& name, const DicPartSummary& summary, std::string& error) {
    const std::string tag = TagBytes();
    std::string header(kIndexEntriesOffset, '\0');
    std::memcpy(header.data(), tag.data(), tag.size());
    std::memcpy(header.data() + kIndexNameOffset, name.data(), std::min<std::size_t>(name.size(), kIndexNameSize));
    std::string entries(part.entries.size() * kIndexEntrySize, '\0');
    for (std::size_t i = 0; i < part.entries.size(); ++i) {
        WriteLittleEndian32(part.entries[i], reinterpret_cast<wce::BYTE*>(entries.data() + i * kIndexEntrySize));
    }
    // The text goes first: a complete index only ever names a complete text.
    return host::WriteFileAtomically(summary.textPath, {tag, part.text}, error) &&
           host::WriteFileAtomically(summary.indexPath, {header, entries}, error);
}

// Only the last extension goes: "dir/a.b.txt" gives "a.b".
std::string DefaultName(const std::string& input) {
    return std::filesystem::path(input).stem().string();
}

}  // namespace

// Appends instead of using replace_extension, so a dot in the prefix survives: "edict.v2" gives
// "edict.v2.dic" for part 1 and "edict.v2-2.dic" for part 2.
std::filesystem::path PartPath(const std::string& outPrefix, std::size_t number, const char* extension) {
    std::string path = outPrefix;
    if (number > 1) {
        path.append("-").append(std::to_string(number));
    }
    path.append(extension);
    return path;
}

// Nothing is written until the split and all names are accepted. After that the parts succeed or
// fail separately: on false, files of other parts may already be in place, and error comes from
// the lowest-numbered part that failed.
bool BuildDictionary(const EdictSource& source, const std::string& outPrefix, const std::string& name,
                     const TranslationList* translations, std::vector<DicPartSummary>& summaries, std::string& error,
                     std::size_t maxPartText) {
    std::vector<PartPlan> plans = PlanParts(source, std::min(maxPartText, std::size_t{kMaxTextSize}), error);
    if (plans.empty() || !NameParts(name, plans, error)) {
        return false;
    }
    // Sized once, before any thread starts, as growing it later would move the summaries the
    // threads write to.
    summaries.assign(plans.size(), DicPartSummary{});
    std::vector<std::string> errors(plans.size());
    // char and not bool: std::vector<bool> packs its elements into shared bytes, so threads
    // setting neighbouring flags would race.
    std::vector<char> written(plans.size(), 0);
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        DicPartSummary& summary = summaries[i];
        summary.textPath = PartPath(outPrefix, i + 1, ".dic");
        summary.indexPath = PartPath(outPrefix, i + 1, ".idx");
        summary.name = plans[i].name;
        summary.lineCount = plans[i].lines.size();
        // Parts are independent: each is built, sorted and written on its own thread.
        workers.emplace_back([&, i] {
            const BuiltPart part = BuildPart(source, plans[i], translations);
            summaries[i].keyCount = part.entries.size();
            summaries[i].textSize = part.text.size();
            written[i] = WritePart(part, plans[i].name, summaries[i], errors[i]) ? 1 : 0;
        });
    }
    // The flags, errors and summaries may be read only after the joins; the threads also hold
    // references to these locals.
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (written[i] == 0) {
            error = errors[i];
            return false;
        }
    }
    return true;
}

int MakeDict(const std::string& input, const std::string& outPrefix, const MakeDictOptions& options, std::ostream& log,
             std::ostream& errors) {
    EdictSource source;
    std::string error;
    if (!LoadEdictFile(input, options.utf8, source, error)) {
        errors << "nerika-mkdict: " << error << "\n";
        return 1;
    }
    // Skipped lines are reported but do not change the exit status.
    for (const std::string& skipped : source.skipped) {
        errors << "nerika-mkdict: " << skipped << "\n";
    }
    TranslationList translations;
    if (!options.translations.empty()) {
        if (!translations.Load(options.translations, error)) {
            errors << "nerika-mkdict: " << error << "\n";
            return 1;
        }
        log << options.translations << ": " << translations.PairCount() << " translations\n";
    }
    std::vector<DicPartSummary> parts;
    const std::string name = options.name.empty() ? DefaultName(input) : options.name;
    // A null list, not an empty one, tells the key collection that no translations were given.
    if (!BuildDictionary(source, outPrefix, name, options.translations.empty() ? nullptr : &translations, parts,
                         error)) {
        errors << "nerika-mkdict: " << error << "\n";
        return 1;
    }
    for (const DicPartSummary& part : parts) {
        log << part.indexPath.string() << ": \"" << part.name << "\", " << part.lineCount << " entries, "
            << part.keyCount << " keys, " << part.textSize << " bytes of text\n";
    }
    return 0;
}
