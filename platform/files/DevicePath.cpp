/*
 * Finds the host file a device path names, trying the cheapest way first. The path is taken as
 * written under the device root and settled with one stat. If that fails, it is split into
 * components, a leading storage card name is swapped for the card's host folder, and the joined
 * spelling may get a stat of its own. Last comes a walk that lists folders to match names
 * regardless of case. A path that names nothing still resolves, with exists false. Failure means a
 * null, overlong or ill-formed path, and sets the last error.
 */
#include "platform/files/DevicePath.h"

#include <dirent.h>

#include <vector>

#include "platform/base/CaseFold.h"
#include "platform/base/WideString.h"
#include "platform/system/System.h"

namespace wce {
namespace {

// MAX_PATH counts the terminator: 259 characters pass, 260 are refused.
constexpr std::size_t kMaxPathChars = MAX_PATH - 1;

bool IsSeparator(WCHAR c) {
    return c == u'\\' || c == u'/';
}

bool IsForbidden(WCHAR c, bool wildcardsAllowed) {
    if (c < 0x20) {
        return true;
    }
    switch (c) {
        case u'<':
        case u'>':
        case u':':
        case u'"':
        case u'|':
            return true;
        case u'*':
        case u'?':
            return !wildcardsAllowed;
        default:
            return false;
    }
}

// Components of the path; "." is dropped and ".." climbs, never above the volume.
bool SplitComponents(std::u16string_view path, Wildcards wildcards, std::vector<std::u16string>& components) {
    // Runs of separators yield no empty parts, and the loop goes one step past the end so that the
    // last part is stored too.
    std::vector<std::u16string> parts;
    std::u16string current;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsSeparator(path[i])) {
            if (!current.empty()) {
                parts.push_back(current);
            }
            current.clear();
        } else {
            current += path[i];
        }
    }
    // Names are checked before "." and ".." are applied, so a forbidden character fails the path
    // even in a part that a later ".." would remove. For "\a\..\..\b", a is pushed and popped, the
    // second ".." finds nothing to pop, and b alone remains.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        for (WCHAR c : parts[i]) {
            if (IsForbidden(c, last && wildcards == Wildcards::AllowedInLast)) {
                SetLastError(static_cast<DWORD>(ERROR_INVALID_NAME));
                return false;
            }
        }
        if (parts[i] == u".") {
            continue;
        }
        if (parts[i] == u"..") {
            if (!components.empty()) {
                components.pop_back();
            }
            continue;
        }
        components.push_back(parts[i]);
    }
    return true;
}

// The name in folder that equals component regardless of case, or empty.
std::string FindNameIgnoringCase(const std::string& folder, const std::u16string& component) {
    // A folder that cannot be opened counts as holding no match. If several names differ only in
    // case, the first one readdir returns wins.
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return {};
    }
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (EqualsIgnoringCase(FromUtf8(entry->d_name), component)) {
            // Keeps the entry's own bytes, not the converted text, so the caller's next stat names
            // this very entry.
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Walks the components one by one, matching each against what exists.
void WalkComponents(const std::vector<std::u16string>& components, std::size_t first, ResolvedPath& resolved) {
    // Matched components take their on-disk spelling, so a new file lands in the existing folder.
    // With "My Documents" on disk, "\my documents\New.txt" becomes "My Documents/New.txt" under
    // the root, with exists false and parentExists true.
    std::string current = resolved.host;
    for (std::size_t i = first; i < components.size(); ++i) {
        bool last = i + 1 == components.size();
        std::string name = ToUtf8(components[i]);
        std::string candidate = Join(current, name);
        struct stat info {};
        bool found = stat(candidate.c_str(), &info) == 0;
        if (!found) {
            std::string match = FindNameIgnoringCase(current, components[i]);
            if (!match.empty()) {
                candidate = Join(current, match);
                found = stat(candidate.c_str(), &info) == 0;
            }
        }
        // A file in the middle of a path ends the walk as a missing name does. Only a missing last
        // component leaves parentExists true, since the walk gets that far only through folders.
        if (!found || (!last && !S_ISDIR(info.st_mode))) {
            // Not there: the rest is kept as written.
            resolved.parentExists = last && found == false;
            for (std::size_t k = i; k < components.size(); ++k) {
                current = Join(current, ToUtf8(components[k]));
            }
            resolved.host = current;
            resolved.exists = false;
            return;
        }
        current = candidate;
        if (last) {
            resolved.info = info;
        }
    }
    resolved.host = current;
    resolved.exists = true;
    resolved.parentExists = true;
}

// Path means host is complete. After the other two host is only partly built, and the caller
// splits the path anew, which also sets the error for Invalid.
enum class Direct { Path, NeedsWalk, Invalid };

// The host path of a device path under the root, taken as written: most paths are written with
// the case they have on disk, so one stat settles them. Paths with "." or "..", with characters
// that need care, or that may name a storage card go the long way.
Direct DirectHostPath(std::u16string_view path, std::string& host) {
    host = device::Root().native();
    // Only a first guess at the length: a character can take up to three bytes in UTF-8, and the
    // string grows if needed.
    host.reserve(host.size() + path.size() + 8);
    std::size_t componentStart = 0;
    bool first = true;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        // A pretended separator after the last character closes the final component.
        WCHAR c = i < path.size() ? path[i] : u'\\';
        if (IsSeparator(c)) {
            std::u16string_view component = path.substr(componentStart, i - componentStart);
            componentStart = i + 1;
            if (component.empty()) {
                continue;
            }
            // Twelve is the length of "storage card". A prefix is enough, so names with something
            // after it also go the long way, where the real card names are compared.
            if (component == u"." || component == u".." ||
                (first && component.size() >= 12 && EqualsIgnoringCase(component.substr(0, 12), u"storage card"))) {
                return Direct::NeedsWalk;
            }
            first = false;
            host += '/';
            for (std::size_t k = 0; k < component.size(); ++k) {
                WCHAR unit = component[k];
                if (IsForbidden(unit, false)) {
                    return Direct::Invalid;
                }
                if (unit >= 0xD800 && unit <= 0xDFFF) {
                    return Direct::NeedsWalk;  // pairs and lone halves: leave them to the converter
                }
                // With surrogates gone, a 16-bit unit is a whole code point.
                AppendUtf8(host, unit);
            }
        }
    }
    return Direct::Path;
}

}  // namespace

