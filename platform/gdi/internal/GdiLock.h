#pragma once
// Internal to the drawing layer (its back ends and the test driver include it too).
// One lock guards all drawing, because a worker thread paints too. Every drawing function takes
// it; the window layer holds it around a whole paint or a screen update. It is recursive.
#include <mutex>

namespace wce {

std::recursive_mutex& GdiLock();

using GdiLockGuard = std::lock_guard<std::recursive_mutex>;

}  // namespace wce
