#pragma once
// Internal to the window layer: what the dialog manager keeps for each window of the dialog
// class, beside its DWL_* extra bytes.
#include <memory>

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

namespace wce {

struct DialogState {
    UniqueFont ownedFont;  // the template's font, when it named one
    HFONT font = nullptr;  // the dialog font: ownedFont or the system font
    SIZE baseUnits{0, 0};  // average character width and height of the font, in pixels
    bool ended = false;
    INT_PTR result = 0;
    HWND disabledOwner = nullptr;  // the owner this dialog disabled, to enable again
    HWND savedFocus = nullptr;     // where the focus goes when the dialog is active again
    WORD defaultId = IDOK;
};

// The state of a window of the dialog class (null for other windows). Shared so that a modal
// loop can read the result after the window and its state are gone.
std::shared_ptr<DialogState> FindDialogState(HWND dialog);

// Base units of a font (average width of the letters, cell height), as dialog units use them.
SIZE DialogBaseUnitsOf(HFONT font);
// A rectangle in dialog units (x, y, cx, cy) as pixels for these base units.
RECT DialogUnitsToPixels(const SIZE& baseUnits, int x, int y, int cx, int cy);

// Registers the dialog class (BuiltInClasses).
ATOM RegisterDialogClass();

}  // namespace wce
