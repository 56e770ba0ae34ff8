#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ads/AdsType.h"
#include "framework/analytics/AppsFlyerAnalytics.h"
#include "framework/analytics/CustomRuleEvent.h"
#include "framework/analytics/IAnalytic.h"
#include "framework/services/FrameworkGlobalConfig.h"
#include "framework/services/SingletonMono.h"

namespace Tamsel {

// The one entry point for analytics events. Full events get the attribution service's device
// id ("appsflyer_id", once known), run the rules that may turn them into attribution events,
// and go to every binding of Analytics (the analytics service); limited events go only to
// LimitedAnalytics (the attribution service). Its start call starts both bindings. Main thread
// only.
class TrackingManager : public SingletonMono<TrackingManager> {
public:
    // Scene fields: resource paths of the configuration asset (its app id table) and of the
    // rule text; empty for none.
    std::string _Config;
    std::string _CustomRuleConfig;

    std::vector<std::shared_ptr<IAnalytic>> Analytics;
    std::vector<std::shared_ptr<IAnalytic>> LimitedAnalytics;
    // The rules, by the event they watch.
    std::map<std::string, std::vector<CustomRuleEvent>, std::less<>> appsflyerCustomEventList;
    // The attribution service's device id, once known.
    std::optional<std::string> AppsflyerID;
    bool IsInited = false;
    // The parameters of the last rewarded request or impression, for a later skip event.
    std::optional<AnalyticParameters> mRewardAdsTrackingCacheData;
    // The attribution binding.
    inline static engine::Ref<AppsFlyerAnalytics> appsflyerObject;

    // The full event path. The map is changed in place ("appsflyer_id" is set when known).
    void TrackEvent(const std::string& eventName, AnalyticParameters& parameters);
    void TrackEvent(const std::string& eventName);
    // Alternating keys and values; a trailing key is ignored.
    void TrackEvent(const std::string& eventName, const std::vector<std::string>& list);
    void TrackEvent(const std::string& eventName, const std::string& Key, AnalyticValue value);
    void TrackLimitedEvent(const std::string& eventName, const AnalyticParameters& parameters);
    void TrackLimitedEvent(const std::string& eventName);
    // Each rule of the event, in order, that matches sends its attribution event at once.
    void TrackCustomRuleLimitedEvent(const std::string& eventName,
                                     const AnalyticParameters* parameters);
    // Replaces the rules from their JSON text (an array of rule objects). Empty text: no rules.
    // Text that is not such an array: no rules and the warning "Tracking rules are not usable
    // (...); no rule events are sent". Rules that cannot be built are dropped with one warning.
    virtual void UpdateCustomRuleData(std::string_view data);

    // Ad events (the ads manager and adapter call these).
    virtual void TrackAdsReady(AdsType adsType, AnalyticParameters args);
    virtual void TrackAdsView(AdsType adsType, AnalyticParameters args);
    virtual void TrackAdsClick(AdsType adsType);
    virtual void TrackAdsDownloadFail(AdsType adsType, const std::string& errorMessage);
    virtual void TrackAdsRewardSkip(AnalyticParameters args);

    // Standard game events: the named parameters, then every pair of additionalParams.
    virtual void TrackMenuActiveTime(const std::string& menuName, float time,
                                     const AnalyticParameters& additionalParams = {});
    virtual void FirebaseTutorialBegin(const AnalyticParameters& additionalParams = {});
    virtual void FirebaseTutorialComplete(const AnalyticParameters& additionalParams = {});
    virtual void FirebaseLevelUp(const std::string& character, int level,
                                 const AnalyticParameters& additionalParams = {});
    virtual void FirebasePostScore(const std::string& character, int level, int score,
                                   const AnalyticParameters& additionalParams = {});
    virtual void FirebaseEarnVirtualCurrency(const std::string& _type, int _amount,
                                             const std::string& _reason,
                                             const AnalyticParameters& additionalParams = {});
    virtual void FirebaseSpendVirtualCurrency(const std::string& _type, int _amount,
                                              const std::string& _reason,
                                              const AnalyticParameters& additionalParams = {});
    virtual void FirebaseSelectContent(const std::string& content_type, const std::string& item_id,
                                       const AnalyticParameters& additionalParams = {});

    void OnApplicationPause(bool pauseStatus);

    // The attribution binding's start-up arguments: the developer key (a deployment setting)
    // and this application's store id as text ("" when the table has none).
    virtual std::string AppflyerKey();
    virtual std::string AppflyerAppId();
    // Makes and starts both bindings; sets IsInited.
    virtual void InitTracking();

    // The analytics service this manager started ends with it (the manager lives for the run).
    ~TrackingManager() override;

protected:
    // Makes sure the main-thread dispatcher exists before any service answers from its thread.
    void Awake() override;
    void Start() override;

private:
    void LoadConfiguration();

    std::optional<FrameworkGlobalConfig> config_;
    std::string devKey_;
    bool startedAnalytics_ = false;
};

}  // namespace Tamsel
