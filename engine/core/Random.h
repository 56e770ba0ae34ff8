#pragma once

#include <bit>
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// The draws are made from the generator's raw bits by our own arithmetic, not by the standard
// library's distributions: those differ between libstdc++ and libc++, and a seed must play the
// same on the desktop and in the browser.

// Uniform in [0, n) from `bits`, unbiased (draws again past the last whole multiple of n);
// n above 0.
template <class Generator>
std::uint64_t UniformBelow(Generator& bits, std::uint64_t n) {
    static_assert(Generator::min() == 0);
    constexpr std::uint64_t kSpan = Generator::max();
    const std::uint64_t limit = kSpan - (kSpan % n + 1) % n;
    std::uint64_t x = bits();
    while (x > limit) {
        x = bits();
    }
    return x % n;
}

// Uniform in [0, 1) from the top 24 bits of one draw of `bits`, exact in a float.
template <class Generator>
float UnitFloat(Generator& bits) {
    static_assert(Generator::min() == 0 && Generator::max() >= 0xFFFFFFu);
    constexpr int kShift = std::bit_width(static_cast<std::uint64_t>(Generator::max())) - 24;
    return static_cast<float>(static_cast<std::uint64_t>(bits()) >> kShift) * 0x1.0p-24f;
}

// The one random source of the game, owned by the World. Seed it for repeatable runs; tests
// can script the integer draws the game makes ("draw 0 to 9, split the range").
class RandomSource {
public:
    void Seed(std::uint64_t seed);
    // Integer in [min, maxExclusive). A scripted value is used first when one is queued; a
    // scripted value outside the range is clamped into it with a warning.
    int Range(int min, int maxExclusive);
    // Float in [min, max]. A scripted float is used first when one is queued; one outside the
    // range is clamped into it with a warning.
    float Range(float min, float max);
    // Queues values for the next integer draws.
    void Script(std::initializer_list<int> values);
    void Script(int value);
    // Queues values for the next float draws; integer and float queues are apart.
    void ScriptFloats(std::initializer_list<float> values);
    std::size_t ScriptedLeft() const { return scripted_.size(); }
    std::size_t ScriptedFloatsLeft() const { return scriptedFloats_.size(); }

private:
    std::mt19937_64 generator_{0x1e6a2d};
    std::deque<int> scripted_;
    std::deque<float> scriptedFloats_;
};

// Static access to the current World's source, as game code uses it.
namespace Random {
int Range(int min, int maxExclusive);
float Range(float min, float max);
float value();
}  // namespace Random

}  // namespace engine
