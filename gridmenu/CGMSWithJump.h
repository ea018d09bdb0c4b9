#pragma once
// The radical grid's scrollable grid: holding Up or Down past three pages of repeats shows a
// small window with a stroke-group label that changes while the key is held; releasing the key
// jumps to the start of that group.
#include <memory>

#include "gridmenu/CGridMenuScrollable.h"

class CBitmapFont;
class CRadicalStrokeCntWnd;

class CGMSWithJump : public CGridMenuScrollable {
public:
    // The repeat threshold is three pages of rows.
    CGMSWithJump(int columns, int rows);
    ~CGMSWithJump() override;

    using CGridMenuScrollable::Create;
    // Also makes the jump window when a jump font is set.
    bool CreateEx(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                  const wce::WCHAR* className, wce::WNDPROC windowProc, wce::HBRUSH background,
                  wce::DWORD extendedStyle) override;
    wce::LRESULT OnKeyDown(wce::WPARAM key, wce::LPARAM flags) override;
    wce::LRESULT OnKeyUp(wce::WPARAM key, wce::LPARAM flags) override;

    // Not owned; the large font.
    virtual void SetJumpFont(CBitmapFont* font);

    CRadicalStrokeCntWnd* GetJumpWindow() const { return m_jumpWindow.get(); }
    int GetJumpGroup() const { return m_jumpGroup; }
    int GetRepeatThreshold() const { return m_repeatThreshold; }
    // The stroke group (1 ... 9) of a 1-based cell index.
    static int GroupOfCell(int index);

private:
    enum Direction : wce::BYTE { Forward = 0, Back = 1 };

    void ResetRepeat();
    void AdvanceJumpLabel();
    bool JumpWindowShown() const;

    std::unique_ptr<CRadicalStrokeCntWnd> m_jumpWindow;
    CBitmapFont* m_jumpFont = nullptr;
    wce::BYTE m_repeatCount = 0;
    wce::BYTE m_repeatThreshold;
    wce::DWORD m_lastChange = 0;
    Direction m_direction = Forward;
    int m_jumpGroup = 1;
};
