/*
 * Starts the two bindings and routes events to them. Start loads the configuration first, because
 * the attribution binding's key and app id come from it, then starts attribution and after it
 * analytics. A full event passes the rules before it reaches the analytics bindings; a rule that
 * matches sends a limited event, which does not go through the rules again, so rules cannot set
 * off one another.
 */
#include "framework/analytics/TrackingManager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "framework/analytics/FirebaseAnalytics.h"
#include "framework/analytics/FirebaseInstance.h"
#include "framework/analytics/TrackingDevice.h"
#include "framework/services/DeploymentSettings.h"
#include "framework/services/MainThreadDispatcher.h"

namespace Tamsel {

namespace {

constexpr const char* kAppsflyerIdParameter = "appsflyer_id";
constexpr const char* kAppsFlyerObjectName = "AppsFlyerObject";

void TraceEvent(const std::string& eventName, const char* route) {
    engine::Trace::Emit("tracking", {{"event", eventName}, {"route", route}});
}

}  // namespace

void TrackingManager::Awake() {
    MainThreadDispatcher::instance();
}

void TrackingManager::Start() {
    AppsflyerID.reset();
    InitTracking();
}

TrackingManager::~TrackingManager() {
    // The service is shared through static state, so a manager destroyed before InitTracking
    // reached the analytics binding leaves it alone.
    if (startedAnalytics_) {
        FirebaseInstance::Shutdown();
    }
}

void TrackingManager::LoadConfiguration() {
    if (!_Config.empty()) {
        config_ = FrameworkGlobalConfig::Load(_Config);
    }
    DeploymentSettings settings = DeploymentSettings::Load(TrackingDevice::PackageId());
    devKey_ = std::move(settings.appsflyerDevKey);
    // Deployment ids go in ahead of the asset's own entries. Without a loaded asset there is no
    // table to extend, and AppflyerAppId returns empty text whatever the deployment settings hold.
    if (config_) {
        config_->_iOSAppIds.insert(config_->_iOSAppIds.begin(), settings.iOSAppIds.begin(),
                                   settings.iOSAppIds.end());
    }
    if (!_CustomRuleConfig.empty()) {
        // When no text comes back, the update is skipped and the current rules stay.
        if (const std::optional<std::string> rules =
                ReadConfigText(_CustomRuleConfig, kMaxRuleTextBytes)) {
            UpdateCustomRuleData(*rules);
        }
    }
}

void TrackingManager::InitTracking() {
    LoadConfiguration();
    engine::SceneObject& holder = engine::SceneObject::Create(kAppsFlyerObjectName, &sceneObject());
    AppsFlyerAnalytics& attribution = holder.AddComponent<AppsFlyerAnalytics>();
    appsflyerObject = &attribution;
    LimitedAnalytics.push_back(
        std::make_shared<BehaviourBinding<AppsFlyerAnalytics>>(&attribution));
    attribution.Init({AppflyerKey(), AppflyerAppId()});
    // The id is taken only if Init has already reported success by now; otherwise AppsflyerID
    // stays empty and full events go out without "appsflyer_id".
    if (attribution.InitSuccess) {
        AppsflyerID = attribution.UDID();
    }
    auto analytics = std::make_shared<FirebaseAnalytics>();
    Analytics.push_back(analytics);
    // Set before Init, so the destructor shuts the service down however far Init got.
    startedAnalytics_ = true;
    analytics->Init({});
    IsInited = true;
}

std::string TrackingManager::AppflyerKey() {
    return devKey_;
}

std::string TrackingManager::AppflyerAppId() {
    if (!config_) {
        return {};
    }
    const std::int32_t id = config_->GetiOSAppId(TrackingDevice::PackageId());
    // An id of 0 means the table has no entry and becomes empty text, not "0"; an id of 1234
    // becomes "1234".
    return id == 0 ? std::string() : std::to_string(id);
}

void TrackingManager::TrackEvent(const std::string& eventName, AnalyticParameters& parameters) {
    // The rules run before "appsflyer_id" is added, so they see the parameters as the caller gave
    // them, unless the caller's map already held that key.
    TrackCustomRuleLimitedEvent(eventName, &parameters);
    if (AppsflyerID) {
        parameters.Set(kAppsflyerIdParameter, *AppsflyerID);
    }
    TraceEvent(eventName, "full");
    for (const auto& binding : Analytics) {
        binding->TrackEvent(eventName, parameters);
    }
}

void TrackingManager::TrackEvent(const std::string& eventName) {
    // The full path needs a map it can change, so an empty local is passed.
    AnalyticParameters none;
    TrackEvent(eventName, none);
}

void TrackingManager::TrackEvent(const std::string& eventName,
                                 const std::vector<std::string>& list) {
    AnalyticParameters parameters;
    // Testing i + 1 keeps the pair inside the list and avoids the wrap that size() - 1 would give
    // on an empty one. {"a", "1", "b"} sets a to "1" and stops at i = 2.
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        parameters.Set(list[i], list[i + 1]);
    }
    TrackEvent(eventName, parameters);
}

