#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/AdNetworkScript.h"

namespace {

constexpr int kMaxTicks = 864000;

bool InRange(int ticks) {
    return ticks >= 0 && ticks <= kMaxTicks;
}

bool InRange(const std::optional<int>& ticks) {
    return !ticks || InRange(*ticks);
}

// Whatever the text, every unit the network may meet has a load and a show to take, and every
// time in it is a tick count the network can wait for.
bool Sound(const sdk::AdUnitScript& unit) {
    if (unit.loads.empty() || unit.shows.empty() || !InRange(unit.refreshAfterTicks)) {
        return false;
    }
    for (const sdk::AdLoadScript& load : unit.loads) {
        if (!InRange(load.afterTicks) || !InRange(load.expireAfterTicks)) {
            return false;
        }
    }
    for (const sdk::AdShowScript& show : unit.shows) {
        if (!InRange(show.openAfterTicks) || !InRange(show.watchTicks) ||
            !InRange(show.closeAfterTicks) || !InRange(show.rewardDelayTicks)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const sdk::AdNetworkScript script = sdk::AdNetworkScript::Read(text, "ads.json", errors);
    if (!InRange(script.initialiseAfterTicks) || !Sound(script.otherUnits)) {
        __builtin_trap();
    }
    for (const auto& [name, unit] : script.units) {
        if (name == "*" || !Sound(unit) || &script.ForUnit(name) != &unit) {
            __builtin_trap();
        }
    }
    return 0;
}
