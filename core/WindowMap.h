#pragma once
// The process-wide map from window handles to the CBaseWindow objects that own them, and the
// object whose window is being created (it receives the messages that arrive before its entry
// is in the map). User-interface thread only.
#include "platform/user/User.h"

class CBaseWindow;

struct WindowMapEntry {
    wce::HWND window;
    CBaseWindow* object;
};

inline constexpr int kWindowMapCapacity = 64;
inline constexpr int kWindowMapGrowth = 64;

class WindowMap {
public:
    // The entry is not copied: it stays where its owner keeps it until Remove.
    static bool Add(WindowMapEntry* entry);
    static void Remove(WindowMapEntry* entry);
    static CBaseWindow* Find(wce::HWND window);
    static int GetCount();

    // Returns the object that was being created before, so nested creations can restore it.
    static CBaseWindow* SetCreating(CBaseWindow* object);
    static CBaseWindow* GetCreating();
};
