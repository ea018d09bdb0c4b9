#pragma once
// The entries and kanji shown most recently, newest first: a ring of 30 slots holding at most
// 29 records (a full ring would look empty). Made once at start-up, kept until shut-down.
#include "history/HistoryRecord.h"
#include "platform/base/Types.h"

class CSearchHistory {
public:
    static constexpr int kSlots = 30;
    static constexpr int kCapacity = kSlots - 1;

    CSearchHistory() = default;
    ~CSearchHistory();
    CSearchHistory(const CSearchHistory&) = delete;
    CSearchHistory& operator=(const CSearchHistory&) = delete;

    // Puts record in as the newest; an equal record already held moves there instead, and the
    // oldest goes when 29 are held. Always true.
    bool AddToHistory(const HistoryRecord& record);
    int Count() const;
    // Record index, 0 the newest; outside 0..Count()-1 an empty record of kind 0.
    HistoryRecord Get(int index) const;
    void Clear();

    // Adds the file's records in file order (oldest first) up to the first short read or the
    // first unsound record; true when at least one record was read.
    bool LoadHistory(wce::HANDLE file);
    // Writes the records oldest first; false when the write fell short.
    bool SaveHistory(wce::HANDLE file) const;

    // Whether the records changed since the last MarkSaved (a save or a load of the file).
    bool IsChanged() const { return m_changed; }
    void MarkSaved() { m_changed = false; }

private:
    int SlotOf(int index) const;

    HistoryRecord m_slots[kSlots];
    int m_read = 0;   // slot of the oldest record
    int m_write = 0;  // slot the next record goes into
    bool m_changed = false;
};
