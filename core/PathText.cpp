/*
 * Builds terminated strings in fixed buffers, dropping what does not fit without telling the
 * caller.
 */
#include "core/PathText.h"

#include <algorithm>

#include "platform/base/WideString.h"

using namespace wce;

void CopyCut(WCHAR* buffer, std::size_t capacity, const WCHAR* text) {
    if (capacity == 0) {
        return;
    }
    buffer[0] = 0;
    AppendCut(buffer, capacity, text);
}

// The terminator's place is always kept: with capacity 5, "ab" plus "cdef" gives "abcd" and the
// zero at index 4.
void AppendCut(WCHAR* buffer, std::size_t capacity, const WCHAR* text) {
    if (capacity == 0) {
        return;
    }
    std::size_t length = wcslen(buffer);
    std::size_t i = 0;
    for (; length + i + 1 < capacity && text[i] != 0; ++i) {
        buffer[length + i] = text[i];
    }
    buffer[length + i] = 0;
}

void JoinPath(WCHAR* buffer, std::size_t capacity, const WCHAR* folder, const WCHAR* name) {
    std::size_t room = std::min(capacity, kMaxPathChars + 1);
    CopyCut(buffer, room, folder);
    AppendCut(buffer, room, u"\\");
    AppendCut(buffer, room, name);
}
