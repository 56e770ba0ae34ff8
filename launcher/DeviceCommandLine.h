#pragma once

#include <CLI/CLI.hpp>

#include "probe/DeviceOptions.h"

namespace inkguard {

// --language, --region and --reachability for headless runs.
void AddDeviceOptions(CLI::App& cli, DeviceOptions& options);

}  // namespace inkguard
