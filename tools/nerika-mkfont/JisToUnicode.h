#pragma once
// JIS X 0208 codes to Unicode: a code's EUC-JP form (each byte + 0x80) converted to UTF-32.
#include "tools/host/EncodingConversion.h"

class JisToUnicode {
public:
    JisToUnicode();

    // The code point of the JIS code (row byte high), or 0 when it has none.
    char32_t Convert(unsigned jisCode);

private:
    host::EncodingConversion m_converter;
};
