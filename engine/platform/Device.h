#pragma once

// The device and operating-system services the game asks for: language and region, network
// reachability, this installation's id, the package identifier, opening an address.
#include "engine/platform/DeviceId.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/DeviceNetwork.h"
#include "engine/platform/DevicePackage.h"
#include "engine/platform/DeviceUrl.h"

namespace engine {

namespace Device {

// A headless run (no window, no network unless overridden, addresses recorded instead of
// opened). Set once at start-up, before other threads ask. Any thread may read it.
void SetHeadless(bool headless);
bool IsHeadless();

// Drops every override (language, region, reachability), as at start.
void ResetOverrides();

}  // namespace Device

}  // namespace engine
