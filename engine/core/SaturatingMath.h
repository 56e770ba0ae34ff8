#pragma once

#include <concepts>
#include <limits>

namespace engine {

// a + b, held at the type's limits instead of wrapping: counters that outside data can bring
// near the limit (a saved coin count) stay meaningful and never overflow.
template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) {
        return sum;
    }
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace engine
