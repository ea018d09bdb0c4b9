/*
 * Keeps the table of window classes behind one mutex. RegisterClass adds a class once its name is
 * found to be free, FindWindowClass looks it up without regard to case, and UnregisterClass takes
 * it out. Each of these first runs EnsureBuiltInClasses, so that the built-in names are taken
 * before a caller's own. Classes are shared and const, so an unregistered one lives on while a
 * window still holds it.
 */
#include "platform/user/internal/WindowClass.h"

#include <mutex>
#include <vector>

#include "platform/base/CaseFold.h"
#include "platform/base/WideString.h"
#include "platform/user/internal/BuiltInClasses.h"

namespace wce {
namespace {

struct ClassTable {
    std::mutex lock;
    std::vector<std::shared_ptr<const WindowClass>> classes;
    ATOM nextAtom = 0xC000;  // registered class atoms start here, as on the device
};

ClassTable& Classes() {
    static auto* table = new ClassTable();
    return *table;
}

// A class may give a colour index plus one in place of a brush handle. Value 6 becomes 5 and, if
// that is below C_SYS_COLOR_TYPES, comes back as 5 | SYS_COLOR_INDEX_FLAG; the mask also accepts
// values that already carry the flag. On false, index is untouched and the brush is used as a real
// handle.
bool IsColorIndexBrush(HBRUSH brush, int* index) {
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value == 0)
        return false;
    const auto candidate = static_cast<std::uintptr_t>(value - 1) & ~static_cast<std::uintptr_t>(SYS_COLOR_INDEX_FLAG);
    if (candidate >= static_cast<std::uintptr_t>(C_SYS_COLOR_TYPES) || (value - 1) > 0xFFFFFFFFu)
        return false;
    *index = static_cast<int>(candidate) | SYS_COLOR_INDEX_FLAG;
    return true;
}

}  // namespace

WindowClass::WindowClass(const WNDCLASS& info, ATOM atom)
    : m_info(info), m_name(info.lpszClassName != nullptr ? info.lpszClassName : u""), m_atom(atom) {
    // Repointed at the object's own copy, because the caller's string may not outlive the
    // registration.
    m_info.lpszClassName = m_name.c_str();
    m_info.lpszMenuName = nullptr;
}

HBRUSH WindowClass::Background() const {
    int index = 0;
    if (IsColorIndexBrush(m_info.hbrBackground, &index))
        return GetSysColorBrush(index);
    return m_info.hbrBackground;
}

std::shared_ptr<const WindowClass> FindWindowClass(LPCWSTR name) {
    EnsureBuiltInClasses();
    if (name == nullptr || IS_INTRESOURCE(name))
        return nullptr;
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    for (const auto& windowClass : table.classes)
        if (EqualsIgnoringCase(windowClass->Name(), name))
            return windowClass;
    return nullptr;
}

ATOM RegisterClass(const WNDCLASS* info) {
    EnsureBuiltInClasses();
    if (info == nullptr || info->lpfnWndProc == nullptr || info->lpszClassName == nullptr ||
        IS_INTRESOURCE(info->lpszClassName) || info->lpszClassName[0] == 0 || info->cbWndExtra < 0) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return 0;
    }
    // Must come before the guard below: FindWindowClass locks the same mutex, which is not
    // recursive.
    if (FindWindowClass(info->lpszClassName) != nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
        return 0;
    }
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    // The first class gets 0xC000 and the next 0xC001; unregistering does not hand a number back.
    const ATOM atom = table.nextAtom++;
    table.classes.push_back(std::make_shared<const WindowClass>(*info, atom));
    return atom;
}

BOOL UnregisterClass(LPCWSTR className, HINSTANCE) {
    EnsureBuiltInClasses();
    if (className == nullptr || IS_INTRESOURCE(className))
        return FALSE;
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    for (auto it = table.classes.begin(); it != table.classes.end(); ++it) {
        // Windows of the class keep their copy of it.
        if (EqualsIgnoringCase((*it)->Name(), className)) {
            table.classes.erase(it);
            return TRUE;
        }
    }
    SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    return FALSE;
}

// The copied lpszClassName points into the class object, so it is good only while that class
// lives; lpszMenuName is null.
BOOL GetClassInfo(HINSTANCE, LPCWSTR className, WNDCLASS* info) {
    auto windowClass = FindWindowClass(className);
    if (windowClass == nullptr || info == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return FALSE;
    }
    *info = windowClass->Info();
    return TRUE;
}

}  // namespace wce
