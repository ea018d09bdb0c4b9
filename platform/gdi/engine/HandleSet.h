#pragma once
// The set of live handles of one kind, checked on every drawing call: open addressing with
// linear probing over a power-of-two table, so that a check is a multiply, a shift and a
// compare or two. Handles are only compared, never followed, so a stale one is safely unknown.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wce {

class HandleSet {
public:
    bool Contains(const void* handle) const;
    // Null is never a member.
    void Insert(const void* handle);
    void Erase(const void* handle);
    std::size_t Size() const { return count_; }

private:
    std::size_t Home(const void* handle) const;
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
    void Grow();

    std::vector<const void*> slots_;  // null: empty
    std::size_t count_ = 0;
    int shift_ = 64;  // 64 - log2(slots_.size())
};

}  // namespace wce
