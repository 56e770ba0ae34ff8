#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/resources/EnumNames.h"

namespace engine {

// How the device can reach a network, as a phone reports it.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

template <>
struct EnumNames<NetworkReachability> {
    static constexpr std::array<std::string_view, 3> names{
        "NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork"};
};

namespace Device {

// The override first; then NotReachable in a headless run (it never uses the network unless
// told to); else, on a desktop, ReachableViaLocalAreaNetwork when any network interface other
// than loopback is up, NotReachable otherwise (or when the interfaces cannot be read). It says
// a route may exist, not that a server answers. Reads the interface list each call (a system
// call; fine a few times a second, not per frame). Any thread.
NetworkReachability InternetReachability();
// What the interfaces say, ignoring the override and headless runs.
NetworkReachability InterfaceReachability();

// nullopt gives the system's answer back. Any thread.
void OverrideReachability(std::optional<NetworkReachability> reachability);

}  // namespace Device

}  // namespace engine
