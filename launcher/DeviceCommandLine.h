#pragma once

#include <CLI/CLI.hpp>

#include "probe/DeviceOptions.h"

namespace inkguard {

// --language, --region, --reachability, --geolocation-url and --geolocation-time-limit for
// headless runs.
void AddDeviceOptions(CLI::App& cli, DeviceOptions& options);

}  // namespace inkguard
