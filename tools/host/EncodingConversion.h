#pragma once
// Text from one character encoding to another through iconv, with one open descriptor reused
// for every conversion.
#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

inline constexpr const char* kUtf8 = "UTF-8";
inline constexpr const char* kEucJp = "EUC-JP";
inline constexpr const char* kWindows1252 = "WINDOWS-1252";

// What a conversion does at a byte it cannot convert: one that is not valid in the source, one
// whose character the target lacks, or a character cut off by the end of the input.
enum class InvalidInput {
    Fail,     // stop there; the output holds everything before it
    Replace,  // put "?" for the byte and go on after it
    Skip,     // drop the byte and go on after it
};

enum class ConversionStop {
    None,       // all of the input was converted
    Invalid,    // a byte that is not valid in the source, or a character the target lacks
    Truncated,  // the input ends inside a character
    NotOpen,    // the descriptor did not open
};

struct ConversionResult {
    ConversionStop stop = ConversionStop::None;
    std::size_t offset = 0;  // input bytes taken before the stop

    bool Ok() const { return stop == ConversionStop::None; }
    // Why it stopped, in words ("" when it did not).
    const char* Reason() const;
};

class EncodingConversion {
public:
    // Encoding names as iconv knows them, for example kUtf8 and kEucJp.
    EncodingConversion(const char* to, const char* from);
    ~EncodingConversion();
    EncodingConversion(const EncodingConversion&) = delete;
    EncodingConversion& operator=(const EncodingConversion&) = delete;

    bool IsOpen() const { return m_descriptor != kClosed; }

    // Appends the converted input to output. Each call starts from the initial shift state and
    // ends in it. Only InvalidInput::Fail (or a descriptor that did not open) stops early.
    ConversionResult Convert(std::string_view input, std::string& output, InvalidInput invalid);
    // The converted input: with InvalidInput::Fail the part before the first fault.
    std::string Convert(std::string_view input, InvalidInput invalid);

private:
    static inline const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);

    void ResetState();
    // Writes the sequence that returns a stateful target to its initial state.
    void EndOutput(std::string& output, std::size_t& used);

    iconv_t m_descriptor;
};

}  // namespace host
