/*
 * Passes each message to one sink shared by the whole program, or to the debug output while none
 * is set.
 */
#include "render/HBFMessage.h"

#include <utility>

#include "platform/base/Debug.h"

using namespace wce;

namespace {

HBFMessageSink& Sink() {
    // Built on first use, so it is ready whenever it is called.
    static HBFMessageSink sink;
    return sink;
}

}  // namespace

void SetHBFMessageSink(HBFMessageSink sink) {
    Sink() = std::move(sink);
}

void ShowHBFMessageText(const WCHAR* text, const WCHAR* caption) {
    if (Sink()) {
        Sink()(text, caption);
        return;
    }
    OutputDebugString(caption);
    OutputDebugString(u": ");
    OutputDebugString(text);
    OutputDebugString(u"\n");
}
