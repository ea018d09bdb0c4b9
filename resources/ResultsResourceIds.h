#pragma once
// Numbers of the word results and entry screens' resources.
#include "platform/base/Types.h"

inline constexpr wce::UINT IDD_SEARCH_RESULTS = 115;  // "Search Results": the list of rows
inline constexpr int IDC_RESULTS_LIST = 1011;         // 115: the owner-drawn list view

inline constexpr wce::UINT IDR_ENTRY_COMPANION_MENUBAR = 139;  // the entry screen with the flashcard companion
inline constexpr wce::UINT IDR_ENTRY_MENUBAR = 156;            // the entry screen without it
inline constexpr wce::UINT IDR_RESULTS_MENUBAR = 162;          // Select, Menu: Back, New Search
