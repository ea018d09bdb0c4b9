/*
 * Runs a list view under a parent that records what the list tells it. SetUp installs the parent's
 * handler, and MakeList creates both windows; it has to come before the other helpers, which all
 * send to m_list. A WM_NOTIFY goes through Parent to Note and becomes a line in m_notes, while
 * measure and draw requests go to m_measure and m_draw when a test has set them.
 */
#include "tests/user/ListViewFixture.h"

namespace user_test {

using namespace wce;

namespace {

std::string Hex(UINT value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Needs the notification as the list sent it, not a copy of its header: the code decides which
// larger structure the reference is cast to, and the fields after the header are read.
std::string Note(const NMHDR& header) {
    // Focus notifications are a bare header, a key its own structure; the others carry the item.
    if (header.code == NM_SETFOCUS || header.code == NM_KILLFOCUS)
        return header.code == NM_SETFOCUS ? "setfocus" : "killfocus";
    if (header.code == LVN_KEYDOWN)
        return "key " + Hex(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
    const auto& item = reinterpret_cast<const NMLISTVIEW&>(header);
    const std::string index = std::to_string(item.iItem);
    switch (header.code) {
        case LVN_ITEMCHANGED:
            return "changed " + index + " new=" + Hex(item.uNewState) + " old=" + Hex(item.uOldState);
        case LVN_INSERTITEM:
            return "inserted " + index;
        case LVN_DELETEITEM:
            return "deleted " + index + " data=" + std::to_string(item.lParam);
        case LVN_DELETEALLITEMS:
            return "deleted all";
        // NMITEMACTIVATE begins with the same fields as NMLISTVIEW, so iItem can be read through
        // the cast above.
        case LVN_ITEMACTIVATE:
            return "activate " + index;
        case NM_CLICK:
            return "click " + index;
        default:
            // An unlisted code still adds an empty line to m_notes.
            return "";
    }
}

}  // namespace

void ListViewTest::SetUp() {
    UserTest::SetUp();
    Handle("parent", [this](HWND, UINT message, WPARAM, LPARAM lParam) { return Parent(message, lParam); });
}

std::optional<LRESULT> ListViewTest::Parent(UINT message, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        EXPECT_EQ(header->idFrom, static_cast<UINT_PTR>(kListId));
        // m_list is set when CreateWindowEx returns, so a notification sent during creation would
        // fail here.
        EXPECT_EQ(header->hwndFrom, m_list);
        // Every change is asked first and reported after; the tests follow the reports.
        if (header->code != LVN_ITEMCHANGING)
            m_notes.push_back(Note(*header));
        // 0 to LVN_ITEMCHANGING lets the change go ahead; TRUE would block it.
        return 0;
    }
    if (message == WM_MEASUREITEM && m_measure) {
        m_measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_DRAWITEM && m_draw) {
        m_draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return std::nullopt;
}

HWND ListViewTest::MakeList(DWORD style, int items, int columnWidth, int height) {
    m_parent = Make("parent", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight);
    Run([&] {
        m_list = CreateWindowEx(0, WC_LISTVIEW, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, kWidth, height, m_parent,
                                reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kListId)), nullptr, nullptr);
        LVCOLUMN column{};
        column.mask = LVCF_WIDTH | LVCF_FMT;
        column.cx = columnWidth > 0 ? columnWidth : kWidth - GetSystemMetrics(SM_CXVSCROLL);
        ListView_InsertColumn(m_list, 0, &column);
    });
    for (int i = 0; i < items; ++i) {
        const std::string name = "Item " + std::to_string(i);
        Insert(i, std::u16string(name.begin(), name.end()), 100 + i);
    }
    // Drops the "inserted" lines of the items above, so a test sees what its own steps cause.
    m_notes.clear();
    m_log.Clear();
    return m_list;
}

LRESULT ListViewTest::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    Run([&] { result = SendMessage(m_list, message, wParam, lParam); });
    return result;
}

void ListViewTest::Insert(int index, const std::u16string& text, LPARAM data) {
    // pszText is not const, so the text goes in through a copy that lives until Send returns.
    std::u16string copy = text;
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = copy.data();
    item.lParam = data;
    Send(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
}

int ListViewTest::Selected() {
    return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int ListViewTest::Top() {
    return static_cast<int>(Send(LVM_GETTOPINDEX));
}

RECT ListViewTest::ItemRect(int index, LONG part) {
    // LVM_GETITEMRECT reads the wanted part from left before it writes the rectangle over it.
    RECT rect{part, 0, 0, 0};
    EXPECT_TRUE(Send(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)));
    return rect;
}

std::u16string ListViewTest::Text(int index, int column) {
    WCHAR buffer[64] = {};
    LVITEM item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 64;
    Send(LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

void ListViewTest::FocusList() {
    Run([&] { SetFocus(m_list); });
    m_notes.clear();
}

}  // namespace user_test
