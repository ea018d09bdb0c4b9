#pragma once
// The results screen ("Search Results"): one owner-drawn row per result, each read from its
// dictionary's text when it is painted, headword in colour, reading, glosses. One object lives
// from start-up to shut-down; it keeps only references into the caller's results.
#include "core/CScreen.h"
#include "platform/user/controls/ListViewControl.h"
#include "words/WordResult.h"

class CBitmapFont;
class CRowImageCache;

class CSearchResultsJpn : public CScreen {
public:
    CSearchResultsJpn(CBitmapFont* font, CRowImageCache& cache);
    ~CSearchResultsJpn() override;

    // selectedIndex: the item selected when the list opens, -1 for the first.
    virtual void SetResults(const WordResult* results, int count, int selectedIndex, unsigned parts);
    // The chosen row's result; line start -1 and id 0x00FF when none was chosen.
    virtual WordResult GetSelectedResult() const;
    virtual int GetSelectedIndex() const;
    // 40002 with a row chosen, 40040 (Back), 40046 (New Search), 2, or a failure result.
    int Run(wce::HWND owner, wce::HINSTANCE instance) override;
    virtual void OnNext();
    virtual void OnBack(int command);
    virtual void OnNewSearch();
    virtual void FillList();
    virtual void OnMeasureItem(wce::HWND dialog, wce::MEASUREITEMSTRUCT& measure);
    virtual void OnDrawItem(const wce::DRAWITEMSTRUCT& draw);
    virtual void OnSettingChange();

    // The row height: the font's glyph height + 2, at least the system font's "Wg".
    int RowHeight(wce::HWND window) const;
    wce::COLORREF HeadwordColour(bool selected) const { return selected ? m_selectedHeadword : m_headword; }

private:
    static wce::INT_PTR ResultsDlgProc(wce::HWND dialog, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);

    wce::BOOL OnInitDialog(wce::HWND dialog);
    wce::BOOL OnCommand(wce::WPARAM wParam);
    wce::BOOL OnNotify(const wce::NMHDR& header);
    wce::HWND List() const;
    void ComputeColours();

    const WordResult* m_results = nullptr;
    int m_count = 0;
    int m_selectedIndex = -1;
    const WordResult* m_selected = nullptr;
    unsigned m_parts = 0;
    CBitmapFont* m_font;
    CRowImageCache& m_cache;
    wce::COLORREF m_headword = 0;
    wce::COLORREF m_selectedHeadword = 0;

    static CSearchResultsJpn* s_live;
};
