/*
 * Turns a stroke group number into the label character that the base window paints.
 */
#include "kanji/windows/CRadicalStrokeCntWnd.h"

#include "kanji/format/RadicalCellTable.h"

using namespace wce;

CRadicalStrokeCntWnd::CRadicalStrokeCntWnd(CBitmapFont* font, COLORREF textColor, COLORREF backgroundColor)
    : CMultiByteCharWnd(font, textColor, backgroundColor) {}

CRadicalStrokeCntWnd::~CRadicalStrokeCntWnd() {
    OutputDebugString("~CRadicalStrokeCntWnd()\n");
}

void CRadicalStrokeCntWnd::SetGroup(int group) {
    if (group < 1 || group > kanjifile::kStrokeGroupCount)
        return;
    m_group = group;
    // Groups count from 1, labels from 0: group 9 takes label 8, code 0x2277.
    SetCharacter(kanjifile::StrokeGroupLabels()[group - 1]);
}
