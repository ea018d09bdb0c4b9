#pragma once
// Internal to the device layer. The one table of every handle the layer hands out: files,
// searches, drawing objects and device contexts (windows, threads and events to come).
//
// A handle value (64 bits) is
//   bits 63..32  the slot's generation: 1 up to the last generation, never 0
//   bits 31..8   the slot's index
//   bits  7..0   the kind (HandleKind), never 0 or 0xFF
// A slot's generation goes up each time the slot is filled, and a slot that has used its last
// generation is never filled again, so a value once closed never names another object, even
// one at the same address. A slot reused a million times a second retires after 72 minutes; all
// 2^24 slots would last over 2000 years of that. Null, INVALID_HANDLE_VALUE (all ones) and small
// integers (such as a system colour index given as a brush) are never live values.
//
// A look-up takes no lock: it reads the slot's value, its object and its value again, and
// takes the object only when both reads give the handle. Adding and removing take the table's
// lock. Slots sit in blocks that never move and are never freed, so a look-up never reads
// freed table memory. The table does not keep a removed object alive while a look-up still
// uses it: a service whose handles one thread may use while another closes them holds its own
// lock across look-up and use (drawing holds GdiLock).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "platform/base/HandleObject.h"
#include "platform/base/Types.h"

namespace wce {

class HandleTable {
public:
    static constexpr std::uint32_t kLastGeneration = 0xFFFFFFFF;
    static constexpr std::size_t kSlots = std::size_t{1} << 24;

    // The process's table: made on first use and never destroyed, so that handles made or
    // closed by static constructors and destructors stay sound.
    static HandleTable& Instance();

    // Each slot gives generations firstGeneration .. lastGeneration; tests choose a narrow
    // range to reach the last generation.
    explicit HandleTable(std::uint32_t firstGeneration = 1, std::uint32_t lastGeneration = kLastGeneration);
    ~HandleTable();  // frees the objects still in the table
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // Takes the object and returns its handle value. Needing more than kSlots live handles
    // stops the process, as running out of memory would.
    std::uintptr_t Add(std::unique_ptr<HandleObject> object);
    // The live object of the value, or null.
    HandleObject* Find(std::uintptr_t value) const;
    // Takes the object out; its value is dead from then on. Null when the value is not live.
    std::unique_ptr<HandleObject> Remove(std::uintptr_t value);
    std::size_t LiveCount() const;
    // Counts the removals from every table, each made before its object is freed: an object found
    // for a value while the count stayed the same is still the value's object.
    static std::uint64_t Removals() { return s_removals.load(std::memory_order_acquire); }

    static HandleKind KindOf(std::uintptr_t value) { return static_cast<HandleKind>(value & kKindMask); }
    static std::uint32_t IndexOf(std::uintptr_t value) {
        return static_cast<std::uint32_t>((value >> kKindBits) & (kSlots - 1));
    }
    static std::uint32_t GenerationOf(std::uintptr_t value) {
        return static_cast<std::uint32_t>(value >> kGenerationShift);
    }

private:
    static_assert(sizeof(std::uintptr_t) == 8, "a handle value holds a 32-bit generation above index and kind");
    static constexpr int kKindBits = 8;
    static constexpr std::uintptr_t kKindMask = (std::uintptr_t{1} << kKindBits) - 1;
    static constexpr int kGenerationShift = 32;
    static constexpr int kBlockBits = 10;
    static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
    static constexpr std::size_t kBlocks = kSlots / kBlockSize;

    struct Slot {
        std::atomic<std::uintptr_t> value{0};  // the live handle value; 0 while empty
        std::atomic<HandleObject*> object{nullptr};
        std::uint32_t generation = 0;  // the last one given; changed under m_lock only
    };

    // Null while the slot's block has not been made.
    Slot* SlotAt(std::uint32_t index) const {
        Slot* block = m_blocks[index >> kBlockBits].load(std::memory_order_acquire);
        return block != nullptr ? block + (index & (kBlockSize - 1)) : nullptr;
    }
    // Caller holds m_lock.
    std::uint32_t TakeEmptySlot();

    std::array<std::atomic<Slot*>, kBlocks> m_blocks{};
    mutable std::mutex m_lock;
    std::vector<std::uint32_t> m_empty;  // emptied slots that may be filled again
    std::uint32_t m_used = 0;            // slots [0, m_used) have been filled at least once
    std::size_t m_live = 0;
    std::uint32_t m_firstGeneration;
    std::uint32_t m_lastGeneration;
    static inline std::atomic<std::uint64_t> s_removals{0};
};

inline HandleTable& HandleTable::Instance() {
    static HandleTable* table = new HandleTable();
    return *table;
}

inline HandleObject* HandleTable::Find(std::uintptr_t value) const {
    if (value == 0)
        return nullptr;  // an empty slot holds 0
    const Slot* slot = SlotAt(IndexOf(value));
    if (slot == nullptr || slot->value.load(std::memory_order_acquire) != value)
        return nullptr;
    HandleObject* object = slot->object.load(std::memory_order_acquire);
    // Emptied and filled again between the reads, the slot holds another value by now.
    return slot->value.load(std::memory_order_relaxed) == value ? object : nullptr;
}

// Handle types (HANDLE, HDC, HBRUSH ...) are pointers to tag types that are never objects: their
// values are table values, not addresses, and are only passed around and compared.
template <class Handle>
std::uintptr_t HandleValueOf(Handle handle) {
    static_assert(std::is_pointer_v<Handle>, "handles are tag pointers");
    return reinterpret_cast<std::uintptr_t>(handle);
}

template <class Handle>
Handle HandleFromValue(std::uintptr_t value) {
    static_assert(std::is_pointer_v<Handle>, "handles are tag pointers");
    return reinterpret_cast<Handle>(value);
}

// The handle of an object in the table; null for a null object.
template <class Handle>
Handle HandleOf(const HandleObject* object) {
    return HandleFromValue<Handle>(object != nullptr ? object->HandleValue() : 0);
}

// The live object behind handle when it is of Object's kind (Object::kKind), else null. Each
// kind has one class, so the kind tells the class.
template <class Object, class Handle>
Object* FindHandle(Handle handle) {
    const std::uintptr_t value = HandleValueOf(handle);
    if (HandleTable::KindOf(value) != Object::kKind)
        return nullptr;
    return static_cast<Object*>(HandleTable::Instance().Find(value));
}

template <class Handle, class Object>
Handle AddHandle(std::unique_ptr<Object> object) {
    static_assert(std::is_base_of_v<HandleObject, Object>);
    return HandleFromValue<Handle>(HandleTable::Instance().Add(std::move(object)));
}

// Takes the object of Object's kind out of the table; null when handle is not such a live handle.
template <class Object, class Handle>
std::unique_ptr<Object> RemoveHandle(Handle handle) {
    const std::uintptr_t value = HandleValueOf(handle);
    if (HandleTable::KindOf(value) != Object::kKind)
        return nullptr;
    return std::unique_ptr<Object>(static_cast<Object*>(HandleTable::Instance().Remove(value).release()));
}

// For the calls on kernel handles: the live object, or null with ERROR_INVALID_HANDLE set.
template <class Object>
Object* HandleAs(HANDLE handle) {
    Object* object = FindHandle<Object>(handle);
    if (object == nullptr)
        SetLastError(static_cast<DWORD>(ERROR_INVALID_HANDLE));
    return object;
}

}  // namespace wce
