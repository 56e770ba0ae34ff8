#include "launcher/CommandLine.h"

#include <SDL.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/app/WindowedRun.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/DeviceNetwork.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/SafeArea.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/video/Video.h"
#include "framework/services/PlayerFilterConfig.h"
#include "framework/services/TamselPlayerFilter.h"
#include "game/GameComponents.h"
#include "game/GameControler.h"
#include "launcher/DeviceCommandLine.h"
#include "launcher/HeadlessRun.h"
#include "panel/BalanceOverlay.h"
#include "probe/AdsScript.h"
#include "probe/PromoReport.h"
#include "probe/Scenario.h"
#include "sdk/AdNetwork.h"

namespace inkguard {

namespace {

struct Options {
    bool headless = false;
    HeadlessOptions run;
    std::string dataDir;
    std::string window = "540x960";
    std::string screen = "1080x1920";
    // Notch and corner insets to try, windowed or headless.
    std::optional<engine::SafeAreaInsets> safeArea;
};

// The most pixels or points either side of --screen or --window may have: more than any screen
// made (8K is 7680 wide), and a screenshot's picture stays within a few hundred megabytes.
constexpr int kMaxSide = 8192;

bool ParseSide(std::string_view digits, int& side) {
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, side);
    return error == std::errc{} && stop == end && side >= 1 && side <= kMaxSide;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    return x != std::string_view::npos && ParseSide(text.substr(0, x), width) &&
           ParseSide(text.substr(x + 1), height);
}

int Headless(Options options, const std::filesystem::path& assetsRoot, Console console) {
    ProbeOptions& probe = options.run.probe;
    if (!ParseSize(options.screen, probe.screenWidth, probe.screenHeight)) {
        console.err << "inkguard: --screen takes WIDTHxHEIGHT, each from 1 to " << kMaxSide
                    << ", such as 1080x2400\n";
        return kExitRefused;
    }
    probe.assetsRoot = assetsRoot;
    probe.dataDir = options.dataDir;
    options.run.notchedInsets = options.safeArea.value_or(kNotchedInsets);
    return RunHeadless(options.run, console);
}

// The device options the window takes too, only those given: the language, region and network
// the device reports, and where the start-up filter asks for the country (and how long it
// waits). Without them the window is the system's device and asks the filter's own service.
void ApplyWindowedDeviceOptions(const DeviceOptions& device) {
    if (device.language) {
        engine::Device::OverrideLanguage(device.language);
    }
    if (device.region) {
        engine::Device::OverrideRegion(device.region);
    }
    if (device.reachability) {
        engine::Device::OverrideReachability(device.reachability);
    }
    if (device.geolocationUrl || device.geolocationTimeLimit) {
        Tamsel::OverridePlayerFilterConfig(device.geolocationUrl, device.geolocationTimeLimit);
    }
}

// --level in the window: once the start scene has handed over to the game, the level opens as
// level select would open it. False while the game is not there yet.
bool StartLevelOnceLoaded(engine::Application& app, int level) {
    if (app.activeBuildIndex() != Tamsel::TamselPlayerFilter::kGameSceneIndex) {
        return false;
    }
    auto* game = engine::FindObjectOfType<GameControler>();
    if (!game) {
        return false;
    }
    game->currentLevel = level;
    game->LoadStage();
    return true;
}

// What a windowed game holds while it plays, kept by the frame loop (in the browser the loop
// outlives the call that started it).
struct WindowedSession {
    std::optional<sdk::ScopedAdNetworkScript> adsScript;
    std::optional<engine::FolderLock> dataLock;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::SdlRenderBackend> backend;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<BalanceOverlay> balancePanel;
    std::unique_ptr<engine::WindowedFrames> frames;
};

// Opens the window and plays until it is closed (on the desktop; a page plays on after this
// returns). No save is made on exit: the game saves at its own save points only.
int Windowed(const Options& options, const std::filesystem::path& assetsRoot, Console console) {
    int width = 0;
    int height = 0;
    if (!ParseSize(options.window, width, height)) {
        console.err << "inkguard: --window takes WIDTHxHEIGHT, each from 1 to " << kMaxSide
                    << ", such as 540x960\n";
        return kExitRefused;
    }
    auto session = std::make_shared<WindowedSession>();
    if (!options.run.adsScript.empty()) {
        try {
            session->adsScript.emplace(ReadAdsScriptFile(options.run.adsScript));
        } catch (const ProbeError& e) {
            console.err << "inkguard: " << e.what() << '\n';
            return kExitRefused;
        }
    }
    if (!options.dataDir.empty()) {
        engine::DataFolder::Override(options.dataDir);
    }
    session->dataLock.emplace(engine::DataFolder::Lock());
    if (session->dataLock->status() == engine::FolderLock::Status::HeldElsewhere) {
        console.err << "inkguard: " << session->dataLock->error() << '\n';
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Inkguard",
                                 "Inkguard is already running with this profile.", nullptr);
        return kExitFailed;
    }
    ApplyWindowedDeviceOptions(options.run.probe.device);
    RegisterGameComponents();
    session->window = engine::Window::Open("Inkguard", {width, height});
    if (!session->window) {
        return kExitFailed;
    }
    session->backend = engine::SdlRenderBackend::ForWindow(session->window->handle());
    if (!session->backend) {
        return kExitFailed;
    }
    engine::Video::UseDecoding(true);
    session->app = std::make_unique<engine::Application>(
        engine::ApplicationConfig{assetsRoot, GameScenes(), options.run.probe.seed});
    session->app->Boot();
    if (!options.run.probe.promo.empty()) {
        try {
            StartPromoFromFile(options.run.probe.promo);
        } catch (const ProbeError& e) {
            console.err << "inkguard: " << e.what() << '\n';
            return kExitRefused;
        }
    }
    // Null when Dear ImGui cannot start (logged): the game then plays without the panel.
    session->balancePanel =
        BalanceOverlay::Create(session->window->handle(), session->backend->handle());
    session->frames = std::make_unique<engine::WindowedFrames>(
        *session->app, *session->window, *session->backend, session->balancePanel.get());
    engine::RunFrames([session, level = options.run.probe.level]() mutable {
        if (level && StartLevelOnceLoaded(*session->app, *level)) {
            level.reset();
        }
        return session->frames->Step();
    });
    return kExitDone;
}

}  // namespace

