#pragma once
// Internal to the window layer: the edit control, window class "Edit" (constants in
// EditControl.h). Single-line: a caret that blinks on the layer's clock, typing, Back, the
// stylus and EM_SETSEL select, the text scrolls sideways to keep the caret in view. Multi-line:
// word wrap at the client width and its own vertical scroll bar, hidden while the text fits;
// dropping WS_VSCROLL with SWP_FRAMECHANGED gives the bar's width back to the text.
#include <string>

#include "platform/user/User.h"
#include "platform/user/controls/EditControl.h"
#include "platform/user/controls/EditText.h"
#include "platform/user/controls/EditView.h"

namespace wce {

// Registers the class; the layer's table of built-in classes calls it once per process.
ATOM RegisterEditClass();

class Edit {
public:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static constexpr UINT_PTR kCaretTimer = 1;
    static constexpr UINT kCaretBlink = 500;

    Edit(HWND window, DWORD style);
    static Edit* Of(HWND window);

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleEditMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleScrollMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate(const CREATESTRUCT* create);
    void OnPaint();
    void OnChar(WCHAR character);
    void OnKeyDown(UINT key);
    void OnPenDown(POINT point);
    void OnPenMove(POINT point);
    void OnSetFocus();
    void OnKillFocus();
    void OnCaretTimer();
    void OnFrameChanged();
    void OnScroll(WORD code, int position);

    DWORD Style() const;
    bool Multiline() const { return (Style() & ES_MULTILINE) != 0; }
    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
    bool ShowsCaret() const;
    std::u16string Shown() const;

    // Lays the text out for the client area, showing or hiding the scroll bar as it needs.
    void Layout();
    void UpdateScrollBar();
    void ScrollToLine(int line);
    void MoveCaret(int index, bool extend);
    void RestartCaret();
    void InvalidateCaret();
    void Invalidate();
    // After every change of the text: redraw, EN_UPDATE then EN_CHANGE. False when a
    // notification destroyed the control.
    bool Changed();
    bool Notify(WORD code);
    bool Insert(std::u16string_view text, bool byUser);
    HBRUSH ControlColor(HDC dc);

    HWND m_window;
    EditText m_text;
    EditView m_view;
    bool m_focused = false;
    bool m_caretOn = false;
    bool m_penSelecting = false;
    bool m_modified = false;
    bool m_hasBar;              // the control keeps a vertical scroll bar (WS_VSCROLL when made)
    bool m_barShown;            // it showed at the last layout
    bool m_settingBar = false;  // the bar is being shown or hidden by the control itself
    WCHAR m_passwordChar;
};

}  // namespace wce
