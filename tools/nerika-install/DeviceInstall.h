#pragma once
// What nerika-install does to a device: its folders and settings key, and dictionary subkeys.
// Both steps are idempotent: doing one again on the same device changes nothing.
#include <string>

#include "platform/base/Types.h"

enum class InstallOutcome { Changed, Unchanged, Failed };

struct InstallReport {
    InstallOutcome outcome;
    std::string message;  // one line for the user, UTF-8
};

// Creates \Program Files\Nerika, \My Documents and \Windows, and the settings key with
// "path" = "\Program Files\Nerika" (a "path" already set is kept).
InstallReport InitDevice();

// Adds the dictionary as the next numbered subkey of the "Dics" key ("dic", "idx", "enabled" = 1),
// unless a subkey already names the same two files. Paths are device paths.
InstallReport InstallDictionary(const std::u16string& textPath, const std::u16string& indexPath);
