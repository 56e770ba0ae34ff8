#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "probe/Scenario.h"

namespace {

// Longer than this, a refusal has quoted more of its input than an excerpt.
constexpr std::size_t kLongestMessage = 512;

bool Finite(glm::vec2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// What the runner relies on without checking again.
bool InRange(const inkguard::Step& step) {
    using namespace inkguard;
    if (const auto* wait = std::get_if<WaitStep>(&step)) {
        return wait->ticks >= 0 && wait->ticks <= kMaxStepTicks;
    }
    if (const auto* until = std::get_if<UntilStep>(&step)) {
        return until->max >= 1 && until->max <= kMaxStepTicks;
    }
    if (const auto* press = std::get_if<PressStep>(&step)) {
        return Finite(press->at);
    }
    if (const auto* move = std::get_if<MoveStep>(&step)) {
        return Finite(move->to);
    }
    if (const auto* stroke = std::get_if<StrokeStep>(&step)) {
        for (const glm::vec2 point : stroke->points) {
            if (!Finite(point)) {
                return false;
            }
        }
        return !stroke->points.empty();
    }
    return true;
}

}  // namespace

// Scenario text is read without the game: any input ends in validated steps or a ProbeError
// whose message is short; anything else escaping is a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const inkguard::Scenario scenario = inkguard::ParseScenario(text);
        for (const inkguard::Step& step : scenario.steps) {
            if (!InRange(step)) {
                __builtin_trap();
            }
        }
    } catch (const inkguard::ProbeError& e) {
        const std::string_view message = e.what();
        if (message.empty() || message.size() > kLongestMessage) {
            __builtin_trap();
        }
    }
    return 0;
}
