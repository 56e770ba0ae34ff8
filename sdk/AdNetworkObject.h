#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/AdNetwork.h"

namespace sdk {

// One ad object of the stand-in network, as the network's own files see it; main thread only.
struct AdNetwork::Object {
    AdId id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    // The unit as journals and views may show it.
    std::string shownUnit;
    AdListener listener;

    // Filled and still good: not expired, not shown since it filled.
    bool loaded = false;
    // Why a show of it fails while it is not loaded.
    std::string notReady = "The ad is not loaded";
    // The owner let it go: it is freed once nothing it started is pending.
    bool released = false;

    // Banners.
    AdPosition position = AdPosition::Bottom;
    bool visible = false;

    // Full-screen ads, while presented.
    AdShowScript show;
    bool opened = false;
    std::uint64_t openedAt = 0;
    bool watched = false;
};

// The script entry for the next load or show of a unit that has had `taken`; the last one
// repeats.
template <class T>
const T& Turn(const std::vector<T>& entries, std::size_t& taken) {
    static const T kDefault{};
    if (entries.empty()) {
        return kDefault;
    }
    const T& entry = entries[std::min(taken, entries.size() - 1)];
    ++taken;
    return entry;
}

}  // namespace sdk
