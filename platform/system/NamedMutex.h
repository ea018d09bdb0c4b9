#pragma once
// Internal to the device layer. The object behind a CreateMutex handle. Handles of one name in
// this process share one lock; the first of them holds the name's lock file in the device
// root, which tells other processes that the mutex exists.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/HandleObject.h"
#include "platform/system/LockFile.h"

namespace wce {

class NamedMutex : public HandleObject {
public:
    static constexpr HandleKind kKind = HandleKind::Mutex;

    // The lock a name's handles share while any is open.
    struct Shared {
        std::filesystem::path root;
        std::u16string name;
        LockFile lock;  // held: this process made the mutex
        ~Shared();
    };

    explicit NamedMutex(std::shared_ptr<Shared> shared) : HandleObject(kKind), m_shared(std::move(shared)) {}

private:
    std::shared_ptr<Shared> m_shared;  // null for an unnamed mutex
};

}  // namespace wce
