#pragma once
// Internal to the window layer: the window classes that exist before any program registers its
// own (the dialog class and the controls).
namespace wce {

// Registers them once per process; RegisterClass and every class look-up call it first.
void EnsureBuiltInClasses();

}  // namespace wce
