#include "words/WordDicReader.h"

#include <cstring>

#include "platform/Windows.h"
#include "words/WordDicFile.h"

using namespace wce;
using namespace wordfile;

bool ReadIndexName(const WCHAR* indexPath, WCHAR (&name)[kDicNameChars]) {
    name[0] = 0;
    WordDicFile index = OpenWordDicFile(indexPath);
    if (!index) {
        return false;
    }
    char bytes[kIndexNameSize + 1] = {};
    DWORD read = 0;
    if (!ReadAt(index.get(), kIndexNameOffset, bytes, kIndexNameSize, &read) || read < kIndexNameSize) {
        return false;
    }
    bytes[kIndexNameSize] = 0;
    if (MultiByteToWideChar(CP_ACP, 0, bytes, -1, name, kDicNameChars) == 0) {
        name[0] = 0;
    }
    name[kDicNameChars - 1] = 0;
    return true;
}

bool GetIndexEntryCount(HANDLE index, DWORD* count) {
    const DWORD size = GetFileSize(index, nullptr);
    if (size == INVALID_FILE_SIZE) {
        return false;
    }
    *count = size > kIndexEntriesOffset ? (size - kIndexEntriesOffset) / kIndexEntrySize : 0;
    return true;
}

bool ReadAt(HANDLE file, DWORD offset, void* buffer, DWORD length, DWORD* read) {
    *read = 0;
    if (SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) != offset) {
        return false;
    }
    return ReadFile(file, buffer, length, read, nullptr) != FALSE;
}

bool ReadIndexEntry(HANDLE index, DWORD entryNumber, DWORD* entry) {
    BYTE bytes[kIndexEntrySize];
    DWORD read = 0;
    if (!ReadAt(index, IndexEntryOffset(entryNumber), bytes, kIndexEntrySize, &read) || read < kIndexEntrySize) {
        return false;
    }
    *entry = ReadLittleEndian32(bytes);
    return true;
}

bool ReadIndexEntries(HANDLE index, DWORD first, DWORD count, DWORD* entries) {
    static_assert(sizeof(DWORD) == kIndexEntrySize);
    DWORD read = 0;
    if (!ReadAt(index, IndexEntryOffset(first), entries, count * kIndexEntrySize, &read) ||
        read < count * kIndexEntrySize) {
        std::memset(entries, 0, count * kIndexEntrySize);  // no part of a failed read is left
        return false;
    }
    // The entries are read in place, then put in the machine's order.
    for (DWORD i = 0; i < count; ++i) {
        entries[i] = ReadLittleEndian32(reinterpret_cast<const BYTE*>(entries + i));
    }
    return true;
}

bool ReadKeyText(HANDLE text, DWORD entry, BYTE* buffer, DWORD length, DWORD* read) {
    return ReadAt(text, KeyFileOffset(entry), buffer, length, read);
}

namespace {

// Bytes before a key read first when its line start is looked for: most keys (every headword
// and reading) lie that close to it.
constexpr DWORD kNearLookBack = 48;

}  // namespace

LONG FindLineStart(HANDLE text, DWORD keyOffset) {
    const DWORD lookBack = keyOffset < kLineStartLookBack ? keyOffset : kLineStartLookBack;
    const DWORD from = keyOffset - lookBack;
    BYTE bytes[kLineStartLookBack];
    // The last line feed before the key, looked for near it first, then further back; both
    // reads together cover the same bytes as one read would.
    const DWORD near = lookBack < kNearLookBack ? lookBack : kNearLookBack;
    const DWORD nearFrom = keyOffset - near;
    DWORD read = 0;
    // A short read means the key lies past the end of the text: no line holds it.
    if (!ReadAt(text, nearFrom, bytes + (nearFrom - from), near, &read) || read < near) {
        return -1;
    }
    const void* feed = memrchr(bytes + (nearFrom - from), '\n', near);
    if (feed == nullptr && nearFrom > from) {
        if (!ReadAt(text, from, bytes, nearFrom - from, &read) || read < nearFrom - from) {
            return -1;
        }
        feed = memrchr(bytes, '\n', nearFrom - from);
    }
    return static_cast<LONG>(feed == nullptr ? from : from + (static_cast<const BYTE*>(feed) - bytes) + 1);
}

namespace {

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

}  // namespace

int ReadLine(HANDLE text, DWORD position, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    if (SetFilePointer(text, static_cast<LONG>(position), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        OutputDebugString("INVALID_SET_FILE_POINTER\n");
        return 0;
    }
    DWORD read = 0;
    if (ReadFile(text, buffer, static_cast<DWORD>(size), &read, nullptr) == FALSE) {
        OutputDebugString("ReadLine error\n");
        return 0;
    }
    const DWORD last = static_cast<DWORD>(size - 1);
    buffer[read < last ? read : last] = 0;
    int i = 0;
    while (buffer[i] != 0 && !IsLineEnd(buffer[i])) {
        ++i;
    }
    if (buffer[i] == 0) {
        return i;
    }
    buffer[i] = 0;
    if (i == 0) {
        return 0;
    }
    return (i + 1 < size && IsLineEnd(buffer[i + 1])) ? i + 2 : i + 1;
}
