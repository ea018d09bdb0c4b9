#include "resources/NerikaResources.h"

#include "platform/base/Resources.h"
#include "resources/StringTable.h"

wce::HINSTANCE LoadNerikaResources() {
    return wce::RegisterModule(kStringTable, kStringTableSize);
}
