// The list view's keys, stylus and scrolling. One tap selects a row and, when the pen comes up
// on it, activates it (LVN_ITEMACTIVATE), as the device's lists do; a tap on a check box only
// toggles it. Enter activates the focused row; the list asks the dialog manager for Enter
// (DLGC_WANTALLKEYS) so that it never becomes the dialog's IDOK while the list has the focus.
#include <algorithm>

#include "platform/user/controls/ListView.h"

namespace wce {
namespace {

constexpr int kLineWidth = 8;  // pixels per horizontal line step

bool IsEnterKey(const MSG* message) {
    return (message->message == WM_KEYDOWN || message->message == WM_KEYUP || message->message == WM_CHAR) &&
           message->wParam == VK_RETURN;
}

SCROLLINFO BarInfo(int maximum, int page, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = std::max(0, maximum);
    info.nPage = static_cast<UINT>(std::max(1, page));
    info.nPos = position;
    return info;
}

}  // namespace

LRESULT ListView::DialogCode(const MSG* message) const {
    const LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Asked without a message, the answer must cover Enter too.
    return message == nullptr || IsEnterKey(message) ? code | DLGC_WANTALLKEYS : code;
}

void ListView::KeyDown(UINT key) {
    const HWND self = m_window;
    NMLVKEYDOWN down{};
    down.wVKey = static_cast<WORD>(key);
    Notify(LVN_KEYDOWN, &down.hdr);
    if (!IsWindow(self))
        return;
    const int focus = m_items.Next(-1, LVNI_FOCUSED);
    switch (key) {
        case VK_UP:
            MoveFocusTo(focus < 0 ? 0 : focus - 1);
            break;
        case VK_DOWN:
            MoveFocusTo(focus < 0 ? 0 : focus + 1);
            break;
        case VK_PRIOR:
        case VK_NEXT:
            MoveFocusTo(PageTarget(key == VK_NEXT));
            break;
        case VK_HOME:
            MoveFocusTo(0);
            break;
        case VK_END:
            MoveFocusTo(m_items.Count() - 1);
            break;
        case VK_LEFT:
        case VK_RIGHT:
            Scrolled(SB_HORZ, key == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT, 0);
            break;
        case VK_SPACE:
            if (CheckBoxes() && focus >= 0)
                ToggleCheck(focus);
            break;
        case VK_RETURN: {
            const int target = focus >= 0 ? focus : m_items.Next(-1, LVNI_SELECTED);
            if (target >= 0)
                NotifyActivate(LVN_ITEMACTIVATE, target, POINT{0, 0});
            break;
        }
        default:
            break;
    }
}

void ListView::MoveFocusTo(int index) {
    if (m_items.Count() == 0)
        return;
    const int target = std::clamp(index, 0, m_items.Count() - 1);
    if (SelectOnly(target))
        EnsureVisible(target, false);
}

// Page Down goes to the last whole row shown, or a page further when the focus is there
// already (the old last row then shows at the top); Page Up likewise upwards.
int ListView::PageTarget(bool down) {
    const int focus = m_items.Next(-1, LVNI_FOCUSED);
    const int page = std::max(1, Geometry().CountPerPage());
    if (down) {
        const int last = m_top + page - 1;
        return focus < last ? last : focus + page - 1;
    }
    return focus > m_top ? m_top : focus - (page - 1);
}

void ListView::PenDown(POINT at) {
    const HWND self = m_window;
    m_pressed = -1;
    if (GetFocus() != self) {
        SetFocus(self);
        if (!IsWindow(self))
            return;
    }
    const ListViewGeometry geometry = Geometry();
    const int row = geometry.RowAt(at.y);
    if (!m_items.Valid(row) || at.y >= geometry.client.bottom) {
        // Empty space keeps the selection: the screens read it when they end.
        NotifyActivate(NM_CLICK, -1, at);
        return;
    }
    const RECT box = geometry.CheckBoxRect(row);
    if (CheckBoxes() && PtInRect(&box, at)) {
        ToggleCheck(row);
        return;
    }
    m_pressed = row;
    m_pressedRect = geometry.RowRect(row);
    m_pressedRect.left = geometry.client.left;
    m_pressedRect.right = geometry.client.right;
    if (SelectOnly(row))
        EnsureVisible(row, false);
}

void ListView::PenUp(POINT at) {
    const int row = m_pressed;
    m_pressed = -1;
    // Lifted where it went down (the row may have scrolled into view under it meanwhile).
    if (!m_items.Valid(row) || PtInRect(&m_pressedRect, at) == FALSE)
        return;
    if (NotifyActivate(NM_CLICK, row, at))
        NotifyActivate(LVN_ITEMACTIVATE, row, at);
}

void ListView::ToggleCheck(int index) {
    const UINT image = (m_items.At(index).state & LVIS_STATEIMAGEMASK) >> 12;
    ChangeState(index, INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2), LVIS_STATEIMAGEMASK, false);
}

