#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "probe/AdsReport.h"
#include "sdk/AdNetwork.h"
#include "support/GameProbe.h"
#include "ui/MessagePopup.h"

namespace testing_support {

// Ad network scripts for the game's ad flows. Every unit answers the same way; a full-screen
// ad stays until the test acts as its viewer (the probe's "ad" step).
struct AdsScripts {
    // Every load fills after a few ticks.
    static sdk::AdNetworkScript Fills() {
        sdk::AdNetworkScript script;
        sdk::AdLoadScript fill;
        fill.afterTicks = 5;
        script.otherUnits.loads = {fill};
        script.otherUnits.shows = {sdk::AdShowScript{}};
        return script;
    }
    // Every load fails.
    static sdk::AdNetworkScript NoFill() {
        sdk::AdNetworkScript script;
        sdk::AdLoadScript fail;
        fail.answer = sdk::AdLoadScript::Answer::Fail;
        fail.afterTicks = 5;
        script.otherUnits.loads = {fail};
        return script;
    }
};

// The real game headless with the ads manager on a network the device can reach.
class AdsGameTest : public GameTest {
protected:
    // Starts at `level` with `script`, past the start-up ticks.
    inkguard::Probe& StartWithAds(sdk::AdNetworkScript script, int level = 5) {
        inkguard::ProbeOptions options;
        options.level = level;
        options.adsScript = std::move(script);
        options.device.reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        return Start(options);
    }

    // Ticks until `done` holds, at most `most` ticks; false when it never did.
    bool TickUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most && !done(); ++i) {
            probe().Tick();
        }
        return done();
    }

    nlohmann::json Ads() const { return inkguard::AdsReport(); }
    std::string LoadState(const char* type) const {
        return Ads()["adapter"].is_null() ? ""
                                          : Ads()["adapter"]["loadState"][type].get<std::string>();
    }
    // Until an ad of `type` has loaded and is past the adapter's 1 s safe time.
    void WaitUntilShowable(const char* type) {
        ASSERT_TRUE(TickUntil([&] { return LoadState(type) == "Loaded"; }, 600))
            << type << " never loaded";
        probe().Tick(61);
    }
    bool AdOnScreen() const {
        const sdk::AdNetwork* network = sdk::AdNetwork::Live();
        return network && network->FullScreen().has_value();
    }
    // Until the ad asked for is on screen; fails the test when it never opens.
    void WaitForAdOnScreen() {
        ASSERT_TRUE(TickUntil([&] { return AdOnScreen(); }, 30)) << "no ad opened";
    }
    // Acts as the viewer ("finish" or "skip") and lets the game take the answer, up to the
    // adapter's wait for a late reward.
    void ViewerDoes(const std::string& action) {
        probe().RunStep({{"ad", action}});
        ASSERT_TRUE(TickUntil([&] { return !AdOnScreen() && !game().isShowVideoAd; }, 120));
        ASSERT_TRUE(TickUntil(
            [&] {
                const nlohmann::json fullScreen = Ads()["fullScreen"];
                return !fullScreen["showing"].get<bool>() && fullScreen["current"].is_null();
            },
            120));
    }

    // The player's first tap leaves the main menu for the in-game menu.
    void ToTheRound() {
        probe().Tick(2);
        probe().RunStep({{"tap", "Canvas/DrawArea"}});
    }
    void Tap(const std::string& path) { probe().RunStep({{"tap", path}}); }

    // Wins the round with the result screen offering the video (`offerVideo`) or not.
    void WinWithResult(bool offerVideo) {
        engine::World::Current().random().Script(offerVideo ? 0 : 9);
        EndRound(true);
    }

    bool MessageShown() const {
        return probe_->controller().MessagePopup->sceneObject().activeSelf();
    }
    std::string StageName() {
        auto& root = *game().GameplayObject;
        return root.children().empty() ? "" : root.Child(root.children().size() - 1)->name;
    }
    int AdsEvents(const std::string& what, const std::string& type) const {
        int count = 0;
        for (const auto& event : Events("ads")) {
            count += event.value("what", "") == what && event.value("type", "") == type ? 1 : 0;
        }
        return count;
    }
};

}  // namespace testing_support
