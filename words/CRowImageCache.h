#pragma once
// Bitmaps of the last 30 list rows drawn, so that a row painted again is only copied. Entries are
// replaced least recently used first, by the tick count of their last use.
#include "platform/gdi/Gdi.h"

struct RowImageKey {
    wce::DWORD lineStart;
    wce::BYTE position;  // the dictionary's position in the set
    int width;
    int height;
    wce::COLORREF ink;
    wce::COLORREF paper;
    unsigned parts;

    bool operator==(const RowImageKey&) const = default;
};

class CRowImageCache {
public:
    static constexpr int kEntries = 30;

    CRowImageCache() = default;
    ~CRowImageCache();
    CRowImageCache(const CRowImageCache&) = delete;
    CRowImageCache& operator=(const CRowImageCache&) = delete;

    // The bitmap of the row, its tick count refreshed; null when it is not held.
    wce::HBITMAP Find(const RowImageKey& key);
    // Takes the bitmap over in place of the entry used longest ago, whose bitmap is released.
    void Store(const RowImageKey& key, wce::HBITMAP bitmap);
    // Releases every bitmap; the entries are empty again.
    void Clear();
    // Rows held now.
    int Count() const;

private:
    struct Entry {
        RowImageKey key{};
        wce::DWORD tick = 0;
        wce::HBITMAP bitmap = nullptr;
    };
    Entry m_entries[kEntries];
};
