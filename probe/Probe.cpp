#include "probe/Probe.h"

#include "engine/app/FrameRenderer.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/GameControler.h"
#include "probe/AudioReport.h"
#include "probe/Condition.h"
#include "probe/Pointer.h"
#include "probe/ProbeRecorder.h"
#include "probe/RoundReport.h"
#include "probe/Targets.h"
#include "profile/SaveSystem.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

constexpr int kGameSceneIndex = 1;
// The start scene hands over within a tick or two; more means something is broken.
constexpr int kMaxBootTicks = 10;
constexpr int kDefaultUntilTicks = 600;

json FieldsOf(const engine::Component& component, std::initializer_list<const char*> only = {}) {
    const engine::TypeInfo* type = engine::ComponentRegistry::Get().Of(component);
    json fields = json::object();
    if (!type) {
        return fields;
    }
    if (only.size() == 0) {
        for (const engine::FieldInfo* field : type->AllFields()) {
            fields[field->name] = field->write(component);
        }
        return fields;
    }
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
    return options;
}

// Two runs on one data folder would write the same save file.
engine::FolderLock LockDataFolder() {
    engine::FolderLock lock = engine::DataFolder::Lock();
    if (lock.status() == engine::FolderLock::Status::HeldElsewhere) {
        throw ProbeError(lock.error());
    }
    return lock;
}

json SaveFileReport(const VesperSave& profile) {
    const std::filesystem::path path = SaveSystem::SavePath();
    const bool exists = engine::FileExists(path);
    std::error_code error;
    const auto size = exists ? std::filesystem::file_size(path, error) : 0;
    const std::optional<SaveConfig> saved = SaveSystem::PeekSaved();
    const bool matches = saved && *saved == profile.Snapshot();
    return {{"path", path.string()},
            {"exists", exists},
            {"size", error ? 0 : size},
            {"matchesProfile", matches},
            {"savingBlocked", SaveSystem::SavingBlocked()}};
}

}  // namespace

Probe::Probe(ProbeOptions options)
    : options_(Prepared(std::move(options))),
      dataLock_(LockDataFolder()),
      recorder_(std::make_unique<ProbeRecorder>()) {
    UseHeadlessAudio();
    app_ = std::make_unique<engine::Application>(
        engine::ApplicationConfig{options_.assetsRoot, GameScenes(), options_.seed});
    app_->Boot();
    for (int i = 0; i < kMaxBootTicks && app_->activeBuildIndex() != kGameSceneIndex; ++i) {
        app_->Tick();
    }
    if (app_->activeBuildIndex() != kGameSceneIndex) {
        throw ProbeError("the game scene did not load");
    }
    if (options_.level) {
        GameControler& game = controller();
        game.currentLevel = *options_.level;
        game.LoadStage();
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

bool Probe::RunScenario(const json& scenario) {
    if (!scenario.is_object() || !scenario.contains("steps") || !scenario["steps"].is_array()) {
        throw ProbeError("a scenario is an object with a \"steps\" array");
    }
    bool ok = true;
    for (const json& step : scenario["steps"]) {
        ok = RunStep(step) && ok;
    }
    return ok;
}

bool Probe::RunStep(const json& step) {
    if (!step.is_object() || step.empty()) {
        throw ProbeError("a step is an object such as {\"wait\": 10}: " + step.dump());
    }
    if (step.contains("wait")) {
        if (!step["wait"].is_number_integer() || step["wait"].get<int>() < 0) {
            throw ProbeError("\"wait\" takes a number of ticks");
        }
        Tick(step["wait"].get<int>());
        return true;
    }
    if (step.contains("call")) {
        StepCall(step);
        return true;
    }
    if (step.contains("set")) {
        StepSet(step);
        return true;
    }
    if (step.contains("until")) {
        return StepUntil(step);
    }
    if (step.contains("press") || step.contains("move") || step.contains("release") ||
        step.contains("stroke") || step.contains("tap")) {
        StepPointer(step);
        return true;
    }
    if (step.contains("screenshot")) {
        if (!step["screenshot"].is_string()) {
            throw ProbeError("\"screenshot\" takes a file name");
        }
        Screenshot(step["screenshot"].get<std::string>());
        return true;
    }
    throw ProbeError("unknown step " + step.dump());
}

namespace {
glm::vec2 WorldPoint(const json& value, const char* step) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw ProbeError(std::string("\"") + step + "\" takes a world point [x, y]");
    }
    return ScreenPointOfWorld({value[0].get<float>(), value[1].get<float>()});
}
}  // namespace

