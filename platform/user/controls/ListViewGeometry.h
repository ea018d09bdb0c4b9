#pragma once
// Internal to the window layer: where the list view's rows, check boxes and labels are in its
// client area. Rows are whole rows of one height from the top index down; the columns lie side
// by side from the horizontal scroll offset leftwards.
#include <vector>

#include "platform/user/User.h"

namespace wce {

struct ListViewGeometry {
    static constexpr int kCheckBox = 13;      // the check box square, frame included
    static constexpr int kCheckBoxInset = 2;  // from the row's left edge
    static constexpr int kTextInset = 2;      // from a cell's edges to its text

    RECT client{};
    int rowHeight = 1;
    int top = 0;   // index of the first row shown
    int left = 0;  // pixels scrolled to the right
    bool checkBoxes = false;
    std::vector<int> columnWidths;

    int ContentWidth() const;
    // Rows that fit whole in the client area.
    int CountPerPage() const;
    // The row's rectangle across all columns (client coordinates; may lie outside the client).
    RECT RowRect(int index) const;
    // Column 0's cell of the row, and the part of it after the check box.
    RECT FirstCellRect(int index) const;
    RECT LabelRect(int index) const;
    RECT CheckBoxRect(int index) const;
    // Cell of column (> 0) in the row.
    RECT CellRect(int index, int column) const;
    // The row under y (client), whether or not an item is there; -1 above the client.
    int RowAt(int y) const;
};

}  // namespace wce
