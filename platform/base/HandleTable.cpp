#include "platform/base/HandleTable.h"

#include <cstdio>
#include <cstdlib>

namespace wce {

namespace {

[[noreturn]] void StopForFullTable() {
    std::fprintf(stderr, "nerika: the handle table is full (%zu live handles)\n", HandleTable::kSlots);
    std::abort();
}

}  // namespace

HandleTable::HandleTable(std::uint32_t firstGeneration, std::uint32_t lastGeneration)
    : m_firstGeneration(firstGeneration < 1 ? 1 : firstGeneration),
      m_lastGeneration(lastGeneration < m_firstGeneration ? m_firstGeneration : lastGeneration) {}

HandleTable::~HandleTable() {
    for (std::atomic<Slot*>& entry : m_blocks) {
        Slot* block = entry.load(std::memory_order_relaxed);
        if (block == nullptr)
            continue;
        for (std::size_t i = 0; i < kBlockSize; ++i)
            delete block[i].object.load(std::memory_order_relaxed);
        delete[] block;
    }
}

std::uint32_t HandleTable::TakeEmptySlot() {
    if (!m_empty.empty()) {
        const std::uint32_t index = m_empty.back();
        m_empty.pop_back();
        return index;
    }
    if (m_used == kSlots)
        StopForFullTable();
    const std::uint32_t index = m_used++;
    std::atomic<Slot*>& block = m_blocks[index >> kBlockBits];
    if (block.load(std::memory_order_relaxed) == nullptr)
        block.store(new Slot[kBlockSize], std::memory_order_release);
    SlotAt(index)->generation = m_firstGeneration - 1;
    return index;
}

std::uintptr_t HandleTable::Add(std::unique_ptr<HandleObject> object) {
    std::lock_guard guard(m_lock);
    const std::uint32_t index = TakeEmptySlot();
    Slot& slot = *SlotAt(index);
    ++slot.generation;
    const std::uintptr_t value = (std::uintptr_t{slot.generation} << kGenerationShift) |
                                 (std::uintptr_t{index} << kKindBits) | static_cast<std::uintptr_t>(object->Kind());
    object->m_handle = value;
    // The object before the value: a look-up that reads the value also reads the object.
    slot.object.store(object.release(), std::memory_order_release);
    slot.value.store(value, std::memory_order_release);
    ++m_live;
    return value;
}

std::unique_ptr<HandleObject> HandleTable::Remove(std::uintptr_t value) {
    std::lock_guard guard(m_lock);
    Slot* slot = value != 0 ? SlotAt(IndexOf(value)) : nullptr;
    if (slot == nullptr || slot->value.load(std::memory_order_relaxed) != value)
        return nullptr;
    std::unique_ptr<HandleObject> object(slot->object.load(std::memory_order_relaxed));
    slot->value.store(0, std::memory_order_relaxed);
    s_removals.fetch_add(1, std::memory_order_release);
    // Released after the value is cleared: a look-up that reads this or a later object reads
    // the slot's value as changed on its second read.
    slot->object.store(nullptr, std::memory_order_release);
    // A slot that has given its last generation stays empty for good, so no value comes back.
    if (slot->generation < m_lastGeneration)
        m_empty.push_back(IndexOf(value));
    --m_live;
    return object;
}

std::size_t HandleTable::LiveCount() const {
    std::lock_guard guard(m_lock);
    return m_live;
}

}  // namespace wce
