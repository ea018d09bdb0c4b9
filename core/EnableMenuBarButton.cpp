/*
 * Sends TB_ENABLEBUTTON to the bar that SHFindMenuBar finds, with the state in lParam's low word.
 */
#include "core/EnableMenuBarButton.h"

#include "platform/shell/Shell.h"

using namespace wce;

void EnableMenuBarButton(HWND dialog, UINT commandId, bool enable) {
    HWND bar = SHFindMenuBar(dialog);
    if (bar == nullptr) {
        return;
    }
    SendMessage(bar, TB_ENABLEBUTTON, commandId, MAKELONG(enable ? TRUE : FALSE, 0));
}
