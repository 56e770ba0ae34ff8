#pragma once

#include <filesystem>

#include "probe/Scenario.h"
#include "sdk/AdNetworkScript.h"

namespace inkguard {

// How the ad network answers a headless run that gives no script of its own: every unit fills
// as the network's defaults say, and every full-screen ad closes by itself soon after its
// countdown, watched, so no ad waits for a viewer who is not there.
sdk::AdNetworkScript HeadlessAdsScript();

// The ad network script in `file` (sdk/AdNetworkScript.h). Throws ProbeError, in one line that
// names the file and its first error, when the file cannot be read or the script has any error.
sdk::AdNetworkScript ReadAdsScriptFile(const std::filesystem::path& file);

// The ad step: acts as the viewer on the live ad network. Throws ProbeError when no network
// runs or nothing it could act on is on screen.
void ActOnAd(AdStep::Action action);

}  // namespace inkguard
