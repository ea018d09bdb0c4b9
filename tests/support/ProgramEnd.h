#pragma once
// After the input that ends the program: its UI thread returns from the entry point a moment
// after the last idle wait gives up, so a test waits for that before it reads the exit code.
#include <chrono>
#include <thread>

#include "tests/support/UiDriver.h"

// True once the entry point has returned; false when it still runs after a generous while.
inline bool WaitForProgramEnd(const UiDriver& ui) {
    for (int i = 0; i < 2000 && ui.Running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !ui.Running();
}

// Taps a button of the bar that takes the soft keys: for input that ends the program when
// another run follows in the same process (a soft key released as the program ends stays down
// for the next run).
inline bool TapMenuBarButton(UiDriver& ui, std::size_t index) {
    auto bar = ui.MenuBar();
    if (!bar || index >= bar->buttons.size()) {
        return false;
    }
    return ui.Tap(bar->buttons[index].rect);
}
