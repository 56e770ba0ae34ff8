#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/platform/FolderLock.h"
#include "probe/DeviceOptions.h"
#include "probe/ProbeError.h"
#include "probe/Scenario.h"
#include "sdk/AdNetwork.h"
#include "sdk/AdNetworkScript.h"

namespace inkguard {

class GameControler;
class ProbeRecorder;

struct ProbeOptions {
    std::filesystem::path assetsRoot;
    // Empty: the system's data folder.
    std::filesystem::path dataDir;
    // Start at this level, as level select would.
    std::optional<int> level;
    std::uint64_t seed = 0;
    int screenWidth = 1080;
    int screenHeight = 1920;
    DeviceOptions device;
    // A promotion record (JSON file) handed to the promotion manager once the game has loaded.
    std::filesystem::path promo;
    // How the ad network stand-in answers this run (the command line gives HeadlessAdsScript(),
    // AdsScript.h, when it has no --ads-script). The probe sets it before the game boots and
    // puts the network's defaults back when it ends; absent, the network answers as scripted
    // elsewhere (ScopedAdNetworkScript), or as its defaults say.
    std::optional<sdk::AdNetworkScript> adsScript;
};

// The game without a window: boots it into the game scene, runs scenario steps, and reports
// what it saw. The command line's --headless and the integration tests both use it.
class Probe {
public:
    // Locks the data folder, boots the game and runs the start scene until its player filter
    // has decided (RunStartScene): the game scene is then loaded, or, for a restricted player,
    // the start scene stays. Throws ProbeError, touching nothing, when another instance holds
    // the data folder.
    explicit Probe(ProbeOptions options);
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    void Tick(int ticks = 1);
    // Runs validated steps in order. Throws ProbeError for one the game cannot carry out (an
    // unknown type, field or object), naming it by its number; returns false when an "until"
    // step ran out of ticks (recorded as an event too).
    bool Run(const Scenario& scenario);
    // One step, the same way.
    bool Run(const Step& step);
    // The same for {"steps": [...]} or one step as JSON, validated first (see Scenario.h).
    bool RunScenario(const nlohmann::json& scenario);
    bool RunStep(const nlohmann::json& step);

    // Draws the current frame with the software renderer at the screen size and writes it as
    // a PNG. Throws ProbeError when it cannot.
    void Screenshot(const std::filesystem::path& path);

    // The JSON report: controller, profile, save file (with whether it holds the profile in
    // memory), start-up and events; only tick, start-up and events while the game scene is not
    // loaded (a restricted player).
    nlohmann::json Report() const;
    const nlohmann::json& events() const;

    engine::Application& app() { return *app_; }
    GameControler& controller();
    std::uint64_t tick() const;

private:
    bool Do(const WaitStep& step);
    bool Do(const CallStep& step);
    bool Do(const SetStep& step);
    bool Do(const UntilStep& step);
    bool Do(const PressStep& step);
    bool Do(const MoveStep& step);
    bool Do(const ReleaseStep& step);
    bool Do(const StrokeStep& step);
    bool Do(const TapStep& step);
    bool Do(const ScreenshotStep& step);
    bool Do(const AdStep& step);

    ProbeOptions options_;
    engine::FolderLock dataLock_;
    // Between the lock and the game: the network's script outlives every network the game makes.
    std::unique_ptr<sdk::ScopedAdNetworkScript> adsScript_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<ProbeRecorder> recorder_;
};

}  // namespace inkguard
