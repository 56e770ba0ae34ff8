#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DeviceLocale.h"
#include "engine/platform/DeviceNetwork.h"

namespace inkguard {

// The device a headless run pretends to be. Unset values are the system's, except the network:
// a headless run has none unless `reachability` says so.
struct DeviceOptions {
    std::optional<engine::SystemLanguage> language;
    // As the device would report it: two letters, any case ("CN").
    std::optional<std::string> region;
    std::optional<engine::NetworkReachability> reachability;
};

// Makes the engine's device services answer as `options` say, for a headless run.
void ApplyDeviceOptions(const DeviceOptions& options);

// The command line's spellings. nullopt for text they do not take.
// A language: its engine name ("ChineseTraditional", "English") or a locale ("zh_TW", "en-US").
std::optional<engine::SystemLanguage> ParseLanguageOption(std::string_view text);
// A region: two ASCII letters.
std::optional<std::string> ParseRegionOption(std::string_view text);
// "none", "lan" or "mobile".
std::optional<engine::NetworkReachability> ParseReachabilityOption(std::string_view text);

}  // namespace inkguard
