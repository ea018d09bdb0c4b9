/*
 * Registers the string table to get the module, then attaches the five tables of typed resources
 * to it.
 */
#include "resources/NerikaResources.h"

#include <mutex>

#include "platform/base/Resources.h"
#include "resources/Dialogs.h"
#include "resources/MenuBars.h"
#include "resources/Pictures.h"
#include "resources/ResultsResources.h"
#include "resources/StringTable.h"
#include "resources/WordSearchDialogs.h"

wce::HINSTANCE LoadNerikaResources() {
    wce::HINSTANCE module = wce::RegisterModule(kStringTable, kStringTableSize);
    // Leaves before the once flag is touched, so a failed registration does not use it up and a
    // later call can still add the tables.
    if (module == nullptr)
        return nullptr;
    // Registering the same table again gives the same module; its typed resources are added once.
    static std::once_flag added;
    // A second thread arriving here waits until all tables are in.
    std::call_once(added, [module] {
        wce::AddModuleResources(module, kMenuBarResources, kMenuBarResourcesSize);
        wce::AddModuleResources(module, kPictureResources, kPictureResourcesSize);
        wce::AddModuleResources(module, kDialogResources, kDialogResourcesSize);
        wce::AddModuleResources(module, kResultsResources, kResultsResourcesSize);
        wce::AddModuleResources(module, kWordSearchResources, kWordSearchResourcesSize);
    });
    return module;
}
