#pragma once
// Internal to the device layer. What a handle names: every object that the layer hands out as a
// handle derives from HandleObject and is owned by the handle table (HandleTable.h).
#include <cstdint>

namespace wce {

// One kind for each class of handle object. A handle value carries its kind, so a handle of one
// kind is never taken for another. A new kind (a window, a thread, an event) adds a name here
// and a class with `static constexpr HandleKind kKind`; nothing else in the table changes. Its
// service then makes handles with AddHandle<HWND>(std::make_unique<Window>(...)), finds them with
// FindHandle<Window>(hwnd) (so IsWindow stays false for a destroyed window for good) and ends
// them with RemoveHandle<Window>(hwnd).
enum class HandleKind : std::uint8_t {
    None = 0,  // no handle has it: null and small integers are never valid
    File,
    FileSearch,
    DeviceContext,
    Bitmap,
    Brush,
    Pen,
    Font,
    Region,
    Window,
    Cursor,
    Mutex,
    RunningCopyWindow,  // a window of the copy of the program that holds the device's instance lock
    Menu,
};

// The kinds that CloseHandle closes (a search closes with FindClose, drawing objects with
// DeleteObject).
constexpr bool ClosesWithCloseHandle(HandleKind kind) {
    return kind == HandleKind::File || kind == HandleKind::Mutex;
}

class HandleObject {
public:
    HandleObject(const HandleObject&) = delete;
    HandleObject& operator=(const HandleObject&) = delete;
    virtual ~HandleObject() = default;

    HandleKind Kind() const { return m_kind; }
    // The value of this object's handle; 0 until the table has taken the object.
    std::uintptr_t HandleValue() const { return m_handle; }

protected:
    explicit HandleObject(HandleKind kind) : m_kind(kind) {}

private:
    friend class HandleTable;
    HandleKind m_kind;
    std::uintptr_t m_handle = 0;
};

}  // namespace wce
