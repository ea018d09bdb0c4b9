#pragma once
// Internal to the device layer: starting the shell. The host program and the test driver call
// InitializeShell on the UI thread once the back end is set: it makes the navigation bar, sets
// the work area and installs the shell's hooks into the window layer. Called again, it starts
// afresh (windows that are gone are made again, the input panel is lowered).
namespace wce {

void InitializeShell();
// The input panel's button: raises or lowers the panel.
void ToggleInputPanel();

}  // namespace wce
