/*
 * Shows search results as an owner-drawn list and reports the row the user takes. The caller
 * passes the results to SetResults, calls Run and then asks for the selected result or index.
 * Opening the dialog fills the list, each item carrying a pointer into the caller's array, and
 * rows are drawn through the shared row cache when Windows asks for them. The array is never
 * copied, so it must stay in place until the selected result has been read. Messages find the
 * object through s_live.
 */
#include "words/CSearchResultsJpn.h"

#include <algorithm>

#include "core/ContrastingColour.h"
#include "platform/Windows.h"
#include "render/CBitmapFont.h"
#include "resources/ResourceIds.h"
#include "resources/ResultsResourceIds.h"
#include "words/CRowImageCache.h"
#include "words/DicList.h"
#include "words/EntryRow.h"

using namespace wce;

namespace {

// What GetSelectedResult gives while no row has been taken, for example after leaving with Back.
constexpr WordResult kNoResult = {0xFFFFFFFF, 0x00FF};
constexpr COLORREF kHeadwordRed = RGB(255, 0, 0);
constexpr COLORREF kSelectedHeadwordYellow = RGB(255, 255, 0);

bool SameResult(const WordResult& a, const WordResult& b) {
    return a.lineStart == b.lineStart && a.dicId == b.dicId;
}

const WordResult* ItemResult(HWND list, int index) {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // A negative index is what the list gives when nothing is selected; it ends up as no result.
    if (index < 0 || !ListView_GetItem(list, &item)) {
        return nullptr;
    }
    return reinterpret_cast<const WordResult*>(item.lParam);
}

}  // namespace

CSearchResultsJpn* CSearchResultsJpn::s_live = nullptr;

CSearchResultsJpn::CSearchResultsJpn(CBitmapFont* font, CRowImageCache& cache) : m_font(font), m_cache(cache) {
    s_live = this;
}

CSearchResultsJpn::~CSearchResultsJpn() {
    OutputDebugString("~CSearchResultsJpn()\n");
    if (s_live == this) {
        s_live = nullptr;
    }
}

// Keeps the pointer, not a copy. The earlier selection is dropped because it may point into the
// previous array; null results count as no rows.
void CSearchResultsJpn::SetResults(const WordResult* results, int count, int selectedIndex, unsigned parts) {
    m_results = results;
    m_count = results != nullptr ? count : 0;
    m_selectedIndex = selectedIndex;
    m_selected = nullptr;
    m_parts = parts;
}

WordResult CSearchResultsJpn::GetSelectedResult() const {
    return m_selected != nullptr ? *m_selected : kNoResult;
}

// Counts list rows, not places in the results array: the two differ once FillList has left a
// result out. Leaving with Back keeps the index given to SetResults.
int CSearchResultsJpn::GetSelectedIndex() const {
    return m_selectedIndex;
}

int CSearchResultsJpn::Run(HWND owner, HINSTANCE instance) {
    // Another object may have been constructed since this one, so the dialog procedure is pointed
    // back here before the dialog opens.
    s_live = this;
    m_selected = nullptr;
    return RunDialog(owner, instance, IDD_SEARCH_RESULTS, ResultsDlgProc);
}

HWND CSearchResultsJpn::List() const {
    return GetDlgItem(m_dialog, IDC_RESULTS_LIST);
}

void CSearchResultsJpn::OnNext() {
    // A command that arrives while the screen is already closing must not change the selection or
    // end it twice.
    if (m_ending) {
        return;
    }
    HWND list = List();
    m_selectedIndex = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    m_selected = ItemResult(list, m_selectedIndex);
    EndScreen(IDM_SELECT);
}

void CSearchResultsJpn::OnBack(int command) {
    if (!m_ending) {
        EndScreen(command);
    }
}

void CSearchResultsJpn::OnNewSearch() {
    if (!m_ending) {
        EndScreen(IDM_NEW_SEARCH);
    }
}

