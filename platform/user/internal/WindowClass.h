#pragma once
// Internal to the window layer: a registered window class. Windows hold their class, so a class
// stays what it was when they were made.
#include <memory>
#include <string>

#include "platform/user/User.h"

namespace wce {

class WindowClass {
public:
    WindowClass(const WNDCLASS& info, ATOM atom);

    // lpszClassName points at the class's own copy of the name; lpszMenuName is dropped.
    const WNDCLASS& Info() const { return m_info; }
    const std::u16string& Name() const { return m_name; }
    ATOM Atom() const { return m_atom; }
    // The background as a brush: a system colour index + 1 becomes that colour's brush.
    HBRUSH Background() const;

private:
    WNDCLASS m_info;
    std::u16string m_name;
    ATOM m_atom;
};

// Null when no class of that name (compared without case) is registered.
std::shared_ptr<const WindowClass> FindWindowClass(LPCWSTR name);

}  // namespace wce
