#include "platform/base/Debug.h"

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
    void Write(std::string_view text) {
        std::lock_guard guard(m_lock);
        if (!m_opened) {
            Open();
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
    }

private:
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
    if (text != nullptr) {
        Channel().Write(ToUtf8(text));
    }
}

void OutputDebugString(const char* text) {
    if (text != nullptr) {
        Channel().Write(text);
    }
}

void SetDebugOutputSink(DebugSink sink) {
    Channel().SetSink(std::move(sink));
}

}  // namespace wce
