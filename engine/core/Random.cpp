/*
 * Draws numbers from queued scripted values first, then from the seeded generator. Integer and
 * float draws have separate queues, each used front to back. The free functions in Random forward
 * to the current World's source, so they need a World.
 */
#include "engine/core/Random.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void RandomSource::Seed(std::uint64_t seed) {
    generator_.seed(seed);
}

int RandomSource::Range(int min, int maxExclusive) {
    // An empty or reversed range returns min and uses up neither a scripted value nor a generator
    // draw.
    if (maxExclusive <= min) {
        return min;
    }
    if (!scripted_.empty()) {
        const int value = scripted_.front();
        scripted_.pop_front();
        if (value < min || value >= maxExclusive) {
            Log::Warning("Scripted random draw {} is outside [{}, {}); clamped", value, min,
                         maxExclusive);
            // For [0, 10) a scripted 12 becomes 9, the largest value the range allows.
            return std::clamp(value, min, maxExclusive - 1);
        }
        return value;
    }
    // Subtracts in 64 bits, since the span of two ints can exceed an int: from the lowest int to
    // the highest it is 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(UniformBelow(generator_, span)));
}

float RandomSource::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    if (!scriptedFloats_.empty()) {
        const float value = scriptedFloats_.front();
        scriptedFloats_.pop_front();
        // Written as a negated test so that NaN fails it too, and then becomes min.
        if (!(value >= min && value <= max)) {
            Log::Warning("Scripted random draw {} is outside [{}, {}]; clamped", value, min, max);
            return value > max ? max : min;
        }
        return value;
    }
    // Rounding can land on `max` itself, which the range includes.
    return std::min(max, min + (max - min) * UnitFloat(generator_));
}

void RandomSource::Script(std::initializer_list<int> values) {
    scripted_.insert(scripted_.end(), values.begin(), values.end());
}

void RandomSource::Script(int value) {
    scripted_.push_back(value);
}

void RandomSource::ScriptFloats(std::initializer_list<float> values) {
    scriptedFloats_.insert(scriptedFloats_.end(), values.begin(), values.end());
}

int Random::Range(int min, int maxExclusive) {
    return World::Current().random().Range(min, maxExclusive);
}

float Random::Range(float min, float max) {
    return World::Current().random().Range(min, max);
}

float Random::value() {
    return World::Current().random().Range(0.0f, 1.0f);
}

}  // namespace engine
