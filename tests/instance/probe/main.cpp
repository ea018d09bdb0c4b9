// A second process for the single-instance tests, on the device layer alone:
//   running-copy-probe ROOT mutex NAME        prints "made" or "exists" and ends
//   running-copy-probe ROOT hold NAME         makes the mutex, prints "made"/"exists", then keeps
//                                             it until stdin closes
//   running-copy-probe ROOT serve NAME CLASS TITLE
//                                             holds the mutex and answers a second copy as a program
//                                             with one window of CLASS and TITLE would; prints
//                                             "activated" and ends when asked to raise it
//   running-copy-probe ROOT find CLASS TITLE [activate]
//                                             prints "found" or "none" (then "activated"/"refused")
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/Windows.h"
#include "platform/base/WideString.h"
#include "platform/system/RunningCopyListener.h"
#include "platform/system/internal/RunningCopy.h"

namespace {

constexpr std::uintptr_t kWindow = 0x5a17;  // the window value the serving copy gives out

struct Served {
    std::u16string className;
    std::u16string title;
    bool activated = false;
};

std::uintptr_t Find(const wce::RunningCopyRequest& request, void* context) {
    auto* served = static_cast<Served*>(context);
    bool classMatches = !request.className || *request.className == served->className;
    bool titleMatches = !request.windowName || *request.windowName == served->title;
    return classMatches && titleMatches ? kWindow : 0;
}

bool Activate(std::uintptr_t window, void* context) {
    if (window != kWindow) {
        return false;
    }
    static_cast<Served*>(context)->activated = true;
    return true;
}

void Wake(void* context) {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t wrote = ::write(*static_cast<int*>(context), &one, sizeof one);
}

int Say(const char* word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: running-copy-probe ROOT mutex|hold|serve|find ...\n");
        return 2;
    }
    wce::device::SetRoot(argv[1]);
    const std::string mode = argv[2];
    if (mode == "find") {
        std::u16string className = wce::FromUtf8(argv[3]);
        std::u16string title = argc > 4 ? wce::FromUtf8(argv[4]) : std::u16string();
        wce::HWND window = wce::FindWindowOfRunningCopy(className.c_str(), argc > 4 ? title.c_str() : nullptr);
        Say(window != nullptr ? "found" : "none");
        if (window != nullptr && argc > 5 && std::string(argv[5]) == "activate") {
            // As the device's programs raise their running copy: with its owned windows.
            auto withOwned = reinterpret_cast<wce::HWND>(reinterpret_cast<std::uintptr_t>(window) | 1);
            Say(wce::ActivateWindowOfRunningCopy(withOwned) ? "activated" : "refused");
        }
        return 0;
    }
    std::u16string name = wce::FromUtf8(argv[3]);
    wce::HANDLE mutex = wce::CreateMutex(nullptr, wce::FALSE, name.c_str());
    if (mutex == nullptr) {
        return Say("failed"), 1;
    }
    Say(wce::GetLastError() == static_cast<wce::DWORD>(wce::ERROR_ALREADY_EXISTS) ? "exists" : "made");
    if (mode == "hold") {
        char byte;
        while (::read(0, &byte, 1) > 0) {
        }
    } else if (mode == "serve" && argc >= 6) {
        Served served{wce::FromUtf8(argv[4]), wce::FromUtf8(argv[5])};
        int wake = ::eventfd(0, 0);
        wce::RunningCopyListener::Instance().SetWake(Wake, &wake);
        Say("serving");
        wce::RunningCopyServer server{Find, Activate, &served};
        while (!served.activated) {
            pollfd wait{wake, POLLIN, 0};
            ::poll(&wait, 1, 100);
            std::uint64_t count;
            if ((wait.revents & POLLIN) != 0) {
                [[maybe_unused]] ssize_t got = ::read(wake, &count, sizeof count);
            }
            wce::RunningCopyListener::Instance().Serve(server);
        }
        Say("activated");
    }
    wce::CloseHandle(mutex);
    return 0;
}
