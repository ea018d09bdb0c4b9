#pragma once
// The system's message box: a full-screen screen whose body is a read-only scrolling text
// field, whose title is the caption and whose menu bar carries the answers (OK, or Yes and No).
// Made for one box and deleted after it.
#include <string>

#include "core/CScreen.h"

class CMessageBoxDlg : public CScreen {
public:
    CMessageBoxDlg(const wce::WCHAR* text, const wce::WCHAR* caption, wce::UINT kind);
    ~CMessageBoxDlg() override;

    // 1, 6 or 7 for an answer, 40040 for the Back key, 2 when the box lost the foreground.
    int Run(wce::HWND owner, wce::HINSTANCE instance) override;

private:
    static wce::INT_PTR MessageBoxProc(wce::HWND dialog, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);

    wce::BOOL OnInitDialog(wce::HWND dialog);
    // Drops the field's scroll bar when the whole text fits in one page.
    void FitScrollBar();
    void LayOut();
    // Up and Down releases move a page while the text has further to go.
    bool OnKeyUp(wce::WPARAM key);
    wce::BOOL OnCommand(wce::WPARAM wParam);
    wce::HWND Field() const;

    std::u16string m_text;
    std::u16string m_caption;
    wce::UINT m_kind;

    static CMessageBoxDlg* s_live;
};
