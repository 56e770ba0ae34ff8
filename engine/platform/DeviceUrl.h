#pragma once

#include <string_view>

namespace engine {

namespace Device {

// Opens an address in the system's browser or store application through SDL, never through a
// shell. Only absolute http and https addresses with a host and without spaces or control
// characters are opened; anything else is refused with a warning. Every request is reported on
// the trace channel "open-url" {url, opened}; a headless run reports it and opens nothing.
// Returns whether the address was taken: handed to the system, or recorded by a headless run.
// Main thread only.
bool OpenURL(std::string_view url);

// Whether OpenURL would take the address.
bool IsOpenableUrl(std::string_view url);

}  // namespace Device

}  // namespace engine
