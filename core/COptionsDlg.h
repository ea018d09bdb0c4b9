#pragma once
// The options screen: the size of the kanji grids and whether readings are shown in kana or
// romaji, each a one-line list with a spinner. Made for one run from the current options.
#include "core/CScreen.h"
#include "platform/gdi/Gdi.h"

class COptionsDlg : public CScreen {
public:
    COptionsDlg(int columns, int rows, bool romaji);
    ~COptionsDlg() override;

    // 1 (OK), 40046 (Cancel), 2 (cancelled by the platform) or a failure result.
    int Run(wce::HWND owner, wce::HINSTANCE instance) override;
    void GetValues(int& columns, int& rows, bool& romaji) const;

    // The grid list's entry for a size; sizes not offered give the first entry.
    static int GridIndexFor(int columns, int rows);
    // The size of an entry; no selection gives 3 x 3.
    static void GridSizeAt(int index, int& columns, int& rows);

private:
    static wce::INT_PTR OptionsDlgProc(wce::HWND dialog, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);

    wce::BOOL OnInitDialog(wce::HWND dialog);
    void FillLists();
    void OnOK();
    wce::BOOL OnCommand(wce::WPARAM wParam);
    // The tiled background behind the dialog and, lined up, behind its labels.
    wce::HBRUSH OnCtlColor(wce::UINT message, wce::HDC dc, wce::HWND control);

    int m_columns;
    int m_rows;
    bool m_romaji;
    wce::UniqueBitmap m_tileBitmap;  // 138 over the window colour
    wce::UniqueBrush m_tileBrush;

    static COptionsDlg* s_live;
};

// The main window's handler of "Options": on OK the new values go into the options and are
// saved at once.
void RunOptions(wce::HWND owner);
