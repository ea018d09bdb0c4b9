/*
 * Converts text in one loop over iconv, appending to a string kept larger than the text written so
 * far. The variable used marks where the real output ends; the space past it is spare and is cut
 * off before returning. Each pass finishes the input, grows the string and tries again, or meets a
 * byte it cannot convert, which the caller's InvalidInput choice settles.
 */
#include "tools/host/EncodingConversion.h"

#include <cerrno>

namespace host {
namespace {

constexpr std::size_t kFailed = static_cast<std::size_t>(-1);
constexpr char kReplacement = '?';

// Room to add before a call: twice the input covers every Japanese and Western pair of encodings
// at once, and the loop grows it when it does not.
std::size_t RoomFor(std::size_t inputLeft) {
    // The 16 leaves room even for tiny or empty input: 10 bytes left ask for 36, and 0 ask for 16.
    return inputLeft * 2 + 16;
}

}  // namespace

const char* ConversionResult::Reason() const {
    switch (stop) {
        case ConversionStop::None:
            return "";
        case ConversionStop::Invalid:
            return "a byte that is not valid there, or a character the target encoding lacks";
        case ConversionStop::Truncated:
            return "the text ends inside a character";
        case ConversionStop::NotOpen:
            return "iconv cannot convert between these encodings";
    }
    return "";
}

EncodingConversion::EncodingConversion(const char* to, const char* from) : m_descriptor(iconv_open(to, from)) {}

EncodingConversion::~EncodingConversion() {
    if (IsOpen()) {
        iconv_close(m_descriptor);
    }
}

void EncodingConversion::ResetState() {
    iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr);
}

void EncodingConversion::EndOutput(std::string& output, std::size_t& used) {
    for (;;) {
        output.resize(used + 16);
        char* out = output.data() + used;
        std::size_t outLeft = output.size() - used;
        const std::size_t done = iconv(m_descriptor, nullptr, nullptr, &out, &outLeft);
        used = output.size() - outLeft;
        // Only a lack of room is tried again, each time with 16 bytes past what is already
        // written.
        if (done != kFailed || errno != E2BIG) {
            return;
        }
    }
}

ConversionResult EncodingConversion::Convert(std::string_view input, std::string& output, InvalidInput invalid) {
    if (!IsOpen()) {
        return ConversionResult{ConversionStop::NotOpen, 0};
    }
    ResetState();
    char* in = const_cast<char*>(input.data());  // iconv does not write through it
    std::size_t inLeft = input.size();
    std::size_t used = output.size();
    output.resize(used + RoomFor(inLeft));
    while (inLeft > 0) {
        char* out = output.data() + used;
        std::size_t outLeft = output.size() - used;
        // iconv moves in, inLeft, out and outLeft itself, so after a failure they show how far it
        // got and the next pass goes on from there.
        const std::size_t done = iconv(m_descriptor, &in, &inLeft, &out, &outLeft);
        used = output.size() - outLeft;
        if (done != kFailed) {
            break;
        }
        if (errno == E2BIG) {
            output.resize(output.size() + RoomFor(inLeft));
            continue;
        }
        if (invalid == InvalidInput::Fail) {
            output.resize(used);
            const ConversionStop stop = errno == EINVAL ? ConversionStop::Truncated : ConversionStop::Invalid;
            // iconv leaves in at the start of the faulty character: for "ab" and then one bad
            // byte, inLeft is 1 and the offset is 3 - 1 = 2.
            return ConversionResult{stop, input.size() - inLeft};
        }
        // Back to the initial state first, so that a "?" is plain ASCII in a stateful target.
        EndOutput(output, used);
        output.resize(used + 1 + RoomFor(inLeft));
        if (invalid == InvalidInput::Replace) {
            output[used++] = kReplacement;
        }
        // One byte is passed over, not one character: a three-byte UTF-8 character the target
        // lacks leaves two continuation bytes, each invalid alone, and so gives three "?".
        ++in;
        --inLeft;
    }
    EndOutput(output, used);
    output.resize(used);
    return ConversionResult{};
}

std::string EncodingConversion::Convert(std::string_view input, InvalidInput invalid) {
    std::string output;
    Convert(input, output, invalid);
    return output;
}

}  // namespace host
