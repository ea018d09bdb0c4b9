// Word search benchmarks over the full EDICT (all parts, warm cache), side by side in one run:
//   IndexSearch  the system's search run (CEdictSearch over every part), as the screens search
//   Sqlite       an SQLite index of the same entries (B-tree on headword/reading, FTS5 on glosses)
//   Scan         a linear scan of the same texts in memory (what grep -F does, without a process)
//   GrepProcess  grep -F -w over the text files, a whole process per search
//   LookupProcess / TrueProcess  a whole nerika-lookup run, and an empty process for scale
//   BuildAllParts  nerika-mkdict building every part of EDICT
// English words are searched with "Exact match" (flags 6), Japanese ones too (flags 11). At the
// end the medians of each way over its words are printed, with their ratios overall and for each
// side (a ratio above 1 means the index search is faster). With --benchmark_repetitions=N the
// median of each word's repetitions is taken.
//
// Run: build the release preset, then
//   NERIKA_REAL_DEVICE=~/.local/share/nerika build/release/bin/words_bench
// with a device root filled by scripts/build-data; without it the benchmark builds EDICT from
// /usr/share/edict/edict into a temporary device first (a second or so).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/words/BenchDevice.h"
#include "bench/words/SqliteIndex.h"
#include "kana/CKanaIME.h"
#include "platform/Windows.h"
#include "tools/host/EncodingConversion.h"
#include "tools/host/TemporaryFolder.h"
#include "tools/nerika-lookup/Lookup.h"
#include "words/DicList.h"
#include "words/KeyText.h"
#include "words/SearchFlags.h"
#include "words/SearchRun.h"

using namespace wce;

namespace {

const char* const kEnglishWords[] = {"water",     "eat",      "mountain", "beautiful", "dog",      "book",
                                     "happiness", "computer", "rice",     "run",       "aardvark", "quickly"};
const char16_t* const kJapaneseWords[] = {u"mizu",     u"taberu",     u"yama", u"utsukushii", u"inu",  u"hon",
                                          u"shiawase", u"KONPYU-TA-", u"kome", u"hashiru",    u"neko", u"gakkou"};

constexpr BYTE kEnglishFlags = SF_FOLD_CASE | SF_EXACT;
constexpr BYTE kJapaneseFlags = SF_FOLD_KANA | SF_EXACT | SF_START_ONLY;

struct Word {
    std::string label;  // romaji or English
    std::string euc;
    std::string utf8;
    bool japanese;
};

struct Shared {
    BenchDevice device;
    std::vector<Word> words;
    std::unique_ptr<SqliteIndex> sqlite;
    std::vector<std::string> foldedTexts;  // each dictionary text folded as the index is, for the scan
};

Shared* g_shared = nullptr;

std::string Convert(const char* to, const char* from, const std::string& text) {
    return host::EncodingConversion(to, from).Convert(text, host::InvalidInput::Fail);
}

void IndexSearch(benchmark::State& state, const Word* word) {
    SearchRunResults outcome;
    const BYTE flags = word->japanese ? kJapaneseFlags : kEnglishFlags;
    const BYTE kind = word->japanese ? kJapaneseSearchKind : kEnglishSearchKind;
    for (auto _ : state) {
        char term[100];
        std::snprintf(term, sizeof term, "%s", word->euc.c_str());
        RunSearch(term, kind, flags, SearchRunDics::Enabled, outcome);
        benchmark::DoNotOptimize(outcome.count);
    }
    state.counters["results"] = outcome.count;
}

void Sqlite(benchmark::State& state, const Word* word) {
    int count = 0;
    for (auto _ : state) {
        count = word->japanese ? g_shared->sqlite->FindJapanese(word->utf8) : g_shared->sqlite->FindEnglish(word->utf8);
        benchmark::DoNotOptimize(count);
    }
    state.counters["results"] = count;
}

bool IsWordByte(unsigned char c) {
    return std::isalnum(c) != 0;
}

// Up to 300 lines holding the word: for English as a whole word, for Japanese as the whole
// headword or reading (followed by a space or "]").
void Scan(benchmark::State& state, const Word* word) {
    std::string folded = word->euc;
    FoldKeyText(folded.data(), folded.size(), kIndexOrderFolding);
    int count = 0;
    for (auto _ : state) {
        count = 0;
        for (const std::string& text : g_shared->foldedTexts) {
            for (std::size_t at = text.find(folded); at != std::string::npos && count < kMaxSearchResults;
                 at = text.find(folded, at + 1)) {
                const unsigned char before = at > 0 ? text[at - 1] : '\n';
                const unsigned char after = at + folded.size() < text.size() ? text[at + folded.size()] : '\n';
                const bool whole = word->japanese ? (before == '\n' || before == '[') && (after == ' ' || after == ']')
                                                  : !IsWordByte(before) && !IsWordByte(after);
                count += whole ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(count);
    }
    state.counters["results"] = count;
}

std::vector<std::string> TextArguments() {
    std::vector<std::string> files;
    for (const auto& path : g_shared->device.textFiles) {
        files.push_back(path.string());
    }
    return files;
}

void GrepProcess(benchmark::State& state, const Word* word) {
    std::vector<std::string> command = {"/usr/bin/grep", "-F", "-c", "-i", "-w", "--", word->euc};
    for (const std::string& file : TextArguments()) {
        command.push_back(file);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunProgram(command));
    }
}

void LookupProcess(benchmark::State& state, const Word* word) {
    std::vector<std::string> command = {ToolPath("nerika-lookup"), "--device", g_shared->device.root.string(),
                                        "--exact"};
    if (word->japanese) {
        command.push_back("--ja");
    }
    command.push_back(word->label);
    int status = 0;
    for (auto _ : state) {
        status = RunProgram(command);
    }
    if (status != 0) {
        state.SkipWithError("nerika-lookup found nothing");
    }
}

void TrueProcess(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunProgram({"/bin/true"}));
    }
}

