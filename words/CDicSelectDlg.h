#pragma once
// The dictionary selection screen ("Dic Selection"): a list of the usable dictionaries of the
// set with a check box each; OK writes the ticks into the records' enabled flags.
#include "core/CScreen.h"

class CDicSelectDlg : public CScreen {
public:
    CDicSelectDlg();
    ~CDicSelectDlg() override;

    // 1 (OK), 40046 (Cancel), 2 (cancelled by the platform) or a failure result.
    int Run(wce::HWND owner, wce::HINSTANCE instance) override;
    virtual void OnOK();
    virtual void OnCancel(int command);
    virtual void OnDestroy();
    virtual void FillList();
    virtual void OnFocus();
    // The enabled flag of the record at that position of the set; 0 past the end.
    virtual int IsEnabled(int position) const;

private:
    static wce::INT_PTR DicSelectDlgProc(wce::HWND dialog, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);

    wce::BOOL OnInitDialog(wce::HWND dialog);
    wce::HWND List() const;
    void AddItem(int position);

    static CDicSelectDlg* s_live;
};

// The main window's handler of "Select Dics": on OK the flags are saved.
void RunDicSelection(wce::HWND owner);
