#pragma once
// List view tests: a full-screen parent window (the log's "parent") holding one list view (id
// 1040), the parent's WM_NOTIFY lines in the order they came ("changed 2 new=0x3 old=0x0",
// "activate 2", ...), and answers to WM_MEASUREITEM / WM_DRAWITEM set by the test.
#include <functional>
#include <string>
#include <vector>

#include "platform/user/controls/ListViewControl.h"
#include "tests/user/UserFixture.h"

namespace user_test {

class ListViewTest : public UserTest {
protected:
    static constexpr int kListId = 1040;
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 268;

    void SetUp() override;

    // A list of the style (WS_CHILD | WS_VISIBLE are added) with one column of columnWidth
    // (when 0: the list's width less a vertical scroll bar, as the screens make it) and items
    // "Item 0".. with data 100 + i.
    wce::HWND MakeList(wce::DWORD style, int items, int columnWidth = 0, int height = kHeight);
    wce::LRESULT Send(wce::UINT message, wce::WPARAM wParam = 0, wce::LPARAM lParam = 0);
    void Insert(int index, const std::u16string& text, wce::LPARAM data);
    int Selected();  // the first selected item, -1 for none
    int Top();
    wce::RECT ItemRect(int index, wce::LONG part = wce::LVIR_BOUNDS);
    std::u16string Text(int index, int column = 0);
    void FocusList();

    std::vector<std::string> m_notes;
    std::function<void(wce::MEASUREITEMSTRUCT&)> m_measure;
    std::function<void(const wce::DRAWITEMSTRUCT&)> m_draw;
    wce::HWND m_parent = nullptr;
    wce::HWND m_list = nullptr;

private:
    std::optional<wce::LRESULT> Parent(wce::UINT message, wce::LPARAM lParam);
};

}  // namespace user_test
