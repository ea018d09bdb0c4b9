/*
 * Keeps an English search term and its exact-match flag, and leaves the screen's behaviour to
 * CTermScreen. Callers preset and read the pair through SetTerm and GetTerm, while StoreFieldText
 * replaces only the term. The static dialog procedure forwards messages to the object in s_live.
 */
#include "words/CESearchTermDlg.h"

#include "resources/ResourceIds.h"
#include "resources/WordSearchIds.h"
#include "words/TermText.h"

using namespace wce;

CESearchTermDlg* CESearchTermDlg::s_live = nullptr;

CESearchTermDlg::CESearchTermDlg()
    : CTermScreen(IDD_ENGLISH_TERM, ESearchTermDlgProc, IDC_ENGLISH_TERM, IDB_OPTIONS_TILE) {
    s_live = this;
}

CESearchTermDlg::~CESearchTermDlg() {
    OutputDebugString("~CESearchTermDlg()\n");
    if (s_live == this) {
        s_live = nullptr;
    }
}

void CESearchTermDlg::OnTextChange() {
    CTermScreen::OnTextChange();
}

void CESearchTermDlg::OnSize() {
    CTermScreen::OnSize();
}

void CESearchTermDlg::SetTerm(const WCHAR* text, int exact) {
    CopyTerm(m_term, kTermCapacity, text);
    // Any nonzero value is stored as 1.
    m_exact = exact != 0 ? 1 : 0;
}

void CESearchTermDlg::GetTerm(WCHAR* text, int size, int* exact) const {
    // Either output may be null when the caller wants just the other one.
    if (text != nullptr) {
        CopyTerm(text, size, m_term);
    }
    if (exact != nullptr) {
        *exact = m_exact;
    }
}

void CESearchTermDlg::Clear() {
    m_term[0] = 0;
    m_exact = 0;
}

void CESearchTermDlg::StoreFieldText(const WCHAR* text) {
    CopyTerm(m_term, kTermCapacity, text);
}

INT_PTR CESearchTermDlg::ESearchTermDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    OutputDebugString("ESearchTermDlgProc:\t");
    CESearchTermDlg* screen = s_live;
    // Without a live object the message is reported as unhandled, leaving it to the default dialog
    // processing.
    if (screen == nullptr) {
        return FALSE;
    }
    return screen->HandleMessage(dialog, message, wParam, lParam);
}
