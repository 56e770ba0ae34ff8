/*
 * Boots the game without a window, drives it through scenario steps and gathers its state into one
 * JSON report. Each step is dispatched by its type to a Do overload, which queues input, acts on a
 * component through its type description, or lets ticks pass; the game advances only through Tick
 * once it has started. Failures that make a step impossible are thrown as ProbeError, while an
 * "until" that runs out only returns false and leaves an event.
 */
#include "probe/Probe.h"

#include <variant>

#include "engine/app/FrameRenderer.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/TamselPlayerFilter.h"
#include "game/GameComponents.h"
#include "game/GameControler.h"
#include "probe/AdsReport.h"
#include "probe/AdsScript.h"
#include "probe/AudioReport.h"
#include "probe/Condition.h"
#include "probe/IngameReport.h"
#include "probe/LevelRun.h"
#include "probe/MainMenuReport.h"
#include "probe/Pointer.h"
#include "probe/PopupReport.h"
#include "probe/ProbeRecorder.h"
#include "probe/PromoReport.h"
#include "probe/ResultReport.h"
#include "probe/RoundReport.h"
#include "probe/SelectLevelReport.h"
#include "probe/ShopReport.h"
#include "probe/Startup.h"
#include "probe/Targets.h"
#include "probe/TrackingReport.h"
#include "profile/SaveSystem.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

// The engine's messages about a value can quote all of it.
constexpr std::size_t kReadErrorLength = 3 * kExcerptLength;

json FieldsOf(const engine::Component& component, std::initializer_list<const char*> only = {}) {
    const engine::TypeInfo* type = engine::ComponentRegistry::Get().Of(component);
    json fields = json::object();
    // A component whose type is not described gives an empty object.
    if (!type) {
        return fields;
    }
    if (only.size() == 0) {
        for (const engine::FieldInfo* field : type->AllFields()) {
            fields[field->name] = field->write(component);
        }
        return fields;
    }
    // Names the type does not have are skipped, so their keys are absent from the result.
    for (const char* name : only) {
        if (const engine::FieldInfo* field = type->FindField(name)) {
            fields[name] = field->write(component);
        }
    }
    return fields;
}

// The game is run through Probe only once its types are described.
ProbeOptions Prepared(ProbeOptions options) {
    RegisterGameComponents();
    if (!options.dataDir.empty()) {
        engine::DataFolder::Override(options.dataDir);
    }
    engine::Screen::SetSize(options.screenWidth, options.screenHeight);
    ApplyDeviceOptions(options.device);
    return options;
}

// Two runs on one data folder would write the same save file.
engine::FolderLock LockDataFolder() {
    engine::FolderLock lock = engine::DataFolder::Lock();
    // Only a lock held elsewhere stops the start; any other status is passed on to the caller with
    // the lock.
    if (lock.status() == engine::FolderLock::Status::HeldElsewhere) {
        throw ProbeError(lock.error());
    }
    return lock;
}

json SaveFileReport(const VesperSave& profile) {
    const std::filesystem::path path = SaveSystem::SavePath();
    const bool exists = engine::FileExists(path);
    std::error_code error;
    // The size is 0 for a missing file, and the report below also gives 0 when the size cannot be
    // read.
    const auto size = exists ? std::filesystem::file_size(path, error) : 0;
    const std::optional<SaveConfig> saved = SaveSystem::PeekSaved();
    // False too when no saved data could be read back, so a profile that was never saved does not
    // match.
    const bool matches = saved && *saved == profile.Snapshot();
    return {{"path", path.string()},
            {"exists", exists},
            {"size", error ? 0 : size},
            {"matchesProfile", matches},
            {"savingBlocked", SaveSystem::SavingBlocked()}};
}

}  // namespace

// Members are initialised in their declared order, and that order matters: Prepared redirects the
// data folder before LockDataFolder locks it. The recorder exists before the body creates the
// application, so events from booting are recorded as well.
Probe::Probe(ProbeOptions options)
    : options_(Prepared(std::move(options))),
      dataLock_(LockDataFolder()),
      adsScript_(options_.adsScript
                     ? std::make_unique<sdk::ScopedAdNetworkScript>(*options_.adsScript)
                     : nullptr),
      recorder_(std::make_unique<ProbeRecorder>()) {
    UseHeadlessAudio();
    app_ = std::make_unique<engine::Application>(
        engine::ApplicationConfig{options_.assetsRoot, GameScenes(), options_.seed});
    app_->Boot();
    // The requested level is loaded only if the start scene let the player through; otherwise
    // there is no game scene to load it in.
    if (RunStartScene(*app_) && options_.level) {
        GameControler& game = controller();
        game.currentLevel = *options_.level;
        game.LoadStage();
    }
    if (!options_.promo.empty()) {
        StartPromoFromFile(options_.promo);
    }
}

