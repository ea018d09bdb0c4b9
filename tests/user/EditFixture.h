#pragma once
// Edit controls under a shown parent at the screen's corner: the parent records the control's
// notifications (with the text each one saw) and its colour queries apart, and may answer the
// queries with a brush of its own.
#include <string>
#include <vector>

#include "platform/user/controls/EditControl.h"
#include "tests/user/UserFixture.h"

namespace user_test {

class EditTest : public UserTest {
protected:
    static constexpr int kId = 1004;

    void SetUp() override;
    // An edit of the given style (WS_CHILD | WS_VISIBLE added) in parent client coordinates,
    // which are screen coordinates here.
    wce::HWND MakeEdit(wce::DWORD style, int x, int y, int width, int height, const wce::WCHAR* text = u"");
    void Focus();
    // Presses the keys of a text of lower-case letters, digits and spaces.
    void Type(const std::string& text);
    std::u16string Text();
    std::pair<int, int> Selection();
    wce::LRESULT Send(wce::UINT message, wce::WPARAM wParam = 0, wce::LPARAM lParam = 0);
    wce::RECT ClientOnScreen();
    wce::RECT FormatOnScreen();
    wce::DWORD Style();
    // Pixels of the text colour (black) in a screen rectangle.
    int Ink(const wce::RECT& rect) const;

    wce::HWND m_parent = nullptr;
    wce::HWND m_edit = nullptr;
    std::vector<std::string> m_notes;    // "EN_UPDATE", "EN_CHANGE abc" ...
    std::vector<std::string> m_colours;  // "WM_CTLCOLOREDIT" or "WM_CTLCOLORSTATIC", each paint
    wce::HBRUSH m_answerBrush = nullptr;
    // Run by the parent when it gets kLater: work that must not block the test (a modal loop).
    static constexpr wce::UINT kLater = wce::WM_APP + 7;
    std::function<void()> m_later;
};

}  // namespace user_test
