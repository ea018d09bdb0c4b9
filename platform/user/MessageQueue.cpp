/*
 * Keeps posted messages in order behind one mutex, with the quit request held apart as a flag and
 * an exit code. Any thread may post; the message loop takes the first message that passes its
 * filter and leaves the others in place. Because quit is asked for by a call of its own, the loop
 * decides where it ranks.
 */
#include "platform/user/internal/MessageQueue.h"

#include "platform/user/internal/Window.h"

namespace wce {

MessageQueue& MessageQueue::Instance() {
    // Allocated once and never freed, so a post during static destruction still finds a live
    // queue.
    static auto* queue = new MessageQueue();
    return *queue;
}

bool MatchesFilter(const MSG& message, HWND filter, UINT first, UINT last) {
    if (filter != nullptr && message.hwnd != filter)
        return false;
    if (first == 0 && last == 0)
        return true;
    return message.message >= first && message.message <= last;
}

void MessageQueue::Post(const MSG& message) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_posted.push_back(message);
}

void MessageQueue::PostFront(const MSG& message) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_posted.push_front(message);
}

// A second request before the first is taken replaces its exit code.
void MessageQueue::PostQuit(int exitCode) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_quit = true;
    m_exitCode = exitCode;
}

bool MessageQueue::Take(MSG* message, HWND filter, UINT first, UINT last, bool remove) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_posted.begin(); it != m_posted.end();) {
        // Messages for dead windows go even when the caller only peeks or they would fail the
        // filter.
        if (it->hwnd != nullptr && FindWindowObject(it->hwnd) == nullptr) {
            it = m_posted.erase(it);  // its window was destroyed since
            continue;
        }
        if (MatchesFilter(*it, filter, first, last)) {
            *message = *it;
            if (remove)
                m_posted.erase(it);
            return true;
        }
        ++it;
    }
    return false;
}

bool MessageQueue::TakeQuit(MSG* message, bool remove) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_quit)
        return false;
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(m_exitCode), 0, 0, {0, 0}};
    if (remove)
        m_quit = false;
    return true;
}

bool MessageQueue::Empty() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_posted.empty() && !m_quit;
}

}  // namespace wce
