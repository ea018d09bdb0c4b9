/*
 * Adds a fast jump by stroke group to the scrolling grid. Presses of a vertical key are counted in
 * m_repeatCount and move the selection through the base class until the count reaches the
 * threshold; from then on OnKeyDown swallows them and turns the label instead. OnKeyUp then hides
 * the label, moves the selection if the labelled group is another one, and clears the count.
 * Without a jump font or window the limit on repeats still applies, but no jump follows.
 */
#include "gridmenu/CGMSWithJump.h"

#include "kanji/format/RadicalCellTable.h"
#include "kanji/windows/CRadicalStrokeCntWnd.h"
#include "platform/base/Time.h"
#include "render/CBitmapFont.h"

using namespace wce;

namespace {

constexpr WPARAM kSelectKey = 0x29;
// The label changes at most this often while the key is held.
constexpr DWORD kLabelInterval = 400;

bool IsVerticalKey(WPARAM key) {
    return key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN;
}

}  // namespace

// If 4 rows pass the clamp, the threshold is 12: twelve presses in one direction move the
// selection and the thirteenth is held back.
CGMSWithJump::CGMSWithJump(int columns, int rows)
    : CGridMenuScrollable(columns, rows), m_repeatThreshold(static_cast<BYTE>(3 * ClampGridCells(rows))) {}

CGMSWithJump::~CGMSWithJump() {
    OutputDebugString("~CGMSWithJump()\n");
}

void CGMSWithJump::SetJumpFont(CBitmapFont* font) {
    m_jumpFont = font;
}

bool CGMSWithJump::CreateEx(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                            const WCHAR* className, WNDPROC windowProc, HBRUSH background, DWORD extendedStyle) {
    if (!CGridMenuScrollable::CreateEx(x, y, width, height, parent, instance, className, windowProc, background,
                                       extendedStyle))
        return false;
    m_jumpWindow.reset();
    if (m_jumpFont == nullptr)
        return true;
    m_jumpWindow =
        std::make_unique<CRadicalStrokeCntWnd>(m_jumpFont, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
    const int glyphWidth = m_jumpFont->GetWidth();
    const int glyphHeight = m_jumpFont->GetHeight();
    const int jumpX = (Width() - 3 * glyphWidth - GetSystemMetrics(SM_CXVSCROLL) - 4) / 2;
    const int jumpY = (Height() - 3 * glyphHeight - 4) / 2;
    if (!m_jumpWindow->Create(jumpX, jumpY, 3 * glyphWidth + 4, 3 * glyphHeight + 4, m_window, instance,
                              u"RADICALSTROKECNTWND")) {
        // A label that can't be created is dropped, and the grid still counts as created.
        m_jumpWindow.reset();
        return true;
    }
    m_jumpWindow->Show(false);
    SetWindowPos(m_jumpWindow->GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return true;
}

// Group g holds the cells from markers[g - 1] + 1 to markers[g]. If markers[1] were 6, cell 6
// would be in group 1 and cell 7 in a later one; cells past the last marker fall to the last
// group.
int CGMSWithJump::GroupOfCell(int index) {
    const auto markers = kanjifile::RadicalMarkerIndexes();
    for (int group = 1; group <= kanjifile::kStrokeGroupCount - 1; ++group) {
        if (markers[group] >= index)
            return group;
    }
    return kanjifile::kStrokeGroupCount;
}

void CGMSWithJump::ResetRepeat() {
    m_repeatCount = 0;
    m_lastChange = 0;
    m_direction = Forward;
}

bool CGMSWithJump::JumpWindowShown() const {
    return m_jumpWindow != nullptr && m_jumpWindow->GetHandle() != nullptr &&
           IsWindowVisible(m_jumpWindow->GetHandle());
}

void CGMSWithJump::AdvanceJumpLabel() {
    if (m_jumpWindow == nullptr || m_jumpWindow->GetHandle() == nullptr)
        return;
    // The first call only shows the group of the current selection; later calls step from it and
    // wrap round at both ends.
    if (!JumpWindowShown()) {
        m_jumpGroup = GroupOfCell(m_selection);
        m_jumpWindow->SetGroup(m_jumpGroup);
        m_jumpWindow->Show(true);
        m_jumpWindow->Redraw();
        return;
    }
    if (m_direction == Back)
        m_jumpGroup = m_jumpGroup == 1 ? kanjifile::kStrokeGroupCount : m_jumpGroup - 1;
    else
        m_jumpGroup = m_jumpGroup == kanjifile::kStrokeGroupCount ? 1 : m_jumpGroup + 1;
    m_jumpWindow->SetGroup(m_jumpGroup);
    m_jumpWindow->Redraw();
}

LRESULT CGMSWithJump::OnKeyDown(WPARAM key, LPARAM flags) {
    if (key == VK_RETURN || key == VK_LEFT || key == VK_RIGHT || key == kSelectKey) {
        ResetRepeat();
        return CGridMenuScrollable::OnKeyDown(key, flags);
    }
    if (!IsVerticalKey(key))
        return CGridMenuScrollable::OnKeyDown(key, flags);
    const Direction direction = (key == VK_PRIOR || key == VK_UP) ? Back : Forward;
    const DWORD now = GetTickCount();
    // A turn of direction starts a new count, and this press is already its first.
    if (direction != m_direction) {
        m_direction = direction;
        m_lastChange = now;
        m_repeatCount = 1;
        return CGridMenuScrollable::OnKeyDown(key, flags);
    }
    if (m_repeatCount >= m_repeatThreshold) {
        // Unsigned subtraction keeps the elapsed time right when the tick count wraps to zero.
        if (now - m_lastChange > kLabelInterval) {
            m_lastChange = now;
            AdvanceJumpLabel();
        }
        return 1;
    }
    ++m_repeatCount;
    return CGridMenuScrollable::OnKeyDown(key, flags);
}

LRESULT CGMSWithJump::OnKeyUp(WPARAM key, LPARAM) {
    if (m_repeatCount < m_repeatThreshold) {
        m_repeatCount = 0;
        m_lastChange = 0;
        return 0;
    }
    LRESULT handled = 0;
    if (IsVerticalKey(key)) {
        // Jump only to a group the label showed during this hold.
        const bool labelShown = JumpWindowShown();
        if (m_jumpWindow != nullptr)
            m_jumpWindow->Show(false);
        // If the label has come round to the selection's own group, the selection stays on its
        // cell instead of going to the group's start.
        if (labelShown && m_jumpGroup != GroupOfCell(m_selection)) {
            Select(kanjifile::RadicalMarkerIndexes()[m_jumpGroup - 1] + 1);
            EnsureSelectionVisible(true);
        }
        handled = 1;
    }
    m_repeatCount = 0;
    m_lastChange = 0;
    return handled;
}
