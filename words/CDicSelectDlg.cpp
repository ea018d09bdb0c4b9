/*
 * Shows the usable records of g_dicList as a check list and, on OK, writes the ticks back into
 * their enabled flags. Sorting moves the rows, so each item carries its record's position, which
 * the comparison and OnOK use to get back to the record. The static dialog procedure reaches the
 * object through s_live, so the object must exist while the dialog runs. Cancelling leaves the
 * flags as they were, and RunDicSelection saves them only after OK.
 */
#include "words/CDicSelectDlg.h"

#include "platform/user/controls/ListViewControl.h"
#include "resources/ResourceIds.h"
#include "words/DicList.h"

using namespace wce;

namespace {

// State image indexes of a list view's check box.
constexpr UINT kUnchecked = 1;
constexpr UINT kChecked = 2;

UINT CheckStateImage(bool checked) {
    // A list view keeps the state image index in bits 12 to 15 of the item state: unchecked is
    // 0x1000, checked 0x2000.
    return (checked ? kChecked : kUnchecked) << 12;
}

// Items are ordered by the numbers of their records; the item data is the record's position.
int CompareRecordNumbers(LPARAM first, LPARAM second, LPARAM) {
    return g_dicList.At(static_cast<int>(first)).number - g_dicList.At(static_cast<int>(second)).number;
}

}  // namespace

CDicSelectDlg* CDicSelectDlg::s_live = nullptr;

CDicSelectDlg::CDicSelectDlg() {
    s_live = this;
}

CDicSelectDlg::~CDicSelectDlg() {
    OutputDebugString("~CDicSelectDlg()\n");
    // A later object may have taken s_live over; then it must stay set for that one.
    if (s_live == this) {
        s_live = nullptr;
    }
}

int CDicSelectDlg::Run(HWND owner, HINSTANCE instance) {
    return RunDialog(owner, instance, IDD_DIC_SELECT, DicSelectDlgProc);
}

HWND CDicSelectDlg::List() const {
    return GetDlgItem(m_dialog, IDC_DIC_LIST);
}

int CDicSelectDlg::IsEnabled(int position) const {
    // A negative position is answered with 0 too, so At is reached only with a valid one.
    if (position < 0 || position >= g_dicList.Count()) {
        return 0;
    }
    return g_dicList.At(position).enabled;
}

void CDicSelectDlg::AddItem(int position) {
    HWND list = List();
    const DicInfo& record = g_dicList.At(position);
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    // The current item count as index appends the item; the final order comes from the sort in
    // FillList.
    item.iItem = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = const_cast<WCHAR*>(record.name);
    item.lParam = position;
    const auto index = static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
    if (index < 0) {
        return;
    }
    // The tick is set after insertion because a check box list view gives a newly inserted item
    // the unchecked image. The mask keeps the other state bits untouched.
    LVITEM state{};
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = CheckStateImage(record.enabled != 0);
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
}

void CDicSelectDlg::FillList() {
    HWND list = List();
    RECT client{};
    GetClientRect(m_dialog, &client);
    MoveWindow(list, 0, 0, client.right, client.bottom, TRUE);
    // Check boxes must be on before items are added, since AddItem sets their state images.
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    SendMessage(list, LVM_DELETEALLITEMS, 0, 0);

    RECT listClient{};
    GetClientRect(list, &listClient);
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    LVCOLUMN column{};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    column.fmt = LVCFMT_LEFT;
    // Room for a vertical scroll bar is left out first, so that no horizontal one is needed. With
    // a 240 pixel list and a 13 pixel bar the column gets 227, and is widened to 240 below if all
    // items fit on one page.
    column.cx = listClient.right - scrollBar;
    SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));

    for (int position = 0; position < g_dicList.Count(); ++position) {
        if (g_dicList.At(position).IsUsable()) {
            AddItem(position);
        }
    }
    const auto count = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
    // Without a scroll bar the column spans the whole list.
    if (count <= static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0))) {
        SendMessage(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(static_cast<WORD>(column.cx + scrollBar), 0));
    }
    if (g_dicList.Count() > 0) {
        ListView_SortItems(list, CompareRecordNumbers, 0);
        LVITEM first{};
        first.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
        first.state = LVIS_FOCUSED | LVIS_SELECTED;
        // Done after the sort, so row 0 is the record with the lowest number, not the one inserted
        // first.
        SendMessage(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
    }
}

void CDicSelectDlg::OnOK() {
    HWND list = List();
    const auto count = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        LVITEM item{};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        if (!SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))) {
            continue;
        }
        const auto position = static_cast<int>(item.lParam);
        // The position comes back from the control, so it is checked before it is used on the set.
        if (position < 0 || position >= g_dicList.Count()) {
            continue;
        }
        const auto state =
            static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK));
        const bool checked = (state & LVIS_STATEIMAGEMASK) == CheckStateImage(true);
        // Unticked records are written as well, which turns off those enabled before. Records
        // without a row keep their flag.
        g_dicList.SetEnabled(position, checked && g_dicList.At(position).IsUsable() ? 1 : 0);
    }
    EndScreen(IDOK);
}

void CDicSelectDlg::OnCancel(int command) {
    EndScreen(command);
}

void CDicSelectDlg::OnDestroy() {}

void CDicSelectDlg::OnFocus() {
    SetFocus(List());
}

BOOL CDicSelectDlg::OnInitDialog(HWND dialog) {
    if (!SetUpScreen(dialog, IDR_OK_CANCEL_MENUBAR)) {
        return TRUE;
    }
    FillList();
    OnFocus();
    // FALSE tells the dialog manager that the focus has already been set; TRUE would let it move
    // the focus to its default control.
    return FALSE;
}

INT_PTR CDicSelectDlg::DicSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    OutputDebugString("DicSelectDlgProc:\t");
    CDicSelectDlg* select = s_live;
    if (select == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_INITDIALOG:
            return select->OnInitDialog(dialog);
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    select->OnOK();
                    return TRUE;
                case IDCANCEL:
                case IDM_NEW_SEARCH:
                    select->OnCancel(LOWORD(wParam));
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_HOTKEY:
            // Back leaves the screen as Cancel does.
            if (IsBackKeyRelease(message, lParam)) {
                // Only the release closes the screen, while the return value below is decided by
                // IsBackKey.
                select->OnCancel(IDM_NEW_SEARCH);
            }
            return IsBackKey(message, lParam) ? TRUE : FALSE;
        case WM_SETFOCUS:
            select->OnFocus();
            return TRUE;
        case WM_DESTROY:
            select->OnDestroy();
            return TRUE;
        default:
            return FALSE;
    }
}

void RunDicSelection(HWND owner) {
    CDicSelectDlg select;
    // OnOK has updated the records by the time Run returns IDOK, so the saved flags are the new
    // ones.
    if (select.Run(owner, GetModuleHandle(nullptr)) == IDOK) {
        SaveEnabledFlags();
    }
}