void Probe::StepPointer(const json& step) {
    engine::InputQueue& input = engine::Input::queue();
    if (step.contains("press")) {
        input.PointerDown(WorldPoint(step["press"], "press"));
        Tick();
    } else if (step.contains("move")) {
        input.PointerMove(WorldPoint(step["move"], "move"));
        Tick();
    } else if (step.contains("release")) {
        input.PointerUp(engine::Input::mousePosition());
        Tick();
    } else if (step.contains("stroke")) {
        const json& points = step["stroke"];
        if (!points.is_array() || points.empty()) {
            throw ProbeError("\"stroke\" takes a list of world points");
        }
        input.PointerDown(WorldPoint(points[0], "stroke"));
        Tick();
        for (std::size_t i = 1; i < points.size(); ++i) {
            input.PointerMove(WorldPoint(points[i], "stroke"));
            Tick();
        }
        input.PointerUp(engine::Input::mousePosition());
        Tick();
    } else {
        if (!step["tap"].is_string()) {
            throw ProbeError("\"tap\" takes the path of a UI object");
        }
        const glm::vec2 at = ScreenPointOfUi(step["tap"].get<std::string>());
        input.PointerDown(at);
        Tick();
        input.PointerUp(at);
        Tick();
    }
}

void Probe::StepCall(const json& step) {
    if (!step["call"].is_string()) {
        throw ProbeError("\"call\" takes \"Type.Operation\"");
    }
    auto [typeName, methodName] = SplitMember(step["call"].get<std::string>());
    const std::string target = step.value("target", std::string{});
    engine::Component& component = FindTarget(typeName, target);
    const engine::TypeInfo* type = engine::ComponentRegistry::Get().Of(component);
    const engine::MethodInfo* method = type->FindMethod(methodName);
    if (!method) {
        throw ProbeError("\"" + typeName + "\" has no operation \"" + methodName + "\"");
    }
    engine::ReadContext ctx("scenario", FindSceneObject);
    engine::ReadContext::Path at(ctx, "args");
    method->invoke(component, step.value("args", json::array()), ctx);
    if (!ctx.ok()) {
        throw ProbeError(ctx.errors().front());
    }
}

void Probe::StepSet(const json& step) {
    if (!step["set"].is_string() || !step.contains("value")) {
        throw ProbeError("\"set\" takes \"Type.field\" and a \"value\"");
    }
    auto [typeName, fieldName] = SplitMember(step["set"].get<std::string>());
    engine::Component& component = FindTarget(typeName, step.value("target", std::string{}));
    const engine::FieldInfo* field =
        engine::ComponentRegistry::Get().Of(component)->FindField(fieldName);
    if (!field) {
        throw ProbeError("\"" + typeName + "\" has no field \"" + fieldName + "\"");
    }
    engine::ReadContext ctx("scenario", FindSceneObject);
    engine::ReadContext::Path at(ctx, "value");
    field->read(component, step["value"], ctx);
    ctx.ResolveDeferred();
    if (!ctx.ok()) {
        throw ProbeError(ctx.errors().front());
    }
}

bool Probe::StepUntil(const json& step) {
    if (!step["until"].is_string()) {
        throw ProbeError("\"until\" takes a condition such as \"state == END\"");
    }
    const std::string condition = step["until"].get<std::string>();
    const int max = step.value("max", kDefaultUntilTicks);
    for (int i = 0; i < max; ++i) {
        if (EvaluateCondition(condition)) {
            return true;
        }
        Tick();
    }
    if (EvaluateCondition(condition)) {
        return true;
    }
    recorder_->Add("until-timeout", {{"condition", condition}, {"max", max}});
    return false;
}

void Probe::Screenshot(const std::filesystem::path& path) {
    auto backend =
        engine::SdlRenderBackend::OffScreen({options_.screenWidth, options_.screenHeight});
    if (!backend) {
        throw ProbeError("no off-screen renderer for the screenshot");
    }
    engine::FrameRenderer().Render(*backend);
    const std::string error = backend->SavePng(path);
    // Cached text belongs to this backend, which goes away here.
    engine::ReleaseUiTextures();
    if (!error.empty()) {
        throw ProbeError("cannot write the screenshot " + path.string() + ": " + error);
    }
}

json Probe::Report() const {
    const auto& game = static_cast<const GameControler&>(FindTarget("GameControler", ""));
    json report;
    report["tick"] = tick();
    report["level"] = game.currentLevel;
    report["state"] = std::string(engine::EnumName(game.m_state.get()));
    report["isWin"] = game.isWin;
    report["controller"] =
        FieldsOf(game, {"currentLevel", "maxLevel", "m_state", "isWin", "canDraw", "isShowVideoAd",
                        "isShowHint", "IngameMMShow", "CountShowAds"});
    report["controller"]["state"] = report["controller"]["m_state"];
    report["controller"].erase("m_state");
    const auto& profile = static_cast<const VesperSave&>(FindTarget("VesperSave", ""));
    report["profile"] = FieldsOf(profile);
    report["saveFile"] = SaveFileReport(profile);
    report["protagonist"] = ProtagonistReport();
    report["line"] = LineReport();
    report["hazards"] = HazardsReport();
    report["audio"] = AudioReport();
    report["events"] = events();
    return report;
}

}  // namespace inkguard
