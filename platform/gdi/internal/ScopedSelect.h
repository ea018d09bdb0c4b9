#pragma once
// Internal to the drawing layer (its back ends and the test driver include it too).
// Selects a bitmap, brush, pen or font into a DC for one scope and puts the previous one back.
#include "platform/gdi/Objects.h"

namespace wce {

class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~ScopedSelect() {
        if (m_previous != nullptr)
            SelectObject(m_dc, m_previous);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

}  // namespace wce
