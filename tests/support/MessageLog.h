#pragma once
// Records the messages test windows receive, as readable lines ("main WM_ACTIVATE WA_ACTIVE
// other=none"), so that tests compare them with a table of the expected sequence. Windows are
// named when they are made; parameters are written for the messages whose parameters matter
// (keys, activation, focus, pen, scrolling, timers, sizes, commands).
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/user/User.h"

namespace test_support {

class MessageLog {
public:
    void Name(wce::HWND window, const std::string& name);
    std::string NameOf(wce::HWND window) const;
    // Only these messages are recorded (all when none are given).
    void Watch(std::set<wce::UINT> messages);
    void Record(wce::HWND window, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);
    void Clear();
    std::vector<std::string> Lines() const;
    // The recorded lines of one message kind only.
    std::vector<std::string> LinesOf(wce::UINT message) const;

    static std::string MessageName(wce::UINT message);

private:
    std::string Format(wce::HWND window, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam) const;

    mutable std::mutex m_lock;
    std::map<wce::HWND, std::string> m_names;
    std::set<wce::UINT> m_watched;
    std::vector<std::pair<wce::UINT, std::string>> m_lines;
};

}  // namespace test_support
