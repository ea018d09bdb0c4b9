#pragma once
// "Search Options" (dialog 113): the kanji whose compounds are wanted, drawn large, with the
// "Limit to start" and "Exact match" boxes. One object lives from start-up to shut-down and keeps
// its kanji and flags between runs.
#include "core/CScreen.h"

class CBitmapFont;

// The flags' bits.
inline constexpr wce::BYTE kLimitToStartFlag = 1;
inline constexpr wce::BYTE kExactMatchFlag = 2;

class CWordSearchParamDlg : public CScreen {
public:
    CWordSearchParamDlg();
    ~CWordSearchParamDlg() override;

    // The large font; the kanji's box is twice its character size.
    virtual void SetFont(CBitmapFont* font);
    // 40002 Next, 40040 Back, 40046 New Search, 2 when cancelled by the platform, or a failure.
    int Run(wce::HWND owner, wce::HINSTANCE instance) override;
    virtual void OnPaint();
    virtual void OnNext();
    virtual void OnEnd(int command);
    virtual void OnDialogStart();
    // The kanji as its two JIS X 0208 bytes, row then cell.
    virtual void SetKanji(const wce::BYTE kanji[2]);
    virtual void GetFlags(wce::BYTE* flags) const;
    virtual void GetKanji(wce::BYTE kanji[2]) const;
    virtual void ClearFlags();
    virtual void SetFlags(wce::BYTE flags);

    // Where the kanji is drawn, in client coordinates.
    wce::RECT KanjiBox() const;

    static CWordSearchParamDlg* Live() { return s_live; }

private:
    static wce::INT_PTR WSParamDialogProc(wce::HWND dialog, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);
    wce::BOOL OnCommand(wce::WPARAM wParam);

    CBitmapFont* m_font = nullptr;
    wce::BYTE m_flags = 0;
    wce::BYTE m_kanji[2] = {};
    int m_boxLeft = 0;
    int m_boxTop = 0;
    int m_boxWidth = 0;
    int m_boxHeight = 0;

    static CWordSearchParamDlg* s_live;
};
