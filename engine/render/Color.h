#pragma once

#include <optional>
#include <string_view>

namespace engine {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channel-wise product, as tints apply.
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

// Linear blend: t = 0 gives a, t = 1 gives b.
Color Lerp(const Color& a, const Color& b, float t);

}  // namespace engine
