// The game's entry point.
#include <SDL.h>
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "engine/app/Application.h"
#include "engine/app/WindowedRun.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "probe/LevelCheck.h"
#include "probe/Probe.h"

namespace {

using json = nlohmann::json;

struct Options {
    bool headless = false;
    std::string dataDir;
    std::optional<int> level;
    std::uint64_t seed = 0;
    std::string script;
    std::string report;
    std::string screenshot;
    std::string window = "540x960";
    std::string screen = "1080x1920";
    int ticks = 60;
    bool checkLevels = false;
};

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    try {
        width = std::stoi(text.substr(0, x));
        height = std::stoi(text.substr(x + 1));
    } catch (const std::exception&) {
        return false;
    }
    return width > 0 && height > 0;
}

json ReadScript(const std::string& source) {
    if (source == "-") {
        return json::parse(std::cin);
    }
    std::ifstream in(source);
    if (!in) {
        throw inkguard::ProbeError("cannot open the script " + source);
    }
    return json::parse(in);
}

void WriteReport(const std::string& target, const json& report) {
    if (target == "-") {
        std::cout << report.dump(2) << '\n';
        return;
    }
    std::ofstream out(target);
    if (!out) {
        throw inkguard::ProbeError("cannot write the report " + target);
    }
    out << report.dump(2) << '\n';
}

// Runs the game headless: 0 when everything asked for happened, 1 when an "until" step ran out
// of ticks, 2 for a scenario or option it cannot carry out.
int RunHeadless(const Options& options) {
    try {
        inkguard::ProbeOptions probeOptions;
        probeOptions.assetsRoot = engine::DefaultAssetsFolder();
        probeOptions.dataDir = options.dataDir;
        probeOptions.level = options.level;
        probeOptions.seed = options.seed;
        if (!ParseSize(options.screen, probeOptions.screenWidth, probeOptions.screenHeight)) {
            throw inkguard::ProbeError("--screen takes WIDTHxHEIGHT, such as 1080x2400");
        }
        if (options.checkLevels) {
            return inkguard::CheckLevels(probeOptions, std::cout) ? 0 : 1;
        }
        inkguard::Probe probe(probeOptions);
        bool ok = true;
        if (!options.script.empty()) {
            ok = probe.RunScenario(ReadScript(options.script));
        } else {
            probe.Tick(options.ticks);
        }
        if (!options.screenshot.empty()) {
            probe.Screenshot(options.screenshot);
        }
        if (!options.report.empty()) {
            WriteReport(options.report, probe.Report());
        }
        return ok ? 0 : 1;
    } catch (const inkguard::ProbeError& e) {
        std::cerr << "inkguard: " << e.what() << '\n';
        return 2;
    } catch (const json::exception& e) {
        std::cerr << "inkguard: the script is not valid JSON: " << e.what() << '\n';
        return 2;
    }
}

// Opens the window and plays until it is closed. No save is made on exit: the game saves at its
// own save points only.
int RunWindowed(const Options& options) {
    int width = 0;
    int height = 0;
    if (!ParseSize(options.window, width, height)) {
        std::cerr << "inkguard: --window takes WIDTHxHEIGHT, such as 540x960\n";
        return 2;
    }
    if (!options.dataDir.empty()) {
        engine::DataFolder::Override(options.dataDir);
    }
    const engine::FolderLock dataLock = engine::DataFolder::Lock();
    if (dataLock.status() == engine::FolderLock::Status::HeldElsewhere) {
        std::cerr << "inkguard: " << dataLock.error() << '\n';
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Inkguard",
                                 "Inkguard is already running with this profile.", nullptr);
        return 1;
    }
    inkguard::RegisterGameComponents();
    auto window = engine::Window::Open("Inkguard", {width, height});
    if (!window) {
        return 1;
    }
    auto backend = engine::SdlRenderBackend::ForWindow(window->handle());
    if (!backend) {
        return 1;
    }
    engine::Application app(engine::ApplicationConfig{engine::DefaultAssetsFolder(),
                                                      inkguard::GameScenes(), options.seed});
    app.Boot();
    engine::RunWindowed(app, *window, *backend);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Inkguard: draw one line to shield the hero."};
    Options options;
    cli.add_flag("--headless", options.headless, "Run without window or audio");
    cli.add_option("--data-dir", options.dataDir, "Folder of the profile and service logs");
    cli.add_option("--level", options.level, "Start at this level")->check(CLI::Range(1, 50));
    cli.add_option("--seed", options.seed, "Seed of the random generator");
    cli.add_option("--script", options.script, "JSON scenario file, or - for standard input");
    cli.add_option("--report", options.report, "Write a JSON report to this file, or - ");
    cli.add_option("--screen", options.screen, "Screen size headless runs pretend to have");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last tick");
    cli.add_option("--window", options.window, "Window size in points, WIDTHxHEIGHT");
    cli.add_flag("--check-levels", options.checkLevels,
                 "Play every level's hint and an empty tap; exit 1 if a hint loses");
    cli.add_option("--ticks", options.ticks, "Ticks to run when there is no script")
        ->check(CLI::NonNegativeNumber);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    return options.headless ? RunHeadless(options) : RunWindowed(options);
}
