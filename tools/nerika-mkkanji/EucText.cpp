/*
 * Each call builds its own converter, target encoding first and source second, and replaces
 * invalid input instead of failing.
 */
#include "tools/nerika-mkkanji/EucText.h"

#include "tools/host/EncodingConversion.h"

std::string EucToUtf8(std::string_view euc) {
    return host::EncodingConversion(host::kUtf8, host::kEucJp).Convert(euc, host::InvalidInput::Replace);
}

std::string Utf8ToEuc(std::string_view utf8) {
    return host::EncodingConversion(host::kEucJp, host::kUtf8).Convert(utf8, host::InvalidInput::Replace);
}
