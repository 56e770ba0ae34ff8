/*
 * Sends events to the analytics service once FirebaseInstance reports it ready. Init reads the
 * device id at once but leaves the service setup to a readiness action, which may run immediately
 * or later. TrackEvent asks FirebaseInstance and not InitSuccess, so events can pass as soon as
 * the shared service is ready.
 */
#include "framework/analytics/FirebaseAnalytics.h"

#include <type_traits>

#include "framework/analytics/FirebaseInstance.h"
#include "framework/analytics/TrackingDevice.h"

namespace Tamsel {

sdk::AnalyticsParameter FirebaseAnalytics::ParseParameter(const std::string& paramName,
                                                          const AnalyticValue& paramValue) {
    return std::visit(
        [&](const auto& value) -> sdk::AnalyticsParameter {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return {paramName, value};
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                return {paramName, static_cast<double>(value)};
            } else if constexpr (std::is_same_v<V, std::int32_t> ||
                                 std::is_same_v<V, std::int64_t>) {
                return {paramName, static_cast<std::int64_t>(value)};
            } else {
                // Of the variant's types only bool gets here; a type added to AnalyticValue would
                // also be sent as text.
                return {paramName, ToText(value)};
            }
        },
        paramValue);
}

void FirebaseAnalytics::Init(const std::vector<std::string>&) {
    mUDID = TrackingDevice::Udid();
    // The action may wait in FirebaseInstance's queue longer than this object lives, so it holds a
    // weak pointer and does nothing once the object is gone. Without a shared_ptr owner the weak
    // pointer is empty and setup would never run.
    const std::weak_ptr<FirebaseAnalytics> weak = weak_from_this();
    FirebaseInstance::ChecAndTryInit([weak] {
        const std::shared_ptr<FirebaseAnalytics> self = weak.lock();
        if (!self) {
            return;
        }
        sdk::AnalyticsSdk& service = FirebaseInstance::Sdk();
        // The user id and collection are set before the login event, so that event is logged with
        // both in place.
        service.SetUserId(self->mUDID);
        service.SetAnalyticsCollectionEnabled(true);
        service.LogEvent(kEventLogin);
        self->InitSuccess = true;
    });
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName) {
    // Returning before Sdk() also means that a dropped event does not create the client.
    if (!FirebaseInstance::HasInstance()) {
        return;
    }
    FirebaseInstance::Sdk().LogEvent(eventName);
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName,
                                   const AnalyticParameters& parameters) {
    if (!FirebaseInstance::HasInstance()) {
        return;
    }
    std::vector<sdk::AnalyticsParameter> typed;
    typed.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        typed.push_back(ParseParameter(name, value));
    }
    FirebaseInstance::Sdk().LogEvent(eventName, typed);
}

void FirebaseAnalytics::ApplicationOnPause(bool) {
    // Pausing changes nothing for this service.
}

}  // namespace Tamsel
