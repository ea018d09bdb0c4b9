/*
 * Turns the list's scroll position, row height and column widths into rectangles, and a y
 * coordinate back into a row index. Nothing is cached: each result is worked out from the current
 * fields, so painting and hit testing agree as long as both use the same values. RowRect is the
 * base from which the cell, check box and label rectangles are cut.
 */
#include "platform/user/controls/ListViewGeometry.h"

#include <algorithm>
#include <numeric>

namespace wce {

int ListViewGeometry::ContentWidth() const {
    return std::accumulate(columnWidths.begin(), columnWidths.end(), 0);
}

int ListViewGeometry::CountPerPage() const {
    // Integer division drops a partly shown row: a client 50 high with rows of 16 gives 3.
    return std::max(0, static_cast<int>(client.bottom - client.top)) / std::max(1, rowHeight);
}

RECT ListViewGeometry::RowRect(int index) const {
    const int y = client.top + (index - top) * rowHeight;
    return RECT{client.left - left, y, client.left - left + ContentWidth(), y + rowHeight};
}

RECT ListViewGeometry::FirstCellRect(int index) const {
    RECT cell = RowRect(index);
    cell.right = cell.left + (columnWidths.empty() ? 0 : columnWidths.front());
    return cell;
}

RECT ListViewGeometry::CheckBoxRect(int index) const {
    const RECT row = RowRect(index);
    // Without check boxes the result has no width, so no point lies in it.
    if (!checkBoxes)
        return RECT{row.left, row.top, row.left, row.bottom};
    const int x = row.left + kCheckBoxInset, y = row.top + (rowHeight - kCheckBox) / 2;
    return RECT{x, y, x + kCheckBox, y + kCheckBox};
}

RECT ListViewGeometry::LabelRect(int index) const {
    RECT label = FirstCellRect(index);
    if (checkBoxes)
        label.left = std::min<LONG>(label.right, CheckBoxRect(index).right + 1);
    return label;
}

RECT ListViewGeometry::CellRect(int index, int column) const {
    RECT cell = RowRect(index);
    if (column < 0 || static_cast<std::size_t>(column) >= columnWidths.size())
        return RECT{cell.right, cell.top, cell.right, cell.bottom};
    const int offset = std::accumulate(columnWidths.begin(), columnWidths.begin() + column, 0);
    cell.left += offset;
    cell.right = cell.left + columnWidths[static_cast<std::size_t>(column)];
    return cell;
}

int ListViewGeometry::RowAt(int y) const {
    // Tested before dividing, because division rounds towards zero and would put a y just above
    // the client in the top row.
    if (y < client.top)
        return -1;
    return top + (y - client.top) / std::max(1, rowHeight);
}

}  // namespace wce
