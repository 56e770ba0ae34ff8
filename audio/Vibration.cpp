/*
 * Hands each call straight to the engine's haptics, keeping no state and ignoring a pattern's
 * timings and repeat count.
 */
#include "audio/Vibration.h"

#include "engine/platform/Haptics.h"

namespace inkguard {

void Vibration::Vibrate() {
    engine::Haptics::Vibrate();
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    engine::Haptics::Vibrate(milliseconds);
}

void Vibration::Vibrate(std::vector<std::int64_t>, int) {
    engine::Haptics::Vibrate();
}

void Vibration::Cancel() {
    engine::Haptics::Cancel();
}

}  // namespace inkguard
