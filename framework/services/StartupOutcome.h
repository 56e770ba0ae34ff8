#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Tamsel {

// What the player filter decided at the last start of the start scene, and why. Main thread.
struct StartupOutcome {
    // "pending" until decided, then "loaded" (the game scene was asked for) or "restricted".
    std::string outcome = "pending";
    // What restricted the player: "language", "region" or "address"; empty otherwise.
    std::string reason;
    // What the device said.
    std::string language;
    std::string region;
    std::string reachability;
    // The address check: "not-asked" (an earlier step decided, or no list), "no-network",
    // "no-address" (no geolocation address set), "unrestricted", "restricted", "failed"
    // (the player is let through) or "timed-out" (let through too).
    std::string addressCheck = "not-asked";
    // Why it failed, for "failed" and "timed-out".
    std::string addressProblem;
    // The country the service answered, lower case.
    std::optional<std::string> country;
    // Where it was asked (without the query) and how long the player would wait, in seconds.
    std::string site;
    double timeLimit = 0;

    bool decided() const { return outcome != "pending"; }
    // {"outcome", "reason" (null when none), "language", "region", "reachability", "address":
    // {"check", "problem" (only when failed), "country" (or null), "site", "timeLimit"}}.
    nlohmann::json ToJson() const;

    // The one the running filter writes; reset when a filter wakes.
    static StartupOutcome& Current();
};

}  // namespace Tamsel
