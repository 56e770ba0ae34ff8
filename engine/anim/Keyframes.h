#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// How a value travels from one key to the next: straight, holding until the next key, or
// easing in and out (smoothstep) for softer cartoon motion.
enum class Curve { Linear, Stepped, Smooth };

// A timeline of N-float keys with ascending times (equal times make an instant jump).
// Sampling before the first key gives the first value, after the last key the last value.
template <std::size_t N>
struct Keyframes {
    using Value = std::array<float, N>;
    struct Key {
        float time = 0.0f;
        Value value{};
        // From this key to the next.
        Curve curve = Curve::Linear;
    };
    std::vector<Key> keys;

    bool empty() const { return keys.empty(); }
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    // The value at `time`; all zeros when there are no keys.
    Value Sample(float time) const {
        if (keys.empty()) {
            return Value{};
        }
        if (time <= keys.front().time) {
            return keys.front().value;
        }
        // The first key after `time`; the one before it is where the span starts.
        auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Key& key) { return t < key.time; });
        if (next == keys.end()) {
            return keys.back().value;
        }
        const Key& from = *(next - 1);
        if (from.curve == Curve::Stepped) {
            return from.value;
        }
        const float span = next->time - from.time;
        float f = span > 0.0f ? (time - from.time) / span : 1.0f;
        if (from.curve == Curve::Smooth) {
            f = f * f * (3.0f - 2.0f * f);
        }
        Value out;
        for (std::size_t i = 0; i < N; ++i) {
            out[i] = from.value[i] + (next->value[i] - from.value[i]) * f;
        }
        return out;
    }
};

}  // namespace engine
