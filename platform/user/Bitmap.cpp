// Bitmap resources: PNG data in the module, made into a 32-bit bitmap like the screen.
#include "platform/gdi/internal/Png.h"
#include "platform/user/User.h"

namespace wce {

HBITMAP LoadBitmap(HINSTANCE instance, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) {
        SetLastError(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
        return nullptr;
    }
    HINSTANCE module = instance != nullptr ? instance : GetModuleHandle(nullptr);
    const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    const ResourceEntry* entry = FindModuleResource(module, ResourceType::Bitmap, id);
    if (entry == nullptr)
        return nullptr;
    HBITMAP bitmap = CreateBitmapFromPng(entry->data, entry->size);
    if (bitmap == nullptr)
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    return bitmap;
}

}  // namespace wce
