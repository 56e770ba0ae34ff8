/*
 * Forwards events to the attribution service through one client that is made on demand. Init sets
 * InitSuccess right after asking the service to start; TrackEvent does not look at that flag,
 * while UDID does. Of the service's callbacks only a generated link leads to an action, and that
 * is left to TrackingDevice.
 */
#include "framework/analytics/AppsFlyerAnalytics.h"

#include "engine/platform/DataFolder.h"
#include "framework/analytics/TrackingDevice.h"

namespace Tamsel {

// An event tracked before Init also makes the client, which fixes the data folder from then on.
sdk::AttributionSdk& AppsFlyerAnalytics::Sdk() {
    if (!sdk_) {
        sdk_ = std::make_unique<sdk::AttributionSdk>(engine::DataFolder::Path());
    }
    return *sdk_;
}

void AppsFlyerAnalytics::Init(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[0].empty() || args[1].empty()) {
        return;
    }
    sdk::AttributionSdk& service = Sdk();
    // This object is handed over as the receiver before StartSdk, so it is already in place when
    // the service starts.
    service.InitSdk(args[0], args[1], this);
    service.StartSdk();
    InitSuccess = true;
}

void AppsFlyerAnalytics::TrackEvent(const std::string& eventName) {
    Sdk().SendEvent(eventName, {});
}

void AppsFlyerAnalytics::TrackEvent(const std::string& eventName,
                                    const AnalyticParameters& parameters) {
    // The map sorts by name, so the order in which the parameters were set is not kept.
    std::map<std::string, std::string> values;
    for (const auto& [name, value] : parameters) {
        values[name] = ToText(value);
    }
    Sdk().SendEvent(eventName, values);
}

void AppsFlyerAnalytics::ApplicationOnPause(bool) {
    // The service follows the application's pauses by itself.
}

std::optional<std::string> AppsFlyerAnalytics::UDID() {
    if (!InitSuccess) {
        return std::nullopt;
    }
    return Sdk().GetAppsFlyerId();
}

// Attribution data is received and deliberately ignored: the game changes nothing for it.
void AppsFlyerAnalytics::onConversionDataSuccess(const std::map<std::string, std::string>&) {}
void AppsFlyerAnalytics::onConversionDataFail(const std::string&) {}
void AppsFlyerAnalytics::onAppOpenAttribution(const std::map<std::string, std::string>&) {}
void AppsFlyerAnalytics::onAppOpenAttributionFailure(const std::string&) {}
void AppsFlyerAnalytics::onInviteLinkGeneratedFailure(const std::string&) {}

void AppsFlyerAnalytics::onInviteLinkGenerated(const std::string& link) {
    TrackingDevice::OpenAttributionLink(link);
}

}  // namespace Tamsel
