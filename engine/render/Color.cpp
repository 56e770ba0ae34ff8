/*
 * Parses hex colours and blends two colours channel by channel.
 */
#include "engine/render/Color.h"

#include <algorithm>

#include "engine/core/HexDigit.h"

namespace engine {

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.empty() || hex.front() != '#' || (hex.size() != 7 && hex.size() != 9)) {
        return std::nullopt;
    }
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three passes and leave alpha at 1; nine give four. In "#FF8000" the
    // second pass reads '8' and '0': 128 / 255, about 0.502.
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int high = HexDigitValue(hex[1 + i * 2]);
        const int low = HexDigitValue(hex[2 + i * 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Lerp(const Color& a, const Color& b, float t) {
    // Without the clamp a t outside 0..1 would overshoot the two end colours.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace engine
