#pragma once
// The about screen: the product's icon and version under the title "Nerika", left with OK, the
// Back key, or when another program comes to the front. Made for one run.
#include "core/CScreen.h"
#include "platform/gdi/Gdi.h"

class CAboutDlg : public CScreen {
public:
    CAboutDlg();
    ~CAboutDlg() override;

    // 1 (OK), 40040 (Back), 2 (cancelled by the platform), 40076 (another program in front).
    int Run(wce::HWND owner, wce::HINSTANCE instance) override;

private:
    static wce::INT_PTR AboutDlgProc(wce::HWND dialog, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);

    wce::BOOL OnInitDialog(wce::HWND dialog);
    // The icon at the place of its hidden placeholder.
    void OnPaint();
    wce::BOOL OnCommand(wce::WPARAM wParam);

    wce::UniqueBrush m_windowBrush;
    wce::UniqueBitmap m_icon;  // 162 over the window colour, while the dialog is open

    static CAboutDlg* s_live;
};

// The main window's handler of "About".
void RunAbout(wce::HWND owner);