void ListView::Scrolled(int bar, WORD code, int thumb) {
    const ListViewGeometry geometry = Geometry();
    const bool vertical = bar == SB_VERT;
    const int line = vertical ? 1 : kLineWidth;
    const int page = vertical ? std::max(1, geometry.CountPerPage())
                              : std::max(1, static_cast<int>(geometry.client.right - geometry.client.left));
    const int now = vertical ? m_top : m_left;
    const int end = vertical ? m_items.Count() : geometry.ContentWidth();
    int target = now;
    switch (code) {
        case SB_LINEUP:
            target = now - line;
            break;
        case SB_LINEDOWN:
            target = now + line;
            break;
        case SB_PAGEUP:
            target = now - page;
            break;
        case SB_PAGEDOWN:
            target = now + page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            target = thumb;
            break;
        case SB_TOP:
            target = 0;
            break;
        case SB_BOTTOM:
            target = end;
            break;
        default:
            return;
    }
    if (vertical)
        ScrollTo(target, m_left);
    else
        ScrollTo(m_top, target);
}

bool ListView::EnsureVisible(int index, bool partialOk) {
    if (!m_items.Valid(index))
        return false;
    const ListViewGeometry geometry = Geometry();
    const int page = geometry.CountPerPage();
    int top = m_top;
    if (index < m_top || page == 0) {
        top = index;
    } else if (index >= m_top + page) {
        const bool partlyShown = index == m_top + page && geometry.RowRect(index).top < geometry.client.bottom;
        if (!(partialOk && partlyShown))
            top = index - page + 1;
    }
    ScrollTo(top, m_left);
    return true;
}

void ListView::ScrollTo(int top, int left) {
    const ListViewGeometry geometry = Geometry();
    const int page = std::max(1, geometry.CountPerPage());
    const int width = static_cast<int>(geometry.client.right - geometry.client.left);
    top = std::clamp(top, 0, std::max(0, m_items.Count() - page));
    left = std::clamp(left, 0, std::max(0, geometry.ContentWidth() - width));
    if (top == m_top && left == m_left)
        return;
    const bool down = top != m_top, across = left != m_left;
    m_top = top;
    m_left = left;
    if (down)
        SetScrollPos(m_window, SB_VERT, m_top, TRUE);
    if (across)
        SetScrollPos(m_window, SB_HORZ, m_left, TRUE);
    InvalidateAll();
}

// Showing one bar narrows the client and may call for the other, so the bars are set until
// the client area stays the same.
void ListView::UpdateScrollBars() {
    if (!m_redraw || m_updatingBars || (Style() & LVS_NOSCROLL) != 0)
        return;
    const HWND self = m_window;
    m_updatingBars = true;
    for (int pass = 0; pass < 3; ++pass) {
        const ListViewGeometry geometry = Geometry();
        const int page = std::max(1, geometry.CountPerPage());
        const int width = static_cast<int>(geometry.client.right - geometry.client.left);
        const int content = geometry.ContentWidth();
        m_top = std::clamp(m_top, 0, std::max(0, m_items.Count() - page));
        m_left = std::clamp(m_left, 0, std::max(0, content - width));
        SCROLLINFO rows = BarInfo(m_items.Count() - 1, page, m_top);
        SetScrollInfo(self, SB_VERT, &rows, TRUE);
        SCROLLINFO pixels = BarInfo(content - 1, width, m_left);
        SetScrollInfo(self, SB_HORZ, &pixels, TRUE);
        if (!IsWindow(self))
            return;
        RECT after{};
        GetClientRect(self, &after);
        if (EqualRect(&after, &geometry.client))
            break;
    }
    m_updatingBars = false;
}

void ListView::FocusChanged(bool gained) {
    // The selected and focused rows change their look with the focus.
    for (int index = 0; index < m_items.Count(); ++index)
        if ((m_items.At(index).state & (LVIS_SELECTED | LVIS_FOCUSED)) != 0)
            InvalidateItem(index);
    NMHDR header{};
    Notify(gained ? NM_SETFOCUS : NM_KILLFOCUS, &header);
}

}  // namespace wce
