#include "platform/system/service/RunningCopyBackend.h"

#include "platform/base/HandleTable.h"
#include "platform/system/RunningCopyListener.h"
#include "platform/system/internal/RunningCopy.h"
#include "platform/user/User.h"
#include "platform/user/internal/ProcessHooks.h"

namespace wce {
namespace {

std::uintptr_t FindLocal(const RunningCopyRequest& request, void*) {
    LPCWSTR className = request.className ? request.className->c_str() : nullptr;
    LPCWSTR windowName = request.windowName ? request.windowName->c_str() : nullptr;
    return HandleValueOf(FindWindow(className, windowName));
}

bool ActivateLocal(std::uintptr_t value, void* context) {
    HWND window = HandleFromValue<HWND>(value);
    if (!IsWindow(window)) {
        window = HandleFromValue<HWND>(value & ~std::uintptr_t{1});  // hwnd | 1 raises owned windows too
        if (!IsWindow(window)) {
            return false;
        }
    }
    // The program comes back to the front as after a switch to another one and back.
    static_cast<std::vector<InputEvent>*>(context)->push_back({InputEvent::Kind::ReturnApp});
    return true;
}

void WakeBackend(void* backend) {
    static_cast<Backend*>(backend)->Wake();
}

}  // namespace

RunningCopyBackend::RunningCopyBackend(std::unique_ptr<Backend> inner) : m_inner(std::move(inner)) {
    RunningCopyListener::Instance().SetWake(WakeBackend, m_inner.get());
    // FindWindow and SetForegroundWindow reach the running copy when no window here matches.
    SetProcessHooks(ProcessHooks{FindWindowOfRunningCopy, ActivateWindowOfRunningCopy});
}

RunningCopyBackend::~RunningCopyBackend() {
    SetProcessHooks(ProcessHooks{});
    RunningCopyListener::Instance().SetWake(nullptr, nullptr);
}

void RunningCopyBackend::Present(const Surface& screen, const RECT& dirty) {
    m_inner->Present(screen, dirty);
}

void RunningCopyBackend::ScreenResized(int width, int height) {
    m_inner->ScreenResized(width, height);
}

void RunningCopyBackend::WaitForInput(DWORD timeout, std::vector<InputEvent>& events) {
    // A request that came while the UI thread was busy is answered before it waits.
    if (Serve(events)) {
        return;
    }
    m_inner->WaitForInput(timeout, events);
    Serve(events);
}

bool RunningCopyBackend::Serve(std::vector<InputEvent>& events) {
    RunningCopyServer server{FindLocal, ActivateLocal, &events};
    return RunningCopyListener::Instance().Serve(server);
}

void RunningCopyBackend::Wake() {
    m_inner->Wake();
}

DWORD RunningCopyBackend::Now() {
    return m_inner->Now();
}

void RunningCopyBackend::SleepFor(DWORD milliseconds) {
    m_inner->SleepFor(milliseconds);
}

}  // namespace wce
