/*
 * Decides from a WM_ACTIVATE message whether the whole program is leaving the foreground, and if
 * so saves a changed history.
 */
#include "history/ForegroundLoss.h"

#include "history/CSearchHistory.h"
#include "history/HistoryFile.h"

using namespace wce;

bool LosesForeground(WPARAM wParam, LPARAM lParam) {
    HWND other = reinterpret_cast<HWND>(lParam);
    // A handle that is no window counts like null.
    return LOWORD(wParam) == WA_INACTIVE && (other == nullptr || !IsWindow(other));
}

void SaveHistoryOnDeactivate(CSearchHistory* history, WPARAM wParam, LPARAM lParam) {
    if (history != nullptr && LosesForeground(wParam, lParam)) {
        SaveHistoryNow(*history);
    }
}
