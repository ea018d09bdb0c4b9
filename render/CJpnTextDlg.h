#pragma once
// The text screen: an EUC-JP text in a scrollable viewer under a menu bar the caller chooses.
// One object lives from start-up to shut-down; the viewer exists while the screen is shown.
#include <memory>
#include <string>

#include "core/CScreen.h"
#include "platform/gdi/Gdi.h"

class CBitmapFont;
class CEUCWndScrollable;

class CJpnTextDlg : public CScreen {
public:
    explicit CJpnTextDlg(CBitmapFont* font);
    ~CJpnTextDlg() override;

    virtual const char* GetText() const;
    virtual void SetText(const char* text);
    // A text of the string table, in the device's default code page.
    virtual void SetTextFromWide(const wce::WCHAR* text);
    // A second string the owner keeps here (the headword for "Analyze Kanji"); not shown.
    virtual void SetWord(const char* word);
    virtual void SetFont(CBitmapFont* font);
    virtual const char* GetWord() const;
    // Shows template 130 with the menu bar; the command it ended with.
    virtual int Run(wce::HWND owner, wce::HINSTANCE instance, wce::UINT menuBarId);
    // With the menu bar of "New Search" and "Back".
    int Run(wce::HWND owner, wce::HINSTANCE instance) override;

    CEUCWndScrollable* GetViewer() const { return m_viewer.get(); }

protected:
    virtual void OnNewSearch(int command);
    virtual void OnEndCommand(int command);
    virtual void OnPaint();
    virtual wce::BOOL OnDestroy();
    virtual wce::BOOL OnInitDialog(wce::HWND dialog);
    virtual void OnSettingChange(wce::WPARAM code);
    virtual void OnFocus();

private:
    static wce::INT_PTR JpnTextDlgProc(wce::HWND dialog, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);

    void MakeViewer();
    wce::BOOL OnCommand(wce::WPARAM wParam);

    CBitmapFont* m_font;
    std::string m_text;
    std::string m_word;
    std::unique_ptr<CEUCWndScrollable> m_viewer;
    wce::UniqueBitmap m_logo;  // 136, pinned at the bottom right of the text
    wce::UINT m_menuBarId = 0;
    bool m_busy = false;

    static CJpnTextDlg* s_live;
};
