#pragma once
// A grid whose cells are drawn over background bitmaps: one for enabled cells, one for the
// selected cell and one for cells the owner does not let the user choose.
#include "gridmenu/CGridMenu.h"

class CGridMenuWithBkgndBmps : public CGridMenu {
public:
    CGridMenuWithBkgndBmps();
    ~CGridMenuWithBkgndBmps() override;

    void SetItems(CGridMenuItem** items, int count) override;

    // Not owned. The fourth is kept for owners but not drawn.
    virtual void SetBackgrounds(wce::HBITMAP enabled, wce::HBITMAP selected, wce::HBITMAP disabled,
                                wce::HBITMAP fourth);
    // Hands the bitmaps to every cell when the first three and the cells are there.
    virtual void ApplyBackgrounds();

protected:
    wce::HBITMAP m_enabledBackground = nullptr;
    wce::HBITMAP m_selectedBackground = nullptr;
    wce::HBITMAP m_disabledBackground = nullptr;
    wce::HBITMAP m_fourthBackground = nullptr;
};
