#pragma once
// A list of owned pointers with a read cursor. Destruction deletes every element once, in order.
#include "core/CPtrArray.h"
#include "platform/base/Debug.h"

inline constexpr int kCellListCapacity = 64;
inline constexpr int kCellListGrowth = 64;

template <class T>
class CCellList {
public:
    CCellList() : m_cells(kCellListCapacity, kCellListGrowth) {}
    ~CCellList() {
        wce::OutputDebugString("~CCellList()\n");
        Reset();
        for (int i = 0; i < m_cells.GetCount(); ++i)
            delete m_cells.ElementAt(i);
        m_cells.Free();
    }
    CCellList(const CCellList&) = delete;
    CCellList& operator=(const CCellList&) = delete;

    // Takes ownership of cell; the new count, or -1 (cell then stays the caller's).
    int Add(T* cell) { return m_cells.Add(cell); }
    // The element at the cursor, advancing it; null at the end.
    T* GetNext() {
        if (m_cursor >= m_cells.GetCount())
            return nullptr;
        return m_cells.ElementAt(m_cursor++);
    }
    void Reset() { m_cursor = 0; }
    int GetCount() const { return m_cells.GetCount(); }
    T* ElementAt(int index) const { return m_cells.ElementAt(index); }

private:
    CPtrArray<T*> m_cells;
    int m_cursor = 0;
};
