/*
 * Runs a CMessageBoxDlg and returns its answer; texts given by number are loaded first and take
 * the same path.
 */
#include "core/MessageBox.h"

#include "core/CMessageBoxDlg.h"

using namespace wce;

int ShowMessageBox(HWND owner, const WCHAR* text, const WCHAR* caption, UINT kind) {
    CMessageBoxDlg box(text, caption, kind);
    return box.Run(owner, GetModuleHandle(nullptr));
}

int MessageBoxById(HWND owner, UINT textId, UINT captionId, UINT kind) {
    HINSTANCE instance = GetModuleHandle(nullptr);
    // Zeroed first, so a string that is not found shows as empty text.
    WCHAR text[kMessageTextChars] = {};
    WCHAR caption[kMessageTextChars] = {};
    LoadString(instance, textId, text, kMessageTextChars);
    LoadString(instance, captionId, caption, kMessageTextChars);
    return ShowMessageBox(owner, text, caption, kind);
}
