#pragma once
// The jump grid's label: the stroke group being jumped to, shown as its one-character label
// (１ to ８, then the sign for nine or more strokes).
#include "kanji/windows/CMultiByteCharWnd.h"

class CRadicalStrokeCntWnd : public CMultiByteCharWnd {
public:
    CRadicalStrokeCntWnd(CBitmapFont* font, wce::COLORREF textColor, wce::COLORREF backgroundColor);
    ~CRadicalStrokeCntWnd() override;

    // Groups 1 to 9; any other number leaves the label as it is.
    void SetGroup(int group);
    int GetGroup() const { return m_group; }

private:
    int m_group = 0;
};
