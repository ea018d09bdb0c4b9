#include "tools/nerika-mkdict/KeySort.h"

#include <algorithm>
#include <thread>

#include "words/KeyText.h"
#include "words/format/WordDicFormat.h"

using wordfile::IndexEntryKeyPosition;

namespace {

// Keys are sorted 8 folded bytes at a time: by their first 8, then each run of equal ones by the
// next 8, and so on. A chunk holds the folded bytes big-endian, with 0 after the end of the text;
// the text holds no NUL, so comparing chunks orders keys as comparing their folded bytes does.
constexpr std::size_t kChunkBytes = 8;
// The first level is split by the first two folded bytes into buckets sorted on several threads.
constexpr int kBucketBits = 16;
constexpr std::size_t kBucketCount = std::size_t{1} << kBucketBits;
constexpr unsigned kMaxThreads = 8;

struct SortItem {
    std::uint64_t chunk;
    std::uint32_t entry;
    bool secondByte;  // folding state at the start of the next chunk
};

struct Range {
    std::size_t begin;
    std::size_t end;
    std::size_t depth;  // bytes of key text already equal throughout the range
};

void FoldChunk(std::string_view text, std::size_t depth, SortItem& item) {
    const std::size_t from = IndexEntryKeyPosition(item.entry) + depth;
    std::uint64_t chunk = 0;
    for (std::size_t i = 0; i < kChunkBytes; ++i) {
        const std::size_t at = from + i;
        const wce::BYTE byte =
            at < text.size() ? FoldNextByte(static_cast<wce::BYTE>(text[at]), item.secondByte, kIndexOrderFolding) : 0;
        chunk = chunk << 8 | byte;
    }
    item.chunk = chunk;
}

bool EndsInChunk(std::uint64_t chunk) {
    return (chunk & 0xFF) == 0;
}

std::size_t BucketOf(const SortItem& item) {
    return static_cast<std::size_t>(item.chunk >> (64 - kBucketBits));
}

// Sorts a range whose chunks at range.depth are already folded, and everything below it.
void SortRange(std::string_view text, std::vector<SortItem>& items, Range start) {
    std::vector<Range> work{start};
    bool folded = true;
    while (!work.empty()) {
        const Range range = work.back();
        work.pop_back();
        if (!folded) {
            for (std::size_t i = range.begin; i < range.end; ++i) {
                FoldChunk(text, range.depth, items[i]);
            }
        }
        folded = false;
        const auto first = items.begin() + static_cast<long>(range.begin);
        const auto last = items.begin() + static_cast<long>(range.end);
        std::sort(first, last, [](const SortItem& a, const SortItem& b) { return a.chunk < b.chunk; });
        for (auto run = first; run != last;) {
            auto runEnd = run + 1;
            while (runEnd != last && runEnd->chunk == run->chunk) {
                ++runEnd;
            }
            if (runEnd - run > 1) {
                if (EndsInChunk(run->chunk) || range.depth + kChunkBytes >= kIndexOrderDepth) {
                    // The same text to its end (only one position can have it), or far enough.
                    std::sort(run, runEnd, [](const SortItem& a, const SortItem& b) {
                        return IndexEntryKeyPosition(a.entry) < IndexEntryKeyPosition(b.entry);
                    });
                } else {
                    work.push_back(Range{static_cast<std::size_t>(run - items.begin()),
                                         static_cast<std::size_t>(runEnd - items.begin()), range.depth + kChunkBytes});
                }
            }
            run = runEnd;
        }
    }
}

// Places the items by bucket (a counting sort) and returns where each bucket begins.
std::vector<std::size_t> PlaceInBuckets(std::vector<SortItem>& items) {
    std::vector<std::size_t> starts(kBucketCount + 1, 0);
    for (const SortItem& item : items) {
        ++starts[BucketOf(item) + 1];
    }
    for (std::size_t b = 0; b < kBucketCount; ++b) {
        starts[b + 1] += starts[b];
    }
    std::vector<SortItem> placed(items.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const SortItem& item : items) {
        placed[next[BucketOf(item)]++] = item;
    }
    items.swap(placed);
    return starts;
}

}  // namespace

void SortIndexEntries(std::string_view text, std::vector<std::uint32_t>& entries) {
    std::vector<SortItem> items;
    items.reserve(entries.size());
    for (std::uint32_t entry : entries) {
        SortItem item{0, entry, false};
        FoldChunk(text, 0, item);
        items.push_back(item);
    }
    const std::vector<std::size_t> starts = PlaceInBuckets(items);

    // Threads take buckets in turn, a contiguous share of the items each.
    const unsigned threads = std::max(1u, std::min(kMaxThreads, std::thread::hardware_concurrency()));
    const std::size_t share = items.size() / threads + 1;
    std::vector<std::thread> workers;
    std::size_t bucket = 0;
    for (unsigned t = 0; t < threads && bucket < kBucketCount; ++t) {
        const std::size_t firstBucket = bucket;
        while (bucket < kBucketCount && starts[bucket] - starts[firstBucket] < share) {
            ++bucket;
        }
        const std::size_t lastBucket = t + 1 == threads ? kBucketCount : bucket;
        bucket = lastBucket;
        workers.emplace_back([&, firstBucket, lastBucket] {
            for (std::size_t b = firstBucket; b < lastBucket; ++b) {
                if (starts[b + 1] - starts[b] > 1) {
                    SortRange(text, items, Range{starts[b], starts[b + 1], 0});
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        entries[i] = items[i].entry;
    }
}
