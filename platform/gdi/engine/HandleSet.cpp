#include "platform/gdi/engine/HandleSet.h"

namespace wce {

namespace {

constexpr std::size_t kFirstCapacity = 64;
constexpr std::uint64_t kFibonacciMultiplier = 0x9E3779B97F4A7C15ull;

}  // namespace

std::size_t HandleSet::Home(const void* handle) const {
    // The high bits of the product mix every bit of the address.
    const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    return static_cast<std::size_t>((value * kFibonacciMultiplier) >> shift_);
}

bool HandleSet::Contains(const void* handle) const {
    if (handle == nullptr || count_ == 0) return false;
    for (std::size_t slot = Home(handle);; slot = Next(slot)) {
        if (slots_[slot] == handle) return true;
        if (slots_[slot] == nullptr) return false;
    }
}

void HandleSet::Insert(const void* handle) {
    if (handle == nullptr || Contains(handle)) return;
    // At most half full, so that probe runs stay short and an empty slot always ends them.
    if (2 * (count_ + 1) > slots_.size()) Grow();
    std::size_t slot = Home(handle);
    while (slots_[slot] != nullptr) slot = Next(slot);
    slots_[slot] = handle;
    ++count_;
}

void HandleSet::Erase(const void* handle) {
    if (handle == nullptr || count_ == 0) return;
    std::size_t hole = Home(handle);
    while (slots_[hole] != handle) {
        if (slots_[hole] == nullptr) return;
        hole = Next(hole);
    }
    // Move later members of the run back into the hole when their home allows it, so that no
    // run is broken and no tombstone is needed.
    for (std::size_t slot = Next(hole); slots_[slot] != nullptr; slot = Next(slot)) {
        const std::size_t home = Home(slots_[slot]);
        // Whether home lies cyclically in (hole, slot]: then the member must stay.
        const bool stays = hole <= slot ? (hole < home && home <= slot) : (hole < home || home <= slot);
        if (stays) continue;
        slots_[hole] = slots_[slot];
        hole = slot;
    }
    slots_[hole] = nullptr;
    --count_;
}

void HandleSet::Grow() {
    std::vector<const void*> old;
    old.swap(slots_);
    const std::size_t capacity = old.empty() ? kFirstCapacity : 2 * old.size();
    slots_.assign(capacity, nullptr);
    shift_ = 64;
    for (std::size_t size = capacity; size > 1; size >>= 1) --shift_;
    count_ = 0;
    for (const void* handle : old) {
        if (handle == nullptr) continue;
        std::size_t slot = Home(handle);
        while (slots_[slot] != nullptr) slot = Next(slot);
        slots_[slot] = handle;
        ++count_;
    }
}

}  // namespace wce
