/*
 * Holds drawn rows in a fixed array that Find and Store scan from end to end. The cache owns its
 * bitmaps and deletes them on replacement, in Clear and on destruction, so a handle got from Find
 * must not be deleted by the caller or used after a later Store or Clear.
 */
#include "words/CRowImageCache.h"

#include "platform/Windows.h"

using namespace wce;

CRowImageCache::~CRowImageCache() {
    OutputDebugString("~CRowImageCache()\n");
    Clear();
}

HBITMAP CRowImageCache::Find(const RowImageKey& key) {
    for (Entry& entry : m_entries) {
        if (entry.bitmap != nullptr && entry.key == key) {
            entry.tick = GetTickCount();
            return entry.bitmap;
        }
    }
    return nullptr;
}

void CRowImageCache::Store(const RowImageKey& key, HBITMAP bitmap) {
    Entry* oldest = &m_entries[0];
    for (Entry& entry : m_entries) {
        // With ticks 500, 300 and 0 the entry at 0 is replaced; among equal ticks the first one
        // stays chosen.
        if (entry.tick < oldest->tick) {
            oldest = &entry;
        }
    }
    if (oldest->bitmap != nullptr) {
        DeleteObject(oldest->bitmap);
    }
    oldest->key = key;
    oldest->bitmap = bitmap;
    // A tick count of 0 marks an empty entry; a row stored at the device's first millisecond
    // still counts as used.
    const DWORD now = GetTickCount();
    oldest->tick = now != 0 ? now : 1;
}

void CRowImageCache::Clear() {
    for (Entry& entry : m_entries) {
        if (entry.bitmap != nullptr) {
            DeleteObject(entry.bitmap);
        }
        entry = Entry{};
    }
}

int CRowImageCache::Count() const {
    int count = 0;
    for (const Entry& entry : m_entries) {
        count += entry.bitmap != nullptr ? 1 : 0;
    }
    return count;
}
