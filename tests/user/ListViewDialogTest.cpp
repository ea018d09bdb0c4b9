// The list view inside a modal dialog made from a template: the class is built in, Enter on the
// focused list activates its row (the dialog does not turn it into IDOK), and a tap activates.
#include "platform/user/Dialog.h"
#include "platform/user/controls/ListViewControl.h"
#include "tests/user/UserFixture.h"

namespace user_test {
namespace {

using namespace wce;

constexpr WORD kListId = 1011;
constexpr UINT kStartDialog = WM_APP + 7;
constexpr INT_PTR kActivated = 100;

const DialogItemResource kItems[] = {
    {WC_LISTVIEW, nullptr, kListId,
     WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS, 0, 0, 0, 100, 100},
};
const DialogResource kResults = {u"Results", WS_POPUP | WS_VISIBLE, 0, nullptr, 0, 0, 0, 100, 100, kItems, 1};

// The results screen's pattern: fill at initialisation, the first row selected; an activated
// row ends the dialog with its index, IDOK with IDOK.
INT_PTR ResultsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            HWND list = GetDlgItem(dialog, kListId);
            LVCOLUMN column{LVCF_WIDTH, 0, 120, nullptr, 0, 0, 0, 0};
            ListView_InsertColumn(list, 0, &column);
            for (int i = 0; i < 4; ++i) {
                std::u16string text = u"Row " + std::u16string(1, static_cast<char16_t>('0' + i));
                LVITEM item{LVIF_TEXT | LVIF_PARAM, i, 0, 0, 0, text.data(), 0, 0, i, 0};
                ListView_InsertItem(list, &item);
            }
            ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            SetFocus(list);
            return FALSE;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == LVN_ITEMACTIVATE)
                EndDialog(dialog, kActivated + reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
            return TRUE;
        }
        case WM_COMMAND:
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        default:
            return FALSE;
    }
}

class ListViewDialogTest : public UserTest {
protected:
    // Starts the dialog from the owner's handler; it runs until the test's input ends it.
    void Start() {
        Handle("owner", [this](HWND owner, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != kStartDialog)
                return std::nullopt;
            m_result = DialogBoxIndirectParam(nullptr, &kResults, owner, &ResultsProc, 0);
            return 0;
        });
        HWND owner = Make("owner", WS_POPUP | WS_VISIBLE, 0, 0, 240, 268);
        Run([&] {
            SetActiveWindow(owner);
            PostMessage(owner, kStartDialog, 0, 0);
        });
    }
    INT_PTR m_result = -2;  // still running
};

TEST_F(ListViewDialogTest, EnterOnTheListActivatesItsRowInsteadOfTheDialogsOk) {
    Start();
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(m_result, -2);
    Key(VK_RETURN);
    EXPECT_EQ(m_result, kActivated + 2);
}

TEST_F(ListViewDialogTest, ATapOnARowActivatesIt) {
    Start();
    Tap(30, 16 * 3 + 8);
    EXPECT_EQ(m_result, kActivated + 3);
}

}  // namespace
}  // namespace user_test
