/*
 * Creates the lock on first use and never destroys it.
 */
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

std::recursive_mutex& GdiLock() {
    static std::recursive_mutex* lock = new std::recursive_mutex();
    return *lock;
}

}  // namespace wce
