#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/platform/FolderLock.h"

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
};

// A scenario or option the probe cannot carry out: an unknown step, field or operation.
class ProbeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game without a window: boots it into the game scene, runs scenario steps, and reports
// what it saw. The command line's --headless and the integration tests both use it.
class Probe {
public:
    // Locks the data folder, boots the game and runs ticks until the game scene has loaded.
    // Throws ProbeError, touching nothing, when another instance holds the data folder.
    explicit Probe(ProbeOptions options);
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    void Tick(int ticks = 1);
    // Runs {"steps": [...]}. Throws ProbeError for a step it does not know; returns false
    // when an "until" step ran out of ticks (recorded as an event too).
    bool RunScenario(const nlohmann::json& scenario);
    bool RunStep(const nlohmann::json& step);

    // Draws the current frame with the software renderer at the screen size and writes it as
    // a PNG. Throws ProbeError when it cannot.
    void Screenshot(const std::filesystem::path& path);

    // The JSON report: controller, profile, save file (with whether it holds the profile in
    // memory) and events.
    nlohmann::json Report() const;
    const nlohmann::json& events() const;

    engine::Application& app() { return *app_; }
    GameControler& controller();
    std::uint64_t tick() const;

private:
    void StepPointer(const nlohmann::json& step);
    void StepCall(const nlohmann::json& step);
    void StepSet(const nlohmann::json& step);
    bool StepUntil(const nlohmann::json& step);

    ProbeOptions options_;
    engine::FolderLock dataLock_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<ProbeRecorder> recorder_;
};

}  // namespace inkguard
