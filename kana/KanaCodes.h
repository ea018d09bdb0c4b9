#pragma once
// EUC-JP codes the romaji-kana converter relies on.
#include "platform/base/Types.h"

inline constexpr wce::BYTE kHiraganaLead = 0xA4;
inline constexpr wce::BYTE kKatakanaLead = 0xA5;
inline constexpr wce::BYTE kFullWidthLead = 0xA3;  // full-width Latin letters and digits
inline constexpr wce::BYTE kSymbolLead = 0xA1;
inline constexpr wce::BYTE kLongVowelCell = 0xBC;  // ー, after kSymbolLead
inline constexpr wce::BYTE kMiddleDotCell = 0xA6;  // ・, after kSymbolLead
inline constexpr wce::BYTE kThreeByteLead = 0x8F;
inline constexpr wce::BYTE kFirstCell = 0xA1;  // first cell of every row
inline constexpr wce::BYTE kLastFullWidthCell = 0xFE;
inline constexpr wce::BYTE kFullWidthToAscii = 0x80;  // full-width cell minus this = ASCII
inline constexpr wce::BYTE kFirstSingleByte = 0x0A;
inline constexpr wce::BYTE kLastSingleByte = 0x7E;

// Second bytes of the kana rows; hiragana (lead 0xA4) and katakana (lead 0xA5) share them.
// clang-format off
enum KanaCell : wce::BYTE {
    kSmallA = 0xA1, kA, kSmallI, kI, kSmallU, kU, kSmallE, kE, kSmallO, kO,
    kKa, kGa, kKi, kGi, kKu, kGu, kKe, kGe, kKo, kGo,
    kSa, kZa, kShi, kJi, kSu, kZu, kSe, kZe, kSo, kZo,
    kTa, kDa, kChi, kDi, kSmallTsu, kTsu, kDu, kTe, kDe, kTo,
    kDo, kNa, kNi, kNu, kNe, kNo, kHa, kBa, kPa, kHi,
    kBi, kPi, kFu, kBu, kPu, kHe, kBe, kPe, kHo, kBo,
    kPo, kMa, kMi, kMu, kMe, kMo, kSmallYa, kYa, kSmallYu, kYu,
    kSmallYo, kYo, kRa, kRi, kRu, kRe, kRo, kSmallWa, kWa, kWi,
    kWe, kWo, kN,
    kVu, kSmallKa, kSmallKe,  // katakana only
};
// clang-format on

static_assert(kN == 0xF3 && kSmallKe == 0xF6, "kana cells out of step with the rows");

inline constexpr wce::BYTE kLastHiraganaCell = kN;
inline constexpr wce::BYTE kLastKatakanaCell = kSmallKe;