// True means the path is well formed, not that it exists: callers must look at exists and
// parentExists. After false, resolved may hold a partly built host path and must not be used.
bool ResolveDevicePath(LPCWSTR devicePath, ResolvedPath& resolved, Wildcards wildcards) {
    resolved = ResolvedPath();
    if (devicePath == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return false;
    }
    std::u16string_view path(devicePath, wcslen(devicePath));
    if (path.size() > kMaxPathChars) {
        SetLastError(static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
        return false;
    }
    bool statedAsWritten = false;
    // The direct way refuses "*" and "?", so a path that may hold wildcards skips it.
    if (wildcards == Wildcards::Refused) {
        Direct direct = DirectHostPath(path, resolved.host);
        statedAsWritten = direct == Direct::Path;
        if (direct == Direct::Path && stat(resolved.host.c_str(), &resolved.info) == 0) {
            resolved.exists = true;
            resolved.parentExists = true;
            // A path of separators alone, or an empty one, names the root itself.
            resolved.isVolumeRoot = path.find_first_not_of(u"\\/") == std::u16string_view::npos;
            return true;
        }
    }
    std::vector<std::u16string> components;
    if (!SplitComponents(path, wildcards, components)) {
        return false;
    }

    // A storage card replaces the first component.
    std::size_t first = 0;
    // Replaces whatever the direct attempt left in host.
    resolved.host = device::Root().string();
    if (!components.empty()) {
        std::vector<std::filesystem::path> cards = device::StorageCards();
        for (std::size_t card = 0; card < cards.size(); ++card) {
            // The first card with a matching name wins. Its host folder already stands for that
            // component, so the later steps start at 1. When no card matches, the name is looked
            // up under the root like any other folder.
            if (EqualsIgnoringCase(components[0], device::StorageCardName(card))) {
                resolved.host = cards[card].string();
                resolved.onStorageCard = true;
                first = 1;
                break;
            }
        }
    }
    // Nothing is left to look up, as with "\", "\a\.." or a card's name alone. The host folder
    // itself may still be missing, and then exists is false.
    if (first == components.size()) {
        resolved.isVolumeRoot = true;
        resolved.parentExists = true;
        resolved.exists = stat(resolved.host.c_str(), &resolved.info) == 0;
        return true;
    }

    // A card path written with the case it has on disk: one stat settles it.
    std::string exact = resolved.host;
    for (std::size_t i = first; i < components.size(); ++i) {
        exact = Join(exact, ToUtf8(components[i]));
    }
    // Skipped when the direct attempt has already failed on this spelling.
    if (!statedAsWritten && stat(exact.c_str(), &resolved.info) == 0) {
        resolved.host = exact;
        resolved.exists = true;
        resolved.parentExists = true;
        return true;
    }
    WalkComponents(components, first, resolved);
    return true;
}

bool CheckDevicePath(LPCWSTR devicePath, Wildcards wildcards) {
    if (devicePath == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return false;
    }
    std::u16string_view path(devicePath, wcslen(devicePath));
    if (path.size() > kMaxPathChars) {
        SetLastError(static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
        return false;
    }
    std::vector<std::u16string> components;
    // Split only for its checks; the components are thrown away.
    return SplitComponents(path, wildcards, components);
}

// The path must not be null. "\a\b\" gives "b", and a path without separators is returned whole.
// "." and ".." are not resolved here.
std::u16string LastComponent(LPCWSTR devicePath) {
    std::u16string_view path(devicePath, wcslen(devicePath));
    while (!path.empty() && IsSeparator(path.back())) {
        path.remove_suffix(1);
    }
    std::size_t separator = path.find_last_of(u"\\/");
    return std::u16string(separator == std::u16string_view::npos ? path : path.substr(separator + 1));
}

}  // namespace wce
