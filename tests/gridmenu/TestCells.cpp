/*
 * Makes cells with ids from 1 to count and holds them twice: owning pointers keep them alive, and
 * a parallel array of raw pointers lists them in id order.
 */
#include "tests/gridmenu/TestCells.h"

#include <string>

#include "platform/base/WideString.h"

TestCells TestCells::Plain(int count) {
    TestCells cells;
    for (int id = 1; id <= count; ++id) {
        auto cell = std::make_unique<CGridMenuItem>();
        const std::u16string caption = wce::FromUtf8(std::to_string(id));
        cell->SetShowNumber(true);
        cell->SetNumberFormat(kNumberAlignCenter);
        cell->Init(caption.c_str(), 0, nullptr, id);
        cell->SetItemColors(kCellFace, kCellLabel);
        cells.m_array.push_back(cell.get());
        cells.m_cells.push_back(std::move(cell));
    }
    return cells;
}

TestCells TestCells::Japanese(int count, const std::vector<wce::WORD>& codes, CBitmapFont* font) {
    TestCells cells;
    // All codes are stored before the first address is handed to a cell, because a growing vector
    // would move them.
    cells.m_codes.reserve(count);
    // The codes repeat when there are fewer than count: three codes and five cells give 0, 1, 2,
    // 0, 1. The list must not be empty, as the remainder by zero is undefined.
    for (int i = 0; i < count; ++i)
        cells.m_codes.push_back(codes[i % codes.size()]);
    for (int id = 1; id <= count; ++id) {
        auto cell = std::make_unique<CJpnGridMenuItem>();
        cell->Init(nullptr, 0, &cells.m_codes[id - 1], font, id);
        cell->SetItemColors(kCellFace, kCellLabel);
        cell->SetNumberFormat(kNumberAlignLeft);
        cell->SetShowNumber(true);
        cells.m_array.push_back(cell.get());
        cells.m_cells.push_back(std::move(cell));
    }
    return cells;
}
