#pragma once
// An open dictionary or index file, closed when it goes out of scope.
#include <memory>

#include "platform/base/Types.h"

struct WordDicFileCloser {
    void operator()(wce::HANDLE file) const;
};
using WordDicFile = std::unique_ptr<wce::HandleTag, WordDicFileCloser>;

// Opens an existing file for reading, shared for reading, with the random-access hint; empty
// when it cannot be opened.
WordDicFile OpenWordDicFile(const wce::WCHAR* path);
