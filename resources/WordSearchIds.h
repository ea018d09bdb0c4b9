#pragma once
// Numbers of the word search screens' templates, their controls and their menu bars.
#include "platform/base/Types.h"

inline constexpr wce::UINT IDD_SEARCH_OPTIONS = 113;  // the kanji's compounds: "Search Options"
inline constexpr wce::UINT IDD_ENGLISH_TERM = 116;    // "Word Search-Eng"
inline constexpr wce::UINT IDD_JAPANESE_TERM = 121;   // "Word Search-Jpn"

inline constexpr wce::UINT IDR_TERM_MENUBAR = 123;     // Next, New Search
inline constexpr wce::UINT IDR_OPTIONS_MENUBAR = 124;  // Next, Menu (Back, New Search)

inline constexpr wce::UINT IDB_JAPANESE_TERM_TILE = 137;  // behind the Japanese term screen

inline constexpr int IDC_LIMIT_TO_START = 1008;  // 113
inline constexpr int IDC_OPTIONS_EXACT = 1009;   // 113
inline constexpr int IDC_ENGLISH_TERM = 1012;    // 116: the term field
inline constexpr int IDC_KANA_AREA = 1015;       // 121: hidden; the kana term is drawn in its place
inline constexpr int IDC_ROMAJI_TERM = 1016;     // 121: the romaji field
inline constexpr int IDC_EXACT_MATCH = 1026;     // 116, 121: the check box
inline constexpr int IDC_EXACT_LABEL = 1027;     // 116, 121: "Exact match"
inline constexpr int IDC_TERM_LABEL = 1028;      // 116, 121: "Search Term:"

// A term holds at most this many characters and a terminator.
inline constexpr int kTermCapacity = 100;