Probe::~Probe() = default;

void Probe::Tick(int ticks) {
    app_->Run(ticks);
}

std::uint64_t Probe::tick() const {
    return app_->world().clock().frame;
}

const json& Probe::events() const {
    return recorder_->events();
}

GameControler& Probe::controller() {
    return static_cast<GameControler&>(FindTarget("GameControler", ""));
}

bool Probe::Run(const Scenario& scenario) {
    bool ok = true;
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        try {
            // The step runs before `ok` is consulted, so steps after a timed-out "until" still
            // run; the result stays false from then on.
            ok = Run(scenario.steps[i]) && ok;
        } catch (const ProbeError& e) {
            throw ProbeError("step " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    return ok;
}

bool Probe::Run(const Step& step) {
    return std::visit([this](const auto& typed) { return Do(typed); }, step);
}

bool Probe::RunScenario(const json& scenario) {
    return Run(ReadScenario(scenario));
}

bool Probe::RunStep(const json& step) {
    return Run(ReadStep(step));
}

bool Probe::Do(const WaitStep& step) {
    Tick(step.ticks);
    return true;
}

bool Probe::Do(const PressStep& step) {
    // The event is queued and one tick follows, so each pointer step gets a frame of its own.
    engine::Input::queue().PointerDown(ScreenPointOfWorld(step.at));
    Tick();
    return true;
}

bool Probe::Do(const MoveStep& step) {
    engine::Input::queue().PointerMove(ScreenPointOfWorld(step.to));
    Tick();
    return true;
}

bool Probe::Do(const ReleaseStep&) {
    // The release happens where the pointer already is, so it adds no movement to the stroke.
    engine::Input::queue().PointerUp(engine::Input::mousePosition());
    Tick();
    return true;
}

bool Probe::Do(const StrokeStep& step) {
    if (step.hint) {
        std::vector<glm::vec2> hint = HintPoints(controller());
        if (hint.empty()) {
            throw ProbeError("level " + std::to_string(controller().currentLevel) +
                             " has no hint to draw");
        }
        // The hint becomes an ordinary stroke with `hint` false, so this recursion goes one level
        // deep.
        return Do(StrokeStep{.points = std::move(hint), .hint = false});
    }
    // There must be at least one point here. A stroke of 4 points is a press, 3 moves and a
    // release, taking 5 ticks.
    Do(PressStep{step.points.front()});
    for (std::size_t i = 1; i < step.points.size(); ++i) {
        Do(MoveStep{step.points[i]});
    }
    return Do(ReleaseStep{});
}

bool Probe::Do(const TapStep& step) {
    engine::InputQueue& input = engine::Input::queue();
    // The position is worked out once, so press and release land on the same spot even if the
    // object moves or disappears in the tick between them.
    const glm::vec2 at = ScreenPointOfUi(step.path);
    input.PointerDown(at);
    Tick();
    input.PointerUp(at);
    Tick();
    return true;
}

bool Probe::Do(const CallStep& step) {
    engine::Component& component = FindTarget(step.type, step.target);
    const engine::TypeInfo* type = engine::ComponentRegistry::Get().Of(component);
    const engine::MethodInfo* method = type->FindMethod(step.operation);
    if (!method) {
        throw ProbeError("\"" + Excerpt(step.type) + "\" has no operation \"" +
                         Excerpt(step.operation) + "\"");
    }
    engine::ReadContext ctx("scenario", FindSceneObject);
    engine::ReadContext::Path at(ctx, "args");
    // No tick passes in this step, so whatever the operation leaves for a later frame shows only
    // after a step that ticks. Problems with the arguments are collected in `ctx` and checked
    // afterwards.
    method->invoke(component, step.args, ctx);
    if (!ctx.ok()) {
        throw ProbeError(Excerpt(ctx.errors().front(), kReadErrorLength));
    }
    return true;
}

bool Probe::Do(const SetStep& step) {
    engine::Component& component = FindTarget(step.type, step.target);
    const engine::FieldInfo* field =
        engine::ComponentRegistry::Get().Of(component)->FindField(step.field);
    if (!field) {
        throw ProbeError("\"" + Excerpt(step.type) + "\" has no field \"" + Excerpt(step.field) +
                         "\"");
    }
    engine::ReadContext ctx("scenario", FindSceneObject);
    engine::ReadContext::Path at(ctx, "value");
    field->read(component, step.value, ctx);
    // Must come before the check of `ok`, so that a reference that cannot be resolved is reported
    // like any other bad value.
    ctx.ResolveDeferred();
    if (!ctx.ok()) {
        throw ProbeError(Excerpt(ctx.errors().front(), kReadErrorLength));
    }
    return true;
}

bool Probe::Do(const UntilStep& step) {
    // The condition is checked before each tick, so one that already holds costs none. With `max`
    // 3 it is checked after 0, 1 and 2 ticks here, and after the third below; with `max` 0 it is
    // checked once.
    for (int i = 0; i < step.max; ++i) {
        if (EvaluateCondition(step.condition)) {
            return true;
        }
        Tick();
    }
    if (EvaluateCondition(step.condition)) {
        return true;
    }
    recorder_->Add("until-timeout", {{"condition", step.condition.text}, {"max", step.max}});
    return false;
}

bool Probe::Do(const AdStep& step) {
    ActOnAd(step.action);
    return true;
}

bool Probe::Do(const ScreenshotStep& step) {
    Screenshot(step.file);
    return true;
}

void Probe::Screenshot(const std::filesystem::path& path) {
    auto backend =
        engine::SdlRenderBackend::OffScreen({options_.screenWidth, options_.screenHeight});
    if (!backend) {
        throw ProbeError("no off-screen renderer for the screenshot");
    }
    engine::FrameRenderer().Render(*backend);
    // The error is kept rather than thrown at once, so the cached textures are released after a
    // failed write too.
    const std::string error = backend->SavePng(path);
    // Cached text belongs to this backend, which goes away here.
    engine::ReleaseUiTextures();
    if (!error.empty()) {
        throw ProbeError("cannot write the screenshot " + Excerpt(path.string()) + ": " + error);
    }
}

json Probe::Report() const {
    // Returns before the lookups below, which need the controller and profile of the game scene.
    if (app_->activeBuildIndex() != Tamsel::TamselPlayerFilter::kGameSceneIndex) {
        return {{"tick", tick()}, {"startup", StartupReport()}, {"events", events()}};
    }
    const auto& game = static_cast<const GameControler&>(FindTarget("GameControler", ""));
    json report;
    report["tick"] = tick();
    report["level"] = game.currentLevel;
    report["state"] = std::string(engine::EnumName(game.m_state.get()));
    report["isWin"] = game.isWin;
    report["controller"] =
        FieldsOf(game, {"currentLevel", "maxLevel", "m_state", "isWin", "canDraw", "isShowVideoAd",
                        "isShowHint", "IngameMMShow", "CountShowAds"});
    // The state is reported under "state" here as well, in place of the field's own name.
    report["controller"]["state"] = report["controller"]["m_state"];
    report["controller"].erase("m_state");
    const auto& profile = static_cast<const VesperSave&>(FindTarget("VesperSave", ""));
    // Without a list of names, FieldsOf writes all the described fields.
    report["profile"] = FieldsOf(profile);
    report["saveFile"] = SaveFileReport(profile);
    report["protagonist"] = ProtagonistReport();
    report["line"] = LineReport();
    report["hazards"] = HazardsReport();
    report["audio"] = AudioReport();
    report["tracking"] = TrackingReport();
    report["startup"] = StartupReport();
    report["promo"] = PromoReport();
    report["ads"] = AdsReport();
    report["ui"]["shop"] = ShopReport();
    report["ui"]["selectLevel"] = SelectLevelReport();
    report["ui"]["mainMenu"] = MainMenuReport(game);
    report["ui"]["ingame"] = IngameReport(game);
    report["ui"]["settings"] = SettingsReport(game);
    report["ui"]["rateMe"] = RateMeReport(game);
    report["ui"]["messagePopup"] = MessagePopupReport(game);
    report["ui"]["result"] = ResultReport(game);
    report["events"] = events();
    return report;
}

}  // namespace inkguard
