#pragma once
// Where the HBF reader's error messages go. The reader shows each error at once, in a box with an
// OK button and no owner, and then fails; the box is whatever the sink does.
#include <cstddef>
#include <functional>

#include "platform/base/Types.h"
#include "platform/base/WideString.h"

inline constexpr const wce::WCHAR* kHBFMessageCaption = u"HBF Message";
// Caption of the one message about a bitmap file record.
inline constexpr const wce::WCHAR* kHBFFontMessageCaption = u"HBF Font Message";
// Room for the longest message: a 259-character path and some 70 characters of text.
inline constexpr std::size_t kHBFMessageCapacity = 400;

using HBFMessageSink = std::function<void(const wce::WCHAR* text, const wce::WCHAR* caption)>;

// Replaces the sink; an empty function restores the default, which writes
// caption + ": " + text + "\n" to the debug output.
void SetHBFMessageSink(HBFMessageSink sink);

void ShowHBFMessageText(const wce::WCHAR* text, const wce::WCHAR* caption);

// Formats the message like _snwprintf and shows it.
template <typename... Arguments>
void ShowHBFMessage(const wce::WCHAR* caption, const wce::WCHAR* format, Arguments... arguments) {
    wce::WCHAR text[kHBFMessageCapacity];
    wce::_snwprintf(text, kHBFMessageCapacity, format, arguments...);
    ShowHBFMessageText(text, caption);
}