int RunCommandLine(std::span<const char* const> args, const std::filesystem::path& assetsRoot,
                   Console console) {
    CLI::App cli{"Inkguard: draw one line to shield the hero."};
    Options options;
    HeadlessOptions& run = options.run;
    cli.add_flag("--headless", options.headless, "Run without window or audio");
    cli.add_option("--data-dir", options.dataDir, "Folder of the profile and service logs");
    cli.add_option("--level", run.probe.level, "Start at this level")->check(CLI::Range(1, 50));
    cli.add_option("--seed", run.probe.seed, "Seed of the random generator");
    cli.add_option("--script", run.script, "JSON scenario file, or - for standard input");
    cli.add_option("--report", run.report, "Write a JSON report to this file, or - ");
    cli.add_option("--screen", options.screen, "Screen size headless runs pretend to have");
    cli.add_option("--screenshot", run.screenshot, "Write a PNG of the last tick");
    cli.add_option("--window", options.window, "Window size in points, WIDTHxHEIGHT");
    cli.add_flag("--check-levels", run.checkLevels,
                 "Play every level's hint and an empty tap; exit 1 if a hint loses");
    cli.add_option("--measure-difficulty", run.measureDifficulty,
                   "Play N random strokes on every level and print the share that wins")
        ->check(CLI::Range(1, 100000));
    cli.add_option("--difficulty-plot", run.difficultyPlot,
                   "With --measure-difficulty: also draw the shares as a PNG");
    cli.add_flag("--stock-strokes", run.stockStrokes,
                 "Play a flat roof, a box and a wall around the hero on every level");
    cli.add_option("--contact-sheet", run.contactSheet,
                   "Draw every screen and popup, plain and notched, into one PNG");
    cli.add_option("--level-sheet", run.levelSheet,
                   "Draw every level's first frame and the end of its hint into one PNG");
    cli.add_option("--ticks", run.ticks, "Ticks to run when there is no script")
        ->check(CLI::Range(0, kMaxStepTicks));
    AddDeviceOptions(cli, run.probe.device);
    cli.add_option("--promo", run.probe.promo, "A promotion record (JSON) to download and play");
    cli.add_option_function<std::string>(
           "--safe-area",
           [&options](const std::string& text) {
               options.safeArea = engine::ParseSafeAreaInsets(text);
               if (!options.safeArea) {
                   throw CLI::ValidationError("--safe-area",
                                              "takes L,T,R,B: pixels from 0 to " +
                                                  std::to_string(engine::kMaxSafeAreaInset) +
                                                  ", such as 0,132,0,102");
               }
           },
           "Safe-area insets in pixels from the left, top, right and bottom edges")
        ->type_name("L,T,R,B");
    cli.add_option("--ads-script", run.adsScript,
                   "How the ad network stand-in answers (JSON); headless runs close ads by "
                   "themselves without one");
    // One line, like every other refusal; the default adds a second about --help.
    cli.failure_message([](const CLI::App*, const CLI::Error& e) {
        return "inkguard: " + std::string(e.what()) + " (see --help)\n";
    });
    try {
        cli.parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::ParseError& e) {
        return cli.exit(e, console.out, console.err) == 0 ? kExitDone : kExitRefused;
    }
    engine::Screen::OverrideSafeAreaInsets(options.safeArea);
    return options.headless ? Headless(std::move(options), assetsRoot, console)
                            : Windowed(options, assetsRoot, console);
}

}  // namespace inkguard
