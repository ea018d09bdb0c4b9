#include "platform/base/Debug.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/base/WideString.h"

namespace wce {
namespace {

// Where NERIKA_TRACE sends the text; opened on the first write.
class DebugChannel {
public:
    // With tracing off and no sink, a write costs one relaxed load: the text is not even made.
    bool Silent() const { return m_state.load(std::memory_order_relaxed) == State::Silent; }

    void Write(std::string_view text) {
        std::lock_guard guard(m_lock);
        if (!m_opened) {
            Open();
            UpdateState();
        }
        if (m_target != nullptr) {
            std::fwrite(text.data(), 1, text.size(), m_target);
            std::fflush(m_target);  // a crash keeps what was written
        }
        if (m_sink) {
            m_sink(text);
        }
    }

    void SetSink(DebugSink sink) {
        std::lock_guard guard(m_lock);
        m_sink = std::move(sink);
        UpdateState();
    }

private:
    enum class State { Unknown, Silent, Writing };

    // Caller holds m_lock. Unknown until NERIKA_TRACE has been read.
    void UpdateState() {
        const bool writes = m_target != nullptr || static_cast<bool>(m_sink);
        m_state.store(writes ? State::Writing : (m_opened ? State::Silent : State::Unknown), std::memory_order_relaxed);
    }

    void Open() {
        m_opened = true;
        const char* trace = std::getenv("NERIKA_TRACE");
        if (trace == nullptr || *trace == 0) {
            return;
        }
        if (std::strcmp(trace, "-") == 0) {
            m_target = stderr;
            return;
        }
        m_target = std::fopen(trace, "a");  // appended, so several runs may share one file
        if (m_target == nullptr) {
            std::fprintf(stderr, "NERIKA_TRACE: cannot open %s\n", trace);
        }
    }

    std::mutex m_lock;
    std::atomic<State> m_state{State::Unknown};
    bool m_opened = false;
    std::FILE* m_target = nullptr;
    DebugSink m_sink;
};

DebugChannel& Channel() {
    static DebugChannel channel;
    return channel;
}

}  // namespace

void OutputDebugString(LPCWSTR text) {
    if (text != nullptr && !Channel().Silent()) {
        Channel().Write(ToUtf8(text));
    }
}

void OutputDebugString(const char* text) {
    if (text != nullptr && !Channel().Silent()) {
        Channel().Write(text);
    }
}

void SetDebugOutputSink(DebugSink sink) {
    Channel().SetSink(std::move(sink));
}

}  // namespace wce
