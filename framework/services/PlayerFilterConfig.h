#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamsel {

// The player filter's outside settings, from the assets' "Config/PlayerFilter.json":
//   {"IPSite": "https://.../json/", "IPCheckTimeLimit": 5}
// IPSite is the geolocation service asked for the network address's country; IPCheckTimeLimit
// the seconds the player waits for it before being let through.
struct PlayerFilterConfig {
    std::string IPSite;
    double IPCheckTimeLimit = 5.0;

    // The time limit's range: long enough for a slow phone network, short enough that no one
    // stares at the start screen for minutes.
    static constexpr double kMinTimeLimit = 0.1;
    static constexpr double kMaxTimeLimit = 60.0;
    static constexpr const char* kResourcePath = "Config/PlayerFilter.json";
};

// Reads the settings' text; `errors` gets one line per problem (naming `file` and the key),
// and a value with a problem keeps its default. Unknown keys are problems too. Never throws.
PlayerFilterConfig ReadPlayerFilterConfig(std::string_view text, const std::string& file,
                                          std::vector<std::string>& errors);

// The settings of the assets in use (Resources::Root()), with a run's overrides applied;
// problems are logged as errors. Reads the file each call. Main thread only.
PlayerFilterConfig LoadPlayerFilterConfig();

// A run's own address and time limit (the probe's); nullopt keeps the file's.
void OverridePlayerFilterConfig(std::optional<std::string> ipSite, std::optional<double> timeLimit);

}  // namespace Tamsel
