#include "tools/radicalmap/RadicalStandIns.h"

#include <algorithm>
#include <array>

namespace {

// Worked out from the cell's place in its stroke group against RADKFILE's element lines, which
// list the same radicals in the same order. Katakana and ｜ ノ are RADKFILE's own elements.
constexpr std::array kStandIns = std::to_array<RadicalStandIn>({
    // code    element    radical      name
    {0x2143, 0x2143, "丨", "line (｜)"},
    {0x224F, 0x397E, "⻌", "road, walk (込)"},
    {0x2250, 0x6F74, "阝", "mound, left side (阡)"},
    {0x225C, 0x4B2E, "⻏", "village, right side (邦)"},
    {0x225D, 0x323D, "亻", "person, left side (化)"},
    {0x225E, 0x5024, "𠆢", "person, top (个)"},
    {0x225F, 0x0000, "丷", "eight, upturned"},
    {0x2260, 0x3422, "刂", "knife, right side (刈)"},
    {0x2262, 0x3E30, "⺌", "small, top (尚)"},
    {0x2263, 0x4B3B, "忄", "heart, left side (忙)"},
    {0x2264, 0x5929, "扌", "hand, left side (扎)"},
    {0x2265, 0x3D41, "氵", "water, left side (汁)"},
    {0x2266, 0x4848, "犭", "dog, left side (犯)"},
    {0x2267, 0x6768, "艹", "grass, top (艾)"},
    {0x2268, 0x4F37, "耂", "old, top (老)"},
    {0x2269, 0x5B3F, "灬", "fire, bottom (杰)"},
    {0x226A, 0x4E69, "礻", "altar, left side (礼)"},
    {0x2272, 0x614B, "疒", "sickness (疔)"},
    {0x2273, 0x633B, "禸", "track (禹)"},
    {0x2274, 0x3D69, "衤", "clothes, left side (初)"},
    {0x2275, 0x4763, "罒", "net, top (買)"},
    {0x254E, 0x254E, "丿", "slash (ノ)"},
    {0x255E, 0x255E, "マ", "katakana ma (マ)"},
    {0x2566, 0x2566, "ユ", "katakana yu (ユ)"},
    {0x2568, 0x2568, "⺕", "snout (ヨ)"},
});

static_assert(std::ranges::is_sorted(kStandIns, {}, &RadicalStandIn::code));

struct RadicalVariant {
    std::uint16_t code;     // the kanji of the table cell
    std::uint16_t element;  // the kanji RADKFILE writes for it
};

// Real kanji of the table whose RADKFILE element is another kanji of the same shape.
constexpr std::array kVariants = std::to_array<RadicalVariant>({
    {0x384A, 0x5661},  // 己 is RADKFILE's 已
});

}  // namespace

std::span<const RadicalStandIn> RadicalStandIns() {
    return kStandIns;
}

const RadicalStandIn* FindRadicalStandIn(std::uint16_t code) {
    const auto* found = std::ranges::lower_bound(kStandIns, code, {}, &RadicalStandIn::code);
    return found != kStandIns.end() && found->code == code ? found : nullptr;
}

std::uint16_t RadkfileElementForCode(std::uint16_t code) {
    if (const RadicalStandIn* standIn = FindRadicalStandIn(code))
        return standIn->element;
    for (const RadicalVariant& variant : kVariants) {
        if (variant.code == code)
            return variant.element;
    }
    return code;
}