void TrackingManager::TrackEvent(const std::string& eventName, const std::string& Key,
                                 AnalyticValue value) {
    AnalyticParameters parameters;
    parameters.Set(Key, std::move(value));
    TrackEvent(eventName, parameters);
}

void TrackingManager::TrackLimitedEvent(const std::string& eventName,
                                        const AnalyticParameters& parameters) {
    TraceEvent(eventName, "limited");
    for (const auto& binding : LimitedAnalytics) {
        binding->TrackEvent(eventName, parameters);
    }
}

void TrackingManager::TrackLimitedEvent(const std::string& eventName) {
    TraceEvent(eventName, "limited");
    // Calls the bindings' overload that takes only a name, instead of passing them an empty map.
    for (const auto& binding : LimitedAnalytics) {
        binding->TrackEvent(eventName);
    }
}

void TrackingManager::TrackCustomRuleLimitedEvent(const std::string& eventName,
                                                  const AnalyticParameters* parameters) {
    const auto found = appsflyerCustomEventList.find(eventName);
    if (found == appsflyerCustomEventList.end()) {
        return;
    }
    for (const CustomRuleEvent& rule : found->second) {
        // The parameters go to the rule only; the attribution event it produces is sent by name
        // alone.
        if (const std::optional<std::string> name = rule.ProcessEvent(parameters)) {
            TrackLimitedEvent(*name);
        }
    }
}

void TrackingManager::UpdateCustomRuleData(std::string_view data) {
    // Cleared before anything is checked, so each early return below leaves no rules in force
    // rather than the old ones.
    appsflyerCustomEventList.clear();
    if (data.empty()) {
        return;
    }
    CustomRuleText read = ReadCustomRuleText(data);
    if (!read.error.empty()) {
        engine::Log::Warning("Tracking rules are not usable ({}); no rule events are sent",
                             read.error);
        return;
    }
    std::vector<std::size_t> dropped;
    for (std::size_t i = 0; i < read.rules.size(); ++i) {
        CustomRuleEvent& rule = read.rules[i];
        if (!rule.Build()) {
            dropped.push_back(i);
            continue;
        }
        // operator[] copies the name into the map before push_back moves the rule away. Rules
        // watching the same event keep their order from the text, which is the order they are run
        // in.
        appsflyerCustomEventList[rule.eventName].push_back(std::move(rule));
    }
    if (!dropped.empty()) {
        // Moved-from rules still count in read.rules.size(), so the second number is the total
        // read: one bad rule among five logs 1 of 5.
        engine::Log::Warning("Tracking rules: {} of {} rules cannot be used and are dropped",
                             dropped.size(), read.rules.size());
    }
}

void TrackingManager::OnApplicationPause(bool pauseStatus) {
    for (const auto& binding : Analytics) {
        binding->ApplicationOnPause(pauseStatus);
    }
}

}  // namespace Tamsel
