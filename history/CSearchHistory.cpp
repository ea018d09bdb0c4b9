/*
 * Keeps the recent records in a circular array where m_read marks the oldest and m_write the next
 * free slot. Lookups turn an age (0 for the newest) into a slot by counting back from m_write.
 * Loading replays the file through AddToHistory, so saving writes in the opposite order to Get.
 */
#include "history/CSearchHistory.h"

#include "history/HistoryFileLayout.h"
#include "platform/Windows.h"

using namespace wce;

CSearchHistory::~CSearchHistory() {
    OutputDebugString(u"~CSearchHistory()\n");
}

int CSearchHistory::SlotOf(int index) const {
    // Adding 60 keeps the dividend positive, as % of a negative is negative: m_write 0 and index 0
    // give 59 % 30 = 29.
    return (m_write - 1 - index + 2 * kSlots) % kSlots;
}

int CSearchHistory::Count() const {
    return (m_write - m_read + kSlots) % kSlots;
}

HistoryRecord CSearchHistory::Get(int index) const {
    if (index < 0 || index >= Count()) {
        return HistoryRecord{};
    }
    return m_slots[SlotOf(index)];
}

// Searches from the newest; found == count means no equal record. With the match at age 2, ages 1
// and 0 move to 2 and 1, m_write steps back onto the newest slot, and the count stays the same.
bool CSearchHistory::AddToHistory(const HistoryRecord& record) {
    int count = Count();
    int found = 0;
    while (found < count && !(m_slots[SlotOf(found)] == record)) {
        ++found;
    }
    if (found == 0 && count > 0) {
        return true;  // already the newest: nothing moves
    }
    if (found < count) {
        // The newer records move one place older over it; the newest slot is given up.
        for (int k = found; k > 0; --k) {
            m_slots[SlotOf(k)] = m_slots[SlotOf(k - 1)];
        }
        m_write = (m_write - 1 + kSlots) % kSlots;
    } else if (count == kCapacity) {
        // Dropping the oldest first stops m_write from catching up with m_read, which would read
        // as empty.
        m_read = (m_read + 1) % kSlots;
    }
    m_slots[m_write] = record;
    m_write = (m_write + 1) % kSlots;
    m_changed = true;
    return true;
}

void CSearchHistory::Clear() {
    m_changed = m_changed || Count() > 0;
    m_read = 0;
    m_write = 0;
}

bool CSearchHistory::LoadHistory(HANDLE file) {
    bool any = false;
    BYTE bytes[kHistoryRecordBytes];
    DWORD read = 0;
    while (ReadFile(file, bytes, kHistoryRecordBytes, &read, nullptr) && read == kHistoryRecordBytes) {
        HistoryRecord record;
        if (!DecodeHistoryRecord(bytes, record)) {
            break;
        }
        AddToHistory(record);
        any = true;
    }
    return any;
}

bool CSearchHistory::SaveHistory(HANDLE file) const {
    BYTE bytes[kCapacity * kHistoryRecordBytes];
    int count = Count();
    for (int i = 0; i < count; ++i) {
        EncodeHistoryRecord(Get(count - 1 - i), bytes + i * kHistoryRecordBytes);
    }
    DWORD size = static_cast<DWORD>(count * kHistoryRecordBytes);
    DWORD written = 0;
    return size == 0 || (WriteFile(file, bytes, size, &written, nullptr) && written == size);
}
