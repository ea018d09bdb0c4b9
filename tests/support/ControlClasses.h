#pragma once
// Registers the window layer's controls (edit, list box, up-down, list view) for tests that run
// screens, where the layer's table of built-in classes does not list them yet. Registering
// again is harmless, so this stays correct once the table lists them.
#include "platform/user/controls/ListBox.h"
#include "platform/user/controls/UpDown.h"

namespace wce {
// Declared here rather than through their headers: the list view's public header and the list
// box's both declare the notification header.
bool RegisterEditClass();
void RegisterListViewClass();
}  // namespace wce

inline void RegisterControlClasses() {
    wce::RegisterEditClass();
    wce::ListBox::Register();
    wce::UpDown::Register();
    wce::RegisterListViewClass();
}
