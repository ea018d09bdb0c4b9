#pragma once
// Cells for the grid tests, owned by the test as the system's owners own theirs.
#include <memory>
#include <vector>

#include "gridmenu/CGridMenuItem.h"
#include "gridmenu/CJpnGridMenuItem.h"

class CBitmapFont;

inline constexpr wce::COLORREF kCellFace = wce::RGB(0, 0, 0);
inline constexpr wce::COLORREF kCellLabel = wce::RGB(255, 255, 255);

class TestCells {
public:
    // count plain cells captioned with their ids, numbers shown and centred.
    static TestCells Plain(int count);
    // count Japanese cells showing codes (cycled), numbers shown left.
    static TestCells Japanese(int count, const std::vector<wce::WORD>& codes, CBitmapFont* font);

    CGridMenuItem** Array() { return m_array.data(); }
    int Count() const { return static_cast<int>(m_array.size()); }
    CGridMenuItem* At(int index) const { return m_array[index - 1]; }  // 1-based

private:
    std::vector<std::unique_ptr<CGridMenuItem>> m_cells;
    std::vector<CGridMenuItem*> m_array;
    std::vector<wce::WORD> m_codes;
};
