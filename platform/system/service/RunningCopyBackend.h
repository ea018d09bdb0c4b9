#pragma once
// Internal to the device layer (the host program and the test driver wrap their back end in it).
// Answers a second copy's questions on the UI thread: the back end's wait is where the UI thread
// idles, so the listener wakes it there, and a request to come to the front becomes the
// ReturnApp input a switch back to the program makes.
#include <memory>
#include <vector>

#include "platform/backend/Backend.h"

namespace wce {

class RunningCopyBackend : public Backend {
public:
    explicit RunningCopyBackend(std::unique_ptr<Backend> inner);
    ~RunningCopyBackend() override;
    RunningCopyBackend(const RunningCopyBackend&) = delete;
    RunningCopyBackend& operator=(const RunningCopyBackend&) = delete;

    Backend& Inner() { return *m_inner; }

    void Present(const Surface& screen, const RECT& dirty) override;
    void ScreenResized(int width, int height) override;
    void WaitForInput(DWORD timeout, std::vector<InputEvent>& events) override;
    void Wake() override;
    DWORD Now() override;
    void SleepFor(DWORD milliseconds) override;

private:
    // Answers the waiting requests; true when there were any.
    bool Serve(std::vector<InputEvent>& events);

    std::unique_ptr<Backend> m_inner;
};

}  // namespace wce