void BuildAllParts(benchmark::State& state) {
    const host::TemporaryFolder folder("nerika-build");
    if (!folder.IsMade()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string prefix = (folder.Path() / "edict").string();
    for (auto _ : state) {
        if (RunProgram({ToolPath("nerika-mkdict"), "--name", "EDICT", kEdictSource, prefix}) != 0) {
            state.SkipWithError("nerika-mkdict failed");
            break;
        }
    }
}

// Prints, after the usual table, the median time of each way over its words and the ratios.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With --benchmark_repetitions only the median of the repetitions counts.
            const bool counted =
                run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : run.repetitions <= 1;
            if (!counted) {
                continue;
            }
            const std::string name = run.run_name.str();
            const std::size_t slash = name.find('/');
            const std::size_t second = name.find('/', slash + 1);
            if (slash != std::string::npos && second != std::string::npos && !run.error_occurred) {
                const double micros = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond  ? 1000.0
                                                                   : run.time_unit == benchmark::kNanosecond ? 0.001
                                                                                                             : 1.0);
                m_times[name.substr(0, second)].push_back(micros);
                m_times[name.substr(0, slash)].push_back(micros);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nMedians over the words (microseconds):\n");
        for (auto& [group, times] : m_times) {
            std::printf("  %-22s %10.2f  (%zu words)\n", group.c_str(), Median(times), times.size());
        }
        for (const char* side : {"", "/ja", "/en"}) {
            const double index = Median(m_times[std::string("IndexSearch") + side]);
            for (const char* other : {"Sqlite", "Scan", "GrepProcess", "LookupProcess"}) {
                const std::vector<double>& times = m_times[other + std::string(side)];
                if (!times.empty() && index > 0) {
                    std::printf("  %s%s / IndexSearch%s = %.2f\n", other, side, side, Median(times) / index);
                }
            }
        }
    }

private:
    static double Median(std::vector<double> times) {
        if (times.empty()) {
            return 0;
        }
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> m_times;
};

bool SetUp(Shared& shared) {
    std::string error;
    if (!OpenBenchDevice(shared.device, error)) {
        std::fprintf(stderr, "words_bench: %s\n", error.c_str());
        return false;
    }
    for (const char* word : kEnglishWords) {
        shared.words.push_back(Word{word, word, word, false});
    }
    for (const char16_t* romaji : kJapaneseWords) {
        char kana[100];
        CKanaIME::RomajiToKana(romaji, kana, sizeof kana);
        FinishKanaTerm(kana, sizeof kana);  // a final n becomes ん, as the Japanese search screen does
        shared.words.push_back(Word{ToUtf8(romaji), kana, Convert("UTF-8", "EUC-JP", kana), true});
    }
    for (const auto& path : shared.device.textFiles) {
        std::ifstream file(path, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(file), {});
        FoldKeyText(text.data(), text.size(), kIndexOrderFolding);
        shared.foldedTexts.push_back(std::move(text));
    }
    shared.sqlite = std::make_unique<SqliteIndex>();
    if (!shared.sqlite->Build(shared.device.textFiles, error)) {
        std::fprintf(stderr, "words_bench: SQLite: %s\n", error.c_str());
        return false;
    }
    std::fprintf(stderr, "words_bench: %d dictionaries in %s, %zu entries in SQLite\n", g_dicList.Count(),
                 shared.device.root.string().c_str(), shared.sqlite->EntryCount());
    return true;
}

void RegisterAll(Shared& shared) {
    for (const Word& word : shared.words) {
        const std::string suffix = std::string(word.japanese ? "ja/" : "en/") + word.label;
        benchmark::RegisterBenchmark(("IndexSearch/" + suffix).c_str(), IndexSearch, &word)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Sqlite/" + suffix).c_str(), Sqlite, &word)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Scan/" + suffix).c_str(), Scan, &word)->Unit(benchmark::kMicrosecond);
    }
    for (const Word* word : {&shared.words.front(), &shared.words[std::size(kEnglishWords)]}) {
        const std::string suffix = std::string(word->japanese ? "ja/" : "en/") + word->label;
        benchmark::RegisterBenchmark(("GrepProcess/" + suffix).c_str(), GrepProcess, word)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(200);
        benchmark::RegisterBenchmark(("LookupProcess/" + suffix).c_str(), LookupProcess, word)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(300);
    }
    benchmark::RegisterBenchmark("TrueProcess", TrueProcess)->Unit(benchmark::kMicrosecond)->Iterations(300);
    benchmark::RegisterBenchmark("BuildAllParts", BuildAllParts)->Unit(benchmark::kMillisecond)->Iterations(3);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("LC_ALL", "C", 1);  // grep compares bytes
    benchmark::Initialize(&argc, argv);
    Shared shared;
    if (!SetUp(shared)) {
        return 1;
    }
    g_shared = &shared;
    RegisterAll(shared);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    CloseBenchDevice(shared.device);
    return 0;
}
