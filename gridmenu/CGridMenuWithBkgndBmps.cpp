/*
 * Shares one set of background bitmaps among a grid's cells; SetBackgrounds only stores the
 * handles, so cells already in the grid change only when ApplyBackgrounds runs, as SetItems does
 * for new ones.
 */
#include "gridmenu/CGridMenuWithBkgndBmps.h"

#include "gridmenu/CGridMenuItem.h"

using namespace wce;

CGridMenuWithBkgndBmps::CGridMenuWithBkgndBmps() = default;

CGridMenuWithBkgndBmps::~CGridMenuWithBkgndBmps() {
    OutputDebugString("~CGridMenuWithBkgndBmps()\n");
}

void CGridMenuWithBkgndBmps::SetItems(CGridMenuItem** items, int count) {
    CGridMenu::SetItems(items, count);
    ApplyBackgrounds();
}

void CGridMenuWithBkgndBmps::SetBackgrounds(HBITMAP enabled, HBITMAP selected, HBITMAP disabled, HBITMAP fourth) {
    m_enabledBackground = enabled;
    m_selectedBackground = selected;
    m_disabledBackground = disabled;
    m_fourthBackground = fourth;
}

void CGridMenuWithBkgndBmps::ApplyBackgrounds() {
    if (m_enabledBackground == nullptr || m_selectedBackground == nullptr || m_disabledBackground == nullptr)
        return;
    if (m_items == nullptr || m_itemCount == 0)
        return;
    for (int i = 0; i < m_itemCount; ++i) {
        CGridMenuItem* item = m_items[i];
        // The enabled state is read only now; a later SetEnabled shows in the bitmap after another
        // ApplyBackgrounds.
        item->SetBitmaps(item->IsEnabled() ? m_enabledBackground : m_disabledBackground, m_selectedBackground);
    }
}
