#pragma once
// A growable array of pointer-sized elements (or, in a second instance, of fixed-size records):
// when full, the storage is replaced by one larger by the growth step and the elements copied.
#include <algorithm>
#include <memory>
#include <new>

template <class T = void*>
class CPtrArray {
public:
    CPtrArray(int initialCapacity, int growth) : m_growth(growth > 0 ? growth : 1) {
        if (initialCapacity > 0) {
            m_storage.reset(new (std::nothrow) T[static_cast<std::size_t>(initialCapacity)]);
            m_capacity = m_storage ? initialCapacity : 0;
        }
    }
    CPtrArray(const CPtrArray&) = delete;
    CPtrArray& operator=(const CPtrArray&) = delete;

    // The new count, or -1 when the storage could not grow (the array is unchanged).
    int Add(const T& value) {
        if (m_count == m_capacity && !Grow())
            return -1;
        m_storage[static_cast<std::size_t>(m_count)] = value;
        return ++m_count;
    }

    // Ignored outside 0..count-1; later elements move down.
    void RemoveAt(int index) {
        if (index < 0 || index >= m_count)
            return;
        T* data = m_storage.get();
        std::copy(data + index + 1, data + m_count, data + index);
        --m_count;
    }

    // Removes the first element equal to value, if any.
    void Remove(const T& value) {
        for (int i = 0; i < m_count; ++i) {
            if (m_storage[static_cast<std::size_t>(i)] == value) {
                RemoveAt(i);
                return;
            }
        }
    }

    // A value-initialised element outside 0..count-1.
    T ElementAt(int index) const {
        if (index < 0 || index >= m_count)
            return T{};
        return m_storage[static_cast<std::size_t>(index)];
    }

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    int GetGrowth() const { return m_growth; }

    // Count 0; the storage is kept.
    void Clear() { m_count = 0; }

    // Count and capacity 0; the storage is released.
    void Free() {
        m_storage.reset();
        m_capacity = 0;
        m_count = 0;
    }

private:
    bool Grow() {
        const int capacity = m_capacity + m_growth;
        std::unique_ptr<T[]> storage(new (std::nothrow) T[static_cast<std::size_t>(capacity)]);
        if (!storage)
            return false;
        std::copy(m_storage.get(), m_storage.get() + m_count, storage.get());
        m_storage = std::move(storage);
        m_capacity = capacity;
        return true;
    }

    int m_capacity = 0;
    int m_growth;
    int m_count = 0;
    std::unique_ptr<T[]> m_storage;
};
