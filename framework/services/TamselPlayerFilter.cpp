/*
 * Decides at startup whether the player may go on to the game scene. Awake clears the shared
 * outcome and loads the settings, and Start launches Check, which tries language, region and
 * finally the network address, stopping at the first that restricts. The address step suspends the
 * routine until the request finishes or a deadline passes. Failures there let the player through.
 * Restrict and LetThrough are the two ends: both record and trace the outcome, but only LetThrough
 * loads a scene.
 */
#include "framework/services/TamselPlayerFilter.h"

#include <algorithm>
#include <chrono>

#include "engine/app/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Device.h"
#include "framework/services/GeolocationAnswer.h"
#include "framework/services/PlayerFilterConfig.h"
#include "framework/services/PlayerFilterRules.h"
#include "framework/services/StartupOutcome.h"
#include "framework/services/Utility.h"

namespace Tamsel {

namespace {

using Clock = std::chrono::steady_clock;

// Fractions of a millisecond are cut off; 2.5 seconds becomes 2500.
std::chrono::milliseconds Milliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
}

// Records only the address part; the outcome itself stays "pending" until the routine reaches
// LetThrough.
void AddressFailed(const std::string& check, const std::string& problem) {
    StartupOutcome& outcome = StartupOutcome::Current();
    outcome.addressCheck = check;
    outcome.addressProblem = problem;
    engine::Log::Warning("Player filter: the address check {} ({}); letting the player through",
                         check == "timed-out" ? "timed out" : "failed", problem);
}

}  // namespace

void TamselPlayerFilter::Awake() {
    StartupOutcome::Current() = StartupOutcome{};
    const PlayerFilterConfig config = LoadPlayerFilterConfig();
    IPSite = config.IPSite;
    IPCheckTimeLimit = config.IPCheckTimeLimit;
}

void TamselPlayerFilter::Start() {
    StartRoutine(Check());
}

void TamselPlayerFilter::Restrict(const char* reason) {
    StartupOutcome& outcome = StartupOutcome::Current();
    outcome.outcome = "restricted";
    outcome.reason = reason;
    engine::Log::Info("Player filter: restricted by {}", reason);
    engine::Trace::Emit("startup", outcome.ToJson());
}

void TamselPlayerFilter::LetThrough() {
    StartupOutcome& outcome = StartupOutcome::Current();
    outcome.outcome = "loaded";
    // Traced before the scene load is requested, and after the outcome is set, since ToJson reads
    // the current state.
    engine::Trace::Emit("startup", outcome.ToJson());
    engine::SceneManager::LoadScene(kGameSceneIndex);
}

bool TamselPlayerFilter::ShouldAskAddress() {
    StartupOutcome& outcome = StartupOutcome::Current();
    // The order decides what is recorded: with no list the check stays "not-asked", even when the
    // network is also missing.
    if (RestrictRegionsByIP.empty()) {
        return false;
    }
    if (!Utility::HasInternet()) {
        outcome.addressCheck = "no-network";
        return false;
    }
    if (IPSite.empty()) {
        outcome.addressCheck = "no-address";
        engine::Log::Warning(
            "Player filter: no geolocation address is set; the address check "
            "is skipped");
        return false;
    }
    return true;
}

bool TamselPlayerFilter::AddressRestricts() {
    // The wait can end by the deadline alone, so the request may still be running; its result is
    // read only once it has finished.
    if (!request_.finished()) {
        request_.Abort();
        AddressFailed("timed-out", "no answer within " + std::to_string(IPCheckTimeLimit) + " s");
        return false;
    }
    const engine::HttpResult& result = request_.result();
    if (result.failure == engine::HttpFailure::TimedOut) {
        AddressFailed("timed-out", result.error);
        return false;
    }
    // Only a final 200 is an answer: an error page's body says nothing about the country.
    if (!result.ok || result.status != 200) {
        // A status other than 200 explains itself, as in "status 404". With status 0, or a 200
        // that still failed, the request's own error text is used.
        AddressFailed("failed", result.status != 0 && result.status != 200
                                    ? "status " + std::to_string(result.status)
                                    : result.error);
        return false;
    }
    const GeolocationAnswer answer = ReadGeolocationAnswer(result.body);
    if (!answer.countryCode) {
        AddressFailed("failed", "the answer is " + answer.problem);
        return false;
    }
    StartupOutcome& outcome = StartupOutcome::Current();
    outcome.country = answer.countryCode;
    const bool restricted = ContainsAnyEntry(*answer.countryCode, RestrictRegionsByIP);
    outcome.addressCheck = restricted ? "restricted" : "unrestricted";
    return restricted;
}

engine::Routine TamselPlayerFilter::Check() {
    // The device's answers are recorded before any decision, so the trace of an early restriction
    // carries them too.
    StartupOutcome& outcome = StartupOutcome::Current();
    const engine::SystemLanguage language = engine::Device::Language();
    outcome.language = std::string(engine::EnumName(language));
    outcome.region = engine::Device::Region();
    outcome.reachability = std::string(engine::EnumName(engine::Device::InternetReachability()));
    outcome.site = engine::RedactedAddress(IPSite);
    outcome.timeLimit = IPCheckTimeLimit;

    if (std::find(RestrictLanguages.begin(), RestrictLanguages.end(), language) !=
        RestrictLanguages.end()) {
        Restrict("language");
        co_return;
    }
    if (ContainsAnyEntry(LowerAscii(outcome.region), RestrictRegions)) {
        Restrict("region");
        co_return;
    }
    if (ShouldAskAddress()) {
        engine::HttpSettings limits = engine::Http::settings();
        const auto limit = Milliseconds(IPCheckTimeLimit);
        limits.totalTimeLimit = limit;
        // Connecting may not take longer than the whole request: with a limit of 5 seconds, a
        // connect limit of 10 becomes 5 and one of 3 stays.
        limits.connectTimeLimit = std::min(limits.connectTimeLimit, limit);
        limits.maxBodyBytes = kMaxAnswerBytes;
        request_ = engine::Http::Get(IPSite, {}, limits);
        // A deadline of its own bounds the player's wait even if the request has not reported its
        // timeout by then. The steady clock is unaffected by changes to the device's time.
        const Clock::time_point deadline = Clock::now() + limit;
        const engine::Wait::Until answered{
            [this, deadline] { return request_.finished() || Clock::now() >= deadline; }};
        co_await answered;
        if (AddressRestricts()) {
            Restrict("address");
            co_return;
        }
    }
    LetThrough();
}

}  // namespace Tamsel
