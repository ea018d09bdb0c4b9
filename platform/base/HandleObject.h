#pragma once
// What a HANDLE points at. Every service's handle object derives from it, so that CloseHandle and
// the other calls can tell a live handle from a stale or foreign one before touching it.
#include <type_traits>
#include <typeinfo>

#include "platform/base/Types.h"

namespace wce {

struct HandleObject {
    HandleObject();
    virtual ~HandleObject();
    HandleObject(const HandleObject&) = delete;
    HandleObject& operator=(const HandleObject&) = delete;

    // Called by CloseHandle; a service whose handles must not be closed that way says no.
    virtual bool ClosesWithCloseHandle() const { return true; }
};

// True when handle is an object of the layer that has not been closed yet.
bool IsLiveHandle(HANDLE handle);

// The type of the live handle's object, or nullptr when handle is not live.
const std::type_info* LiveHandleType(HANDLE handle);

// The live handle as the given object type, or nullptr (with ERROR_INVALID_HANDLE set). T is
// HandleObject (any handle) or a final class, so that the type test is one comparison: file
// reads call this on every seek and read.
template <class T>
T* HandleAs(HANDLE handle)
{
    static_assert(std::is_same_v<T, HandleObject> || std::is_final_v<T>, "handle types are final classes");
    T* object = nullptr;
    if (const std::type_info* type = LiveHandleType(handle); type != nullptr) {
        if constexpr (std::is_same_v<T, HandleObject>) {
            object = handle;
        } else if (*type == typeid(T)) {
            object = static_cast<T*>(handle);
        }
    }
    if (object == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    return object;
}

}  // namespace wce
