#pragma once
// JIS X 0208 codes to Unicode through iconv: a code's EUC-JP form (each byte + 0x80) converted
// to UTF-32.
#include <iconv.h>

class JisToUnicode {
public:
    JisToUnicode();
    ~JisToUnicode();
    JisToUnicode(const JisToUnicode&) = delete;
    JisToUnicode& operator=(const JisToUnicode&) = delete;

    // The code point of the JIS code (row byte high), or 0 when it has none.
    char32_t Convert(unsigned jisCode);

private:
    iconv_t m_converter;
};
