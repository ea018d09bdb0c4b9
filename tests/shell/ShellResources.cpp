/*
 * Static tables that describe the shell tests' menu bars and menus, and the module that owns them.
 * Items hang off buttons and buttons off bars, each level a pointer with a count; kResources then
 * ties the finished bars and the menu to their resource ids. TestModule registers the tables on
 * its first call and returns the same handle from then on.
 */
#include "tests/shell/ShellResources.h"

namespace wce::shelltest {

namespace {

const MenuItemResource kTitleItems[] = {
    {MF_STRING, kAbout, u"About", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, kSelectDics, u"Select Dics", nullptr, 0},
    {MF_STRING, kOptions, u"Options", nullptr, 0},
};
// A button with a command number and no items is a plain command; one with number 0 and an item
// list opens a menu. The count after the list is written by hand and must match the array.
const MenuBarButtonResource kTitleButtons[] = {
    {kSearch, u"Search", nullptr, 0},
    {0, u"Menu", kTitleItems, 4},
};
const MenuBarResource kTitle{kTitleButtons, 2};

// The same commands as kTitleItems, but Options comes before Select Dics, so a test can tell the
// two menus apart by order.
const MenuItemResource kGridItems[] = {
    {MF_STRING, kAbout, u"About", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, kOptions, u"Options", nullptr, 0},
    {MF_STRING, kSelectDics, u"Select Dics", nullptr, 0},
};
const MenuBarButtonResource kGridButtons[] = {
    {kSelect, u"Select", nullptr, 0},
    {0, u"Menu", kGridItems, 4},
};
const MenuBarResource kGrid{kGridButtons, 2};

const MenuBarButtonResource kCommandButtons[] = {
    {kNewSearch, u"New Search", nullptr, 0},
    {kBack, u"Back", nullptr, 0},
};
const MenuBarResource kCommands{kCommandButtons, 2};

const MenuItemResource kExportItems[] = {
    {MF_STRING, kDevice, u"Device", nullptr, 0},
    {MF_STRING | MF_GRAYED, kStorage, u"Storage Card", nullptr, 0},
};
// The last entry is a cascade: it has no command of its own and points to the two export items.
const MenuItemResource kCascadeItems[] = {
    {MF_STRING, kBack, u"Back", nullptr, 0},
    {MF_STRING, kNewSearch, u"New Search", nullptr, 0},
    {MF_STRING, kStrokes, u"Show Strokes", nullptr, 0},
    {MF_POPUP, 0, u"Export Flashcard", kExportItems, 2},
};
const MenuBarButtonResource kCascadeButtons[] = {
    {40033, u"Compounds", nullptr, 0},
    {0, u"Menu", kCascadeItems, 4},
};
const MenuBarResource kCascade{kCascadeButtons, 2};

const MenuItemResource kEditItems[] = {{MF_STRING, kUndo, u"Undo", nullptr, 0}};
const MenuItemResource kMenuItems[] = {
    {MF_STRING, kDone, u"Done", nullptr, 0},
    {MF_POPUP, 0, u"Edit", kEditItems, 1},
};
const MenuResource kMenu{kMenuItems, 2};

const StringResource kStrings[] = {{1, u"shell tests"}};
const ResourceEntry kResources[] = {
    {ResourceType::MenuBar, kTitleBar, &kTitle, 0},       {ResourceType::MenuBar, kGridBar, &kGrid, 0},
    {ResourceType::MenuBar, kTwoCommands, &kCommands, 0}, {ResourceType::MenuBar, kCascadeBar, &kCascade, 0},
    {ResourceType::Menu, kMenuForBar, &kMenu, 0},
};

}  // namespace

// The static's initialiser runs once, even if threads call together, so the resources are added a
// single time. RegisterModule comes first because AddModuleResources needs its handle.
HINSTANCE TestModule() {
    static HINSTANCE module = [] {
        HINSTANCE registered = RegisterModule(kStrings, 1);
        AddModuleResources(registered, kResources, sizeof(kResources) / sizeof(kResources[0]));
        return registered;
    }();
    return module;
}

}  // namespace wce::shelltest
