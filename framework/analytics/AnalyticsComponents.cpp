/*
 * Describes the analytics behaviours to the component registry, each with its base and the fields
 * it exposes by name. GameTracking adds no fields here and names TrackingManager as its base. The
 * names are plain strings, so renaming a member in C++ does not change its registered name.
 */
#include "framework/analytics/AnalyticsComponents.h"

#include "framework/analytics/AppsFlyerAnalytics.h"
#include "framework/analytics/FirebaseMessaging.h"
#include "framework/analytics/GameTracking.h"
#include "framework/analytics/TrackingManager.h"

namespace Tamsel {

void RegisterAnalyticsComponents(engine::ComponentRegistry& registry) {
    using T = TrackingManager;
    registry.Describe<T>("TrackingManager")
        .Base<engine::Behaviour>()
        .Field("_Config", &T::_Config)
        .Field("_CustomRuleConfig", &T::_CustomRuleConfig)
        .Field("IsInited", &T::IsInited);
    registry.Describe<inkguard::GameTracking>("GameTracking").Base<T>();
    registry.Describe<AppsFlyerAnalytics>("AppsFlyerAnalytics")
        .Base<engine::Behaviour>()
        .Field("InitSuccess", &AppsFlyerAnalytics::InitSuccess);
    registry.Describe<FirebaseMessaging>("FirebaseMessaging").Base<engine::Behaviour>();
}

}  // namespace Tamsel
