/*
 * Answers whether a network route may exist by scanning the interface list, or by asking the
 * browser in a web build. An override held in one atomic integer goes before both, so it can be
 * switched while other threads ask; without one, a headless run reports no network and does not
 * look at the interfaces.
 */
#include "engine/platform/DeviceNetwork.h"

#include <ifaddrs.h>
#include <net/if.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include <atomic>

#include "engine/platform/Device.h"

namespace engine {

namespace {

// -1: no override; else the value.
std::atomic<int>& Override() {
    static std::atomic<int> value{-1};
    return value;
}

}  // namespace

NetworkReachability Device::InterfaceReachability() {
#if defined(__EMSCRIPTEN__)
    // A page sees no interfaces; its browser says whether it is online (Node: it is).
    const bool online = EM_ASM_INT({
        return typeof navigator == "undefined" || navigator.onLine == undefined || navigator.onLine;
    });
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork
                  : NetworkReachability::NotReachable;
#else
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return NetworkReachability::NotReachable;
    }
    bool up = false;
    for (const ifaddrs* entry = interfaces; entry && !up; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // ifa_addr may be null for an interface without an address. Loopback is normally up even
        // with no network, so it does not count.
        up =
            entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork
              : NetworkReachability::NotReachable;
#endif
}

NetworkReachability Device::InternetReachability() {
    // Loaded once, so the test and the cast see the same value; a second load could yield -1 if
    // another thread clears the override in between.
    const int overridden = Override().load();
    if (overridden >= 0) {
        return static_cast<NetworkReachability>(overridden);
    }
    if (IsHeadless()) {
        return NetworkReachability::NotReachable;
    }
    return InterfaceReachability();
}

void Device::OverrideReachability(std::optional<NetworkReachability> reachability) {
    Override() = reachability ? static_cast<int>(*reachability) : -1;
}

}  // namespace engine