// The larger of the system font's text height and the glyph height plus 2: a 12-pixel font gives
// 14, so system text 16 high makes the row 16.
int CSearchResultsJpn::RowHeight(HWND window) const {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SIZE extent{};
    GetTextExtentPoint32(dc, u"Wg", 2, &extent);
    // The DC's own font goes back in before the DC is released.
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    const int glyphRow = m_font != nullptr ? m_font->GetHeight() + 2 : 0;
    return std::max(glyphRow, static_cast<int>(extent.cy));
}

void CSearchResultsJpn::FillList() {
    HWND list = List();
    RECT client{};
    GetClientRect(m_dialog, &client);
    MoveWindow(list, 0, 0, client.right, client.bottom, TRUE);
    // Rows and column are removed first, so a refill starts from an empty list.
    ListView_DeleteAllItems(list);
    SendMessage(list, LVM_DELETECOLUMN, 0, 0);
    LVCOLUMN column{};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    column.fmt = LVCFMT_LEFT;
    column.cx = client.right;
    ListView_InsertColumn(list, 0, &column);

    int width = client.right;
    const WordResult* previous = nullptr;
    HDC dc = GetDC(list);
    for (int i = 0; i < m_count; ++i) {
        const WordResult& result = m_results[i];
        // Only neighbours are compared, so duplicates must stand together: A, A, B, A is listed as
        // A, B, A.
        if (previous != nullptr && SameResult(result, *previous)) {
            continue;
        }
        previous = &result;
        const int position = DicIdPosition(result.dicId);
        // A result whose dictionary is not in the list has no text to read and gets no row.
        if (position >= g_dicList.Count()) {
            continue;
        }
        const int rowWidth = MeasureEntryRow(dc, g_dicList.At(position).textPath, result.lineStart, m_font, m_parts);
        // A row that measures 0 wide has nothing to show and is left out.
        if (rowWidth == 0) {
            continue;
        }
        LVITEM item{};
        item.mask = LVIF_PARAM;
        // Numbered by the rows so far, not by i, so left-out results leave no gaps: if result 1 is
        // skipped, result 2 becomes row 1.
        item.iItem = ListView_GetItemCount(list);
        item.lParam = reinterpret_cast<LPARAM>(&result);
        if (ListView_InsertItem(list, &item) >= 0) {
            // The column is at least as wide as the client area: with 240 there and a widest row
            // of 300 it becomes 301.
            width = std::max(width, rowWidth + 1);
        }
    }
    ReleaseDC(list, dc);
    ListView_SetColumnWidth(list, 0, width);

    const int items = ListView_GetItemCount(list);
    if (items > 0) {
        // An index outside the rows falls back to the first one. A negative index selects that row
        // too, but without scrolling to it.
        const int selected = m_selectedIndex >= 0 && m_selectedIndex < items ? m_selectedIndex : 0;
        ListView_SetItemState(list, selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        if (m_selectedIndex >= 0) {
            ListView_EnsureVisible(list, selected, FALSE);
        }
    }
    ComputeColours();
}

void CSearchResultsJpn::ComputeColours() {
    m_headword = ContrastingColour(kHeadwordRed, GetSysColor(COLOR_WINDOW));
    m_selectedHeadword = ContrastingColour(kSelectedHeadwordYellow, GetSysColor(COLOR_HIGHLIGHT));
}

// Windows can ask for the row size while the dialog's controls are still being created, before
// WM_INITDIALOG, so the handle passed in is used and not m_dialog.
void CSearchResultsJpn::OnMeasureItem(HWND dialog, MEASUREITEMSTRUCT& measure) {
    RECT client{};
    GetClientRect(dialog, &client);
    measure.itemHeight = static_cast<UINT>(RowHeight(dialog));
    measure.itemWidth = static_cast<UINT>(std::max(0, static_cast<int>(client.right) - 1));
}

void CSearchResultsJpn::OnDrawItem(const DRAWITEMSTRUCT& draw) {
    OutputDebugString("CSearchResultsJpn::OnDrawItem\n");
    const auto* result = reinterpret_cast<const WordResult*>(draw.itemData);
    // The position is checked before it is used to look up the dictionary's text path.
    if (result == nullptr || m_font == nullptr || DicIdPosition(result->dicId) >= g_dicList.Count()) {
        return;
    }
    // The font object outlives this call, so its colours and draw mode are saved here and put back
    // after the row is drawn.
    const COLORREF ink = m_font->GetInkColor();
    const COLORREF paper = m_font->GetPaperColor();
    const int mode = m_font->SetDrawMode(kDrawModeTransparentPaper);
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    if (selected) {
        m_font->SetColors(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_HIGHLIGHT));
    } else {
        m_font->SetColors(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
    }
    const int position = DicIdPosition(result->dicId);
    DrawEntryRow(m_cache, draw.hDC, g_dicList.At(position).textPath, position, result->lineStart, draw.rcItem, m_font,
                 HeadwordColour(selected), m_parts);
    m_font->SetColors(ink, paper);
    m_font->SetDrawMode(mode);
}

void CSearchResultsJpn::OnSettingChange() {
    if (m_dialog == nullptr) {
        return;
    }
    HWND list = List();
    RECT client{};
    GetClientRect(m_dialog, &client);
    MoveWindow(list, 0, 0, client.right, client.bottom, TRUE);
    const bool scrolls = ListView_GetItemCount(list) > ListView_GetCountPerPage(list);
    // A vertical scroll bar takes its width from the rows: a client area of 240 with a bar of 13
    // needs a column of 227. The column is only ever widened here, so long rows stay reachable.
    const int needed = scrolls ? client.right - GetSystemMetrics(SM_CXVSCROLL) : client.right;
    if (ListView_GetColumnWidth(list, 0) < needed) {
        ListView_SetColumnWidth(list, 0, needed);
    }
}

BOOL CSearchResultsJpn::OnInitDialog(HWND dialog) {
    if (!SetUpScreen(dialog, IDR_RESULTS_MENUBAR)) {
        return TRUE;
    }
    FillList();
    SetFocus(List());
    // FALSE tells the dialog manager that the focus has been set; with TRUE it would move the
    // focus to its own default control.
    return FALSE;
}

BOOL CSearchResultsJpn::OnCommand(WPARAM wParam) {
    const int command = LOWORD(wParam);
    switch (command) {
        case IDCANCEL:
        case IDM_BACK:
            OnBack(command);
            return TRUE;
        case IDM_NEW_SEARCH:
            OnNewSearch();
            return TRUE;
        // Every command not named above takes the selected row, as activating it in the list does.
        default:
            OnNext();
            return TRUE;
    }
}

BOOL CSearchResultsJpn::OnNotify(const NMHDR& header) {
    if (header.idFrom == static_cast<UINT_PTR>(IDC_RESULTS_LIST) && header.code == LVN_ITEMACTIVATE) {
        OnNext();
        return TRUE;
    }
    return FALSE;
}

INT_PTR CSearchResultsJpn::ResultsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    OutputDebugString("SearchResultsDlgProc:\t");
    CSearchResultsJpn* screen = s_live;
    if (screen == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_INITDIALOG:
            return screen->OnInitDialog(dialog);
        case WM_COMMAND:
            return screen->OnCommand(wParam);
        case WM_NOTIFY:
            return screen->OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_MEASUREITEM:
            screen->OnMeasureItem(dialog, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_DRAWITEM:
            screen->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_SETTINGCHANGE:
            screen->OnSettingChange();
            return FALSE;
        case WM_SETFOCUS:
            SetFocus(screen->List());
            return TRUE;
        case WM_HOTKEY:
            // The screen is left on the key's release, while the return value depends on IsBackKey
            // alone.
            if (IsBackKeyRelease(message, lParam)) {
                screen->OnBack(IDM_BACK);
            }
            return IsBackKey(message, lParam) ? TRUE : FALSE;
        default:
            return FALSE;
    }
}
