/*
 * Runs an AdNetwork tick by tick against scripted answers and records what its listeners hear. The
 * free functions build the load and show entries of a unit's script, which Make puts in force
 * before it creates the network. Make must therefore come before Tick and Loaded, which use that
 * network. Tick moves the network and the fixture's own count together, so each note carries the
 * tick in which it was heard.
 */
#pragma once

// A network of its own per test, scripted for every unit, and listeners that note what they
// heard with the network's clock and their thread.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sdk/AdNetwork.h"
#include "support/TempFolder.h"

namespace adnetwork_testing {

using sdk::AdFormat;
using sdk::AdLoadScript;
using sdk::AdNetwork;
using sdk::AdNetworkScript;
using sdk::AdShowScript;
using sdk::AdUnitScript;

using R = AdShowScript::Reward;

inline AdLoadScript Fill(int afterTicks, std::optional<int> expireAfterTicks = {}) {
    AdLoadScript load;
    load.afterTicks = afterTicks;
    load.expireAfterTicks = expireAfterTicks;
    return load;
}

inline AdLoadScript Answer(AdLoadScript::Answer answer, int afterTicks,
                           std::string message = "No fill") {
    // Builds on Fill for the delay, so the ad has no expiry, and then replaces the answer.
    AdLoadScript load = Fill(afterTicks);
    load.answer = answer;
    load.message = std::move(message);
    return load;
}

// The closing time has no default, so each caller has to state it or pass an empty value on
// purpose.
inline AdShowScript Shown(int openAfterTicks, int watchTicks, std::optional<int> closeAfterTicks,
                          R reward = R::BeforeClose, int rewardDelayTicks = 30) {
    AdShowScript show;
    show.openAfterTicks = openAfterTicks;
    show.watchTicks = watchTicks;
    show.closeAfterTicks = closeAfterTicks;
    show.reward = reward;
    show.rewardDelayTicks = rewardDelayTicks;
    return show;
}

inline AdShowScript FailsToShow(std::string message) {
    AdShowScript show;
    show.failToShow = std::move(message);
    return show;
}

// What one ad object's listener heard: "name@tick" (the network's clock), or
// "name:message@tick", and the thread of each.
struct Heard {
    std::vector<std::string> said;
    std::vector<std::thread::id> threads;
};

class AdNetworkTest : public ::testing::Test {
protected:
    // An empty `initialise` stands for a network that never finishes initialising.
    AdNetwork& Make(AdUnitScript unit = {}, std::optional<int> initialise = 1) {
        AdNetworkScript script;
        script.initialiseAfterTicks = initialise;
        // No unit is named in the script, so this one answers for every unit id a test uses.
        script.otherUnits = std::move(unit);
        scripted_.emplace(std::move(script));
        network_ = std::make_unique<AdNetwork>(folder_.path());
        return *network_;
    }

    // The callbacks hold references to `heard` and to the fixture, so both must outlive the
    // listener. Each callback has its own copy of `note`, but all of them append to the same
    // Heard, which keeps the order across kinds of event.
    sdk::AdListener Listen(Heard& heard) {
        auto note = [this, &heard](std::string what) {
            heard.said.push_back(what + "@" + std::to_string(ticks_));
            heard.threads.push_back(std::this_thread::get_id());
        };
        sdk::AdListener listener;
        listener.onLoaded = [note] { note("loaded"); };
        listener.onFailedToLoad = [note](const std::string& m) { note("failedToLoad:" + m); };
        listener.onOpening = [note] { note("opening"); };
        listener.onClosed = [note] { note("closed"); };
        listener.onEarnedReward = [note] { note("reward"); };
        listener.onFailedToShow = [note](const std::string& m) { note("failedToShow:" + m); };
        return listener;
    }

    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            // The count goes up before the network advances, so whatever is heard during the first
            // Advance is stamped 1, not 0.
            ++ticks_;
            network_->Advance();
        }
    }
    // A loaded ad of `format` (the default script fills in 30 ticks).
    AdNetwork::AdId Loaded(AdFormat format, Heard& heard, const std::string& unit = "house-a") {
        // Every format other than Rewarded gets an interstitial here.
        const AdNetwork::AdId ad = format == AdFormat::Rewarded
                                       ? network_->CreateRewarded(unit, Listen(heard))
                                       : network_->CreateInterstitial(unit, Listen(heard));
        network_->Load(ad);
        Tick(kDefaultFill);
        EXPECT_TRUE(network_->IsLoaded(ad));
        // The notes of the loading are dropped so that a test sees only what follows. The tick
        // count is not reset: after Loaded in a fresh fixture, the next tick is 31.
        heard.said.clear();
        heard.threads.clear();
        return ad;
    }
    // Writes the same form as the notes in Listen: At("opening", 31) gives "opening@31".
    static std::string At(const char* what, int tick) {
        return what + ("@" + std::to_string(tick));
    }

    // Must agree with the fill delay of a default AdLoadScript, or the check in Loaded fails.
    static constexpr int kDefaultFill = 30;
    testing_support::TempFolder folder_;
    std::optional<sdk::ScopedAdNetworkScript> scripted_;
    // Members are destroyed in reverse order, so the network goes before the script and the folder
    // it was given.
    std::unique_ptr<AdNetwork> network_;
    int ticks_ = 0;
};

}  // namespace adnetwork_testing
