#pragma once
// The menu bars and menus the shell's tests create, in a module of their own.
#include "platform/shell/Shell.h"

namespace wce::shelltest {

// Command numbers, as the screens use them.
inline constexpr UINT kSelect = 40002;
inline constexpr UINT kAbout = 40008;
inline constexpr UINT kBack = 40040;
inline constexpr UINT kSearch = 40043;
inline constexpr UINT kNewSearch = 40046;
inline constexpr UINT kDevice = 40100;
inline constexpr UINT kStorage = 40101;
inline constexpr UINT kSelectDics = 40105;
inline constexpr UINT kStrokes = 40167;
inline constexpr UINT kOptions = 40173;

// Resource ids.
inline constexpr UINT kTitleBar = 160;     // "Search" | "Menu": About, separator, Select Dics, Options
inline constexpr UINT kGridBar = 161;      // "Select" | "Menu": About, separator, Options, Select Dics
inline constexpr UINT kTwoCommands = 125;  // "New Search" | "Back"
// "Compounds" | "Menu": Back, New Search, Show Strokes, Export Flashcard > (Device, Storage Card
// greyed).
inline constexpr UINT kCascadeBar = 112;
inline constexpr UINT kMenuForBar = 300;  // a menu resource: "Done" command, "Edit" popup (SHCMBF_HMENU)
inline constexpr UINT kDone = 41000;
inline constexpr UINT kUndo = 41001;

HINSTANCE TestModule();

}  // namespace wce::shelltest
