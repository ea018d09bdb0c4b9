#pragma once
// Internal to the drawing layer (its back ends and the test driver include it too).
// Selects a bitmap, brush, pen or font into a DC for one scope and puts the previous one back.
#include "platform/gdi/Objects.h"

namespace wce {

class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelect() {
        if (previous_ != nullptr) SelectObject(dc_, previous_);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace wce
