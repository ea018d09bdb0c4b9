#pragma once
// Internal to the window layer: the list view's items (texts by column, data and state) and the
// orders they can be put in. Holds no window: the list view sends the notifications.
#include <string>
#include <vector>

#include "platform/user/controls/ListViewControl.h"

namespace wce {

struct ListViewItem {
    std::vector<std::u16string> texts;  // by column; missing columns are empty
    LPARAM data = 0;
    UINT state = 0;
};

class ListViewItems {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    ListViewItem& At(int index) { return m_items[static_cast<std::size_t>(index)]; }
    const ListViewItem& At(int index) const { return m_items[static_cast<std::size_t>(index)]; }

    // index past the end appends; returns where the item went.
    int Insert(int index, ListViewItem item);
    void Remove(int index);
    void Clear() { m_items.clear(); }
    void Reserve(int count);

    const std::u16string& Text(int index, int column) const;
    void SetText(int index, int column, std::u16string text);

    // Where an item of that text goes in a list kept sorted by text, ignoring case.
    int SortedPosition(const std::u16string& text, bool descending) const;
    // Stable sort by the caller's comparison of item data.
    void Sort(PFNLVCOMPARE compare, LPARAM sortValue);

    // The next item after start (-1: from the first) whose state has all the flags' bits
    // (LVNI_FOCUSED, LVNI_SELECTED); LVNI_ABOVE searches upwards. -1 when none.
    int Next(int start, UINT flags) const;
    int CountWith(UINT stateBits) const;

private:
    std::vector<ListViewItem> m_items;
};

}  // namespace wce
