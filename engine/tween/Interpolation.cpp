/*
 * Evaluates each curve in closed form and keeps no state, so a call depends on t alone. The in-out
 * curves run on 2t, so that each half of the time covers one half of the progress.
 */
#include "engine/tween/Interpolation.h"

#include <cmath>

namespace engine::Interpolation {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kBounce = 7.5625f;
constexpr float kArc = 2.75f;

}  // namespace

float Linear(float t) {
    return t;
}

float SineIn(float t) {
    return std::sin((t - 1.0f) * kPi / 2.0f) + 1.0f;
}

float CircularOut(float t) {
    // The root needs t in [0, 2]; a negative t gives NaN.
    return std::sqrt((2.0f - t) * t);
}

float CircularInOut(float t) {
    if (t < 0.5f) {
        return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
    }
    return 0.5f * (std::sqrt(-(2.0f * t - 3.0f) * (2.0f * t - 1.0f)) + 1.0f);
}

// kBounce is kArc squared, so the arcs join at height 1: at t = 1/2.75 the first gives 1 and the
// second 0.25 + 0.75.
float BounceOut(float t) {
    if (t < 1.0f / kArc) {
        return kBounce * t * t;
    }
    if (t < 2.0f / kArc) {
        const float u = t - 1.5f / kArc;
        return kBounce * u * u + 0.75f;
    }
    if (t < 2.5f / kArc) {
        const float u = t - 2.25f / kArc;
        return kBounce * u * u + 0.9375f;
    }
    const float u = t - 2.625f / kArc;
    return kBounce * u * u + 0.984375f;
}

float BounceInOut(float t) {
    if (t < 0.5f) {
        return 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t));
    }
    return 0.5f * BounceOut(2.0f * t - 1.0f) + 0.5f;
}

float ElasticOut(float t) {
    // The formula misses the end: at t = 1 it gives 1 + 2^-10, about 1.001.
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    return std::exp2(-10.0f * t) * std::sin(5.0f * kPi * (t - 0.1f)) + 1.0f;
}

float ElasticInOut(float t) {
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    const float u = 2.0f * t;
    const float swing = std::sin(5.0f * kPi * (u - 1.1f));
    if (u < 1.0f) {
        return -0.5f * std::exp2(10.0f * (u - 1.0f)) * swing;
    }
    return 0.5f * std::exp2(-10.0f * (u - 1.0f)) * swing + 1.0f;
}

}  // namespace engine::Interpolation
