/*
 * Keeps the list's items in display order, so an item's index is its position in the vector and
 * shifts when items are inserted, removed or sorted. Text access tolerates bad indexes and missing
 * columns, while At leaves the check to its caller. Searches and counts work on the state bits
 * stored in each item.
 */
#include "platform/user/controls/ListViewItems.h"

#include <algorithm>

#include "platform/base/CaseFold.h"

namespace wce {
namespace {

const std::u16string kNoText;

UINT StateBitsOf(UINT flags) {
    // Other flags, such as LVNI_ABOVE, add no bits; with no bits at all, Next accepts the first
    // item it reaches.
    return ((flags & LVNI_FOCUSED) != 0 ? LVIS_FOCUSED : 0) | ((flags & LVNI_SELECTED) != 0 ? LVIS_SELECTED : 0);
}

}  // namespace

int ListViewItems::Insert(int index, ListViewItem item) {
    // A negative index inserts at the front.
    const int at = std::clamp(index, 0, Count());
    m_items.insert(m_items.begin() + at, std::move(item));
    return at;
}

void ListViewItems::Remove(int index) {
    if (Valid(index))
        m_items.erase(m_items.begin() + index);
}

void ListViewItems::Reserve(int count) {
    if (count > 0)
        m_items.reserve(static_cast<std::size_t>(count));
}

// The reference points into the item or to the shared empty string, so it must not be kept across
// a change to the items.
const std::u16string& ListViewItems::Text(int index, int column) const {
    if (!Valid(index) || column < 0)
        return kNoText;
    const auto& texts = At(index).texts;
    return static_cast<std::size_t>(column) < texts.size() ? texts[static_cast<std::size_t>(column)] : kNoText;
}

void ListViewItems::SetText(int index, int column, std::u16string text) {
    if (!Valid(index) || column < 0)
        return;
    auto& texts = At(index).texts;
    // Columns skipped over become empty: setting column 3 on an item with one text leaves columns
    // 1 and 2 blank.
    if (texts.size() <= static_cast<std::size_t>(column))
        texts.resize(static_cast<std::size_t>(column) + 1);
    texts[static_cast<std::size_t>(column)] = std::move(text);
}

int ListViewItems::SortedPosition(const std::u16string& text, bool descending) const {
    const std::u16string key = FoldCase(text);
    // After the items that sort equal, so equal texts keep their insertion order.
    const auto after = std::find_if(m_items.begin(), m_items.end(), [&](const ListViewItem& item) {
        const std::u16string other = FoldCase(item.texts.empty() ? kNoText : item.texts.front());
        // Finds the first item that must come after the key: ascending, "b" into a, b, c gives 2.
        return descending ? other < key : key < other;
    });
    return static_cast<int>(after - m_items.begin());
}

void ListViewItems::Sort(PFNLVCOMPARE compare, LPARAM sortValue) {
    if (compare == nullptr)
        return;
    std::stable_sort(m_items.begin(), m_items.end(), [&](const ListViewItem& a, const ListViewItem& b) {
        return compare(a.data, b.data, sortValue) < 0;
    });
}

int ListViewItems::Next(int start, UINT flags) const {
    const UINT bits = StateBitsOf(flags);
    const bool upwards = (flags & LVNI_ABOVE) != 0;
    const int step = upwards ? -1 : 1;
    // The start item itself is not tested. Upwards from -1 begins at Count(), so the last item is
    // looked at first.
    int index = start < 0 ? (upwards ? Count() : -1) : start;
    for (index += step; Valid(index); index += step)
        if ((At(index).state & bits) == bits)
            return index;
    return -1;
}

int ListViewItems::CountWith(UINT stateBits) const {
    // One matching bit is enough here, whereas Next wants them all.
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [&](const ListViewItem& item) { return (item.state & stateBits) != 0; }));
}

}  // namespace wce
