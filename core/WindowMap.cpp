/*
 * Keeps entry pointers in one growing array and searches it from the front, so the first match
 * wins. The object under creation is held apart from it.
 */
#include "core/WindowMap.h"

#include "core/CPtrArray.h"

namespace {

CPtrArray<WindowMapEntry*>& Entries() {
    // Built on first use, so it is ready whenever the first caller comes.
    static CPtrArray<WindowMapEntry*> entries(kWindowMapCapacity, kWindowMapGrowth);
    return entries;
}

CBaseWindow* creating = nullptr;

}  // namespace

bool WindowMap::Add(WindowMapEntry* entry) {
    return entry != nullptr && Entries().Add(entry) > 0;
}

void WindowMap::Remove(WindowMapEntry* entry) {
    Entries().Remove(entry);
}

CBaseWindow* WindowMap::Find(wce::HWND window) {
    if (window == nullptr)
        return nullptr;
    const CPtrArray<WindowMapEntry*>& entries = Entries();
    for (int i = 0; i < entries.GetCount(); ++i) {
        const WindowMapEntry* entry = entries.ElementAt(i);
        if (entry->window == window)
            return entry->object;
    }
    return nullptr;
}

int WindowMap::GetCount() {
    return Entries().GetCount();
}

// A nested creation passes the returned object back here when it ends.
CBaseWindow* WindowMap::SetCreating(CBaseWindow* object) {
    CBaseWindow* previous = creating;
    creating = object;
    return previous;
}

CBaseWindow* WindowMap::GetCreating() {
    return creating;
}
