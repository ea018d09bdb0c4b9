#pragma once
// "Word Search-Eng" (dialog 116): an English term and an "Exact match" box. One object lives
// from start-up to shut-down; the kanji meaning search shows it as "Meaning Search".
#include "words/CTermScreen.h"

class CESearchTermDlg : public CTermScreen {
public:
    CESearchTermDlg();
    ~CESearchTermDlg() override;

    void OnTextChange() override;
    void OnSize() override;
    // text at most 99 characters are kept; exact 0 or 1.
    virtual void SetTerm(const wce::WCHAR* text, int exact);
    // Copies the term into text (size characters with the terminator) and the box state.
    virtual void GetTerm(wce::WCHAR* text, int size, int* exact) const;
    virtual void Clear();

protected:
    const wce::WCHAR* StoredFieldText() const override { return m_term; }
    void StoreFieldText(const wce::WCHAR* text) override;

private:
    static wce::INT_PTR ESearchTermDlgProc(wce::HWND dialog, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);

    wce::WCHAR m_term[100] = {};

    static CESearchTermDlg* s_live;
};
