#pragma once
// A search started by FindFirstFile or FindFirstFlashCard: the matching entries, taken when
// the search starts, handed out one by one.
#include <sys/stat.h>

#include <string_view>
#include <vector>

#include "platform/base/HandleObject.h"
#include "platform/files/Files.h"

namespace wce {

class FileSearch final : public HandleObject {
public:
    static constexpr HandleKind kKind = HandleKind::FileSearch;  // FindClose closes it

    explicit FileSearch(std::vector<WIN32_FIND_DATA> entries) : HandleObject(kKind), m_entries(std::move(entries)) {}

    // False at the end.
    bool Next(WIN32_FIND_DATA& data);

private:
    std::vector<WIN32_FIND_DATA> m_entries;
    std::size_t m_next = 0;
};

// Fills the find record of a host file (the name as given).
void FillFindData(const struct stat& info, std::u16string_view name, WIN32_FIND_DATA& data);
DWORD AttributesOf(const struct stat& info);

}  // namespace wce
