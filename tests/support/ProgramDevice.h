#pragma once
// A tiny device root the whole program starts on: installed with nerika-install, a word
// dictionary of a few EDICT lines, kanji files of a few KANJIDIC lines, and 16- and 24-pixel
// fonts of a few codes. Or, for tests that want the real data, a copy of $NERIKA_REAL_DEVICE
// whose data files are linked rather than copied.
#include <filesystem>
#include <string>

#include "tests/support/TemporaryDevice.h"

class ProgramDevice : public TemporaryDevice {
public:
    // False with the reason in error. Both devices have seen a first run (their "firstrun"
    // value is 0), so the program starts without its first-run question.
    bool BuildTiny(std::string& error) const;
    // False with the reason (to skip on) when NERIKA_REAL_DEVICE is unset or holds no data.
    bool CopyReal(std::string& reason) const;

    // A further word dictionary of EDICT lines (UTF-8) named name, installed after the others.
    bool AddDictionary(const std::string& name, const std::string& edict, std::string& error) const;
    // Removes the "firstrun" value, as on a fresh installation.
    bool ForgetFirstRun() const;

    std::filesystem::path DataFolder() const { return Root() / "Program Files" / "Nerika"; }
};
