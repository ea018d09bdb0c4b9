#pragma once
// Options and file locations kept in the registry key "Software\Pelimarc\Nerika".
#include <cstddef>

#include "platform/base/Types.h"

// Key of the settings, under the current user's root.
inline constexpr const wce::WCHAR* kSettingsKey = u"Software\\Pelimarc\\Nerika";

// The user's options, one field per registry value of the same name.
struct AppSettings {
    wce::BYTE rtype;      // 0 = readings in kana, otherwise romaji
    wce::DWORD gwidth;    // kanji cells across the kanji grids
    wce::DWORD gheight;   // kanji cells down those grids
    wce::BYTE emeng;      // "Exact match" of the English word search
    wce::BYTE emjpn;      // "Exact match" of the Japanese word search
    wce::BYTE emreading;  // "Exact match" of the kanji reading search
    wce::BYTE emmeaning;  // "Exact match" of the kanji meaning search
    wce::BYTE emkanji;    // "Exact match" of "Find Words"
    wce::BYTE lskanji;    // "Limit to start" of "Find Words"
};

// The process-wide options record.
extern AppSettings g_settings;

void LoadSettings();
bool SaveSettings();
bool IsFirstRun();
bool GetDataFolder(wce::WCHAR* buffer, std::size_t capacity);
bool GetCommonFolder(wce::WCHAR* buffer, std::size_t capacity);
