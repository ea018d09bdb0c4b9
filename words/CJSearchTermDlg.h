#pragma once
// "Word Search-Jpn" (dialog 121): a term typed in romaji, shown converted to kana under the field
// in the small font as it is typed, and an "Exact match" box. One object lives from start-up to
// shut-down; the kanji reading search shows it as "Reading Search".
#include "render/CEUCTextBlitter.h"
#include "words/CTermScreen.h"

class CBitmapFont;

class CJSearchTermDlg : public CTermScreen {
public:
    explicit CJSearchTermDlg(CBitmapFont* smallFont);
    ~CJSearchTermDlg() override;

    // Lays out the field and the kana area under it.
    void OnSize() override;
    // Converts the field to kana, redraws the kana area and enables Next while there is text.
    void OnTextChange() override;
    virtual wce::HBRUSH DialogBackground() const;
    static wce::HBRUSH StaticBackground();
    void OnPaint() override;
    virtual void DrawKana(wce::HDC dc);
    // kana none: the conversion of romaji. At most 99 characters or bytes are kept.
    virtual void SetTerm(const wce::WCHAR* romaji, const char* kana, int exact);
    // Either output may be none; the kana term is taken with its final n made kana.
    virtual void GetTerm(wce::WCHAR* romaji, char* kana, int size, int* exact) const;
    virtual void Clear();

    // What the kana line shows now.
    const char* GetKana() const { return m_kana; }
    // The kana area in dialog coordinates.
    wce::RECT KanaArea() const;

protected:
    const wce::WCHAR* StoredFieldText() const override { return m_romaji; }
    void StoreFieldText(const wce::WCHAR* text) override;

private:
    static wce::INT_PTR JSearchTermDlgProc(wce::HWND dialog, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);
    void Convert();

    wce::WCHAR m_romaji[100] = {};
    char m_kana[100] = {};
    CBitmapFont* m_font;
    CEUCTextBlitter m_blitter;

    static CJSearchTermDlg* s_live;
};
