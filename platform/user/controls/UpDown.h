#pragma once
// Internal to the window layer: the up-down control, class "msctls_updown32": two arrow buttons
// (stacked, or side by side with UDS_HORZ) that step a position within a range, held arrows
// repeating on the clock. Its buddy shows the position: a list box buddy is the device's spinner
// (the position is the list's selection and its items are the range, the up arrow going to the
// item before), any other buddy shows the number with UDS_SETBUDDYINT.
#include "platform/user/User.h"
#include "platform/user/controls/UpDownControl.h"

namespace wce {

// Registers the class (the layer's built-in class table calls it once): its atom, or 0.
ATOM RegisterUpDownClass();

class UpDown {
public:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    enum class Part { None, Up, Down };

    explicit UpDown(HWND window);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    DWORD Style() const;
    bool Horizontal() const { return (Style() & UDS_HORZ) != 0; }

    // The buddy. With UDS_ARROWKEYS its Up and Down keys step the position.
    HWND SetBuddy(HWND buddy);
    HWND SiblingMadeBefore() const;
    void AlignToBuddy();
    bool BuddyIsList() const;
    static LRESULT BuddyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void BuddyGone();

    // The position.
    void Limits(int* low, int* high) const;
    int StepTowardsUpper() const;
    int Position(bool* error) const;
    int SetPosition(int position);
    void ShowPosition();
    void Step(Part part);
    void SendScroll(WORD code, int position);

    // The stylus and drawing.
    RECT PartRect(Part part) const;
    Part PartAt(POINT point) const;
    void PenDown(POINT point);
    void PenMove(POINT point);
    void EndPress(bool notify);
    void Repeat();
    void Paint();
    void DrawButton(HDC dc, Part part);

    HWND m_window;
    HWND m_buddy = nullptr;
    WNDPROC m_buddyProcedure = nullptr;  // the buddy's own procedure while its keys come here first
    int m_lower = 100;                   // the device's default range runs from 100 down to 0
    int m_upper = 0;
    int m_position = 0;
    Part m_pressed = Part::None;
    bool m_penOver = false;
};

}  // namespace wce
