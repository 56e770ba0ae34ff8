// The ready-made events of the tracking manager: the ad system's and the standard game events.
#include "framework/analytics/TrackingManager.h"

namespace Tamsel {

namespace {

// Stands in for a missing error message, and for the ad parameters of a skip event when none are
// cached.
constexpr const char* kUnknown = "unknown";

// The named parameters, then every pair of the additional ones (replacing equal keys).
AnalyticParameters With(AnalyticParameters named, const AnalyticParameters& additional) {
    // Set runs once per additional pair after the named ones are in place, so the caller has the
    // last word.
    for (const auto& [key, value] : additional) {
        named.Set(key, value);
    }
    return named;
}

}  // namespace

// Sends the request event of the ad type. Types without a case here, such as
// InterstitialRewardedVideo, send nothing and leave the cached reward parameters as they were.
void TrackingManager::TrackAdsReady(AdsType adsType, AnalyticParameters args) {
    switch (adsType) {
        case AdsType::Banner:
            TrackEvent("ADS_BANNER_REQUEST", args);
            break;
        case AdsType::Interstitial:
            TrackEvent("ADS_INTERSTITIAL_REQUEST", args);
            break;
        case AdsType::RewardedVideo:
            TrackEvent("ADS_REWARD_REQUEST", args);
            // The move must come after TrackEvent, which still needs args. TrackEvent also writes
            // "appsflyer_id" into args when the id is known, so the cached map carries it too.
            mRewardAdsTrackingCacheData = std::move(args);
            break;
        case AdsType::OfferWall:
            TrackEvent("ADS_OFFERWALL_REQUEST", args);
            break;
        default:
            break;
    }
}

void TrackingManager::TrackAdsView(AdsType adsType, AnalyticParameters args) {
    // Each impression starts by emptying the cache, whatever its type, and only the two rewarded
    // cases below fill it again. TrackAdsClick and TrackAdsRewardSkip read the result: after a
    // plain interstitial impression the cache is empty until the next rewarded request or
    // impression.
    mRewardAdsTrackingCacheData.reset();
    switch (adsType) {
        case AdsType::Banner:
            TrackEvent("ADS_BANNER_IMPRESSION", args);
            break;
        case AdsType::Interstitial:
            TrackEvent("ADS_INTERSTITIAL_IMPRESSION", args);
            TrackLimitedEvent("af_ad_view_interstitial");
            break;
        case AdsType::RewardedVideo:
        // Both rewarded kinds cache their parameters and send the same limited event; only the
        // name of the full event differs.
        case AdsType::InterstitialRewardedVideo:
            TrackEvent(adsType == AdsType::RewardedVideo ? "ADS_REWARD_IMPRESSION"
                                                         : "ADS_REWARD_INTERSTITIAL_IMPRESSION",
                       args);
            mRewardAdsTrackingCacheData = std::move(args);
            TrackLimitedEvent("af_ad_view_rewarded");
            break;
        case AdsType::OfferWall:
            TrackEvent("ADS_OFFERWALL_IMPRESSION", args);
            break;
        default:
            break;
    }
}

void TrackingManager::TrackAdsClick(AdsType adsType) {
    switch (adsType) {
        case AdsType::RewardedVideo: {
            // Works on a copy because TrackEvent changes the map it is given; the cache itself
            // stays for a later skip. With nothing cached the click goes out with an empty map.
            AnalyticParameters cached = mRewardAdsTrackingCacheData.value_or(AnalyticParameters{});
            TrackEvent("ADS_REWARD_CLICK", cached);
            break;
        }
        case AdsType::Interstitial:
            // The click arrives as Interstitial for both kinds of interstitial, so the cache tells
            // them apart. After an InterstitialRewardedVideo impression it is filled and
            // ADS_REWARD_INTERSTITIAL_CLICK is sent; after a plain one, with no rewarded request
            // since, ADS_INTERSTITIAL_CLICK is sent.
            if (mRewardAdsTrackingCacheData) {
                AnalyticParameters cached = *mRewardAdsTrackingCacheData;
                TrackEvent("ADS_REWARD_INTERSTITIAL_CLICK", cached);
            } else {
                TrackEvent("ADS_INTERSTITIAL_CLICK");
            }
            break;
        case AdsType::Banner:
            TrackEvent("ADS_BANNER_CLICK");
            break;
        default:
            break;
    }
    // Sits outside the switch, so types that have no full click event, such as OfferWall, still
    // reach the attribution service with their type's name.
    TrackLimitedEvent("af_ad_click",
                      {{"af_adrev_ad_type", std::string(engine::EnumName(adsType))}});
}

void TrackingManager::TrackAdsDownloadFail(AdsType adsType, const std::string& errorMessage) {
    const char* name = nullptr;
    switch (adsType) {
        case AdsType::Banner:
            name = "ADS_BANNER_LOADFAIL";
            break;
        case AdsType::Interstitial:
            name = "ADS_INTERSTITIAL_LOADFAIL";
            break;
        case AdsType::RewardedVideo:
            name = "ADS_REWARD_LOADFAIL";
            break;
        case AdsType::OfferWall:
            name = "ADS_OFFERWALL_LOADFAIL";
            break;
        default:
            // Returns instead of breaking out: name is still null here, and building a std::string
            // from a null pointer is undefined.
            return;
    }
    // An empty message is replaced so that the "error" key has text to report.
    TrackEvent(name, "error", errorMessage.empty() ? std::string(kUnknown) : errorMessage);
}

void TrackingManager::TrackAdsRewardSkip(AnalyticParameters args) {
    // Cached pairs are written over args, so on an equal key the value of the ad request or
    // impression wins over the caller's. The cache is only read here; a second skip before the
    // next impression reports the same values.
    if (mRewardAdsTrackingCacheData) {
        for (const auto& [key, value] : *mRewardAdsTrackingCacheData) {
            args.Set(key, value);
        }
    } else {
        // With no cached ad, both keys are set to "unknown" even if the caller passed values for
        // them; its other pairs are kept.
        args.Set("location", std::string(kUnknown));
        args.Set("type", std::string(kUnknown));
    }
    TrackEvent("ADS_REWARD_SKIP", args);
}

void TrackingManager::TrackMenuActiveTime(const std::string& menuName, float time,
                                          const AnalyticParameters& additionalParams) {
    // Held in a named local because the full TrackEvent takes a non-const reference and may add
    // "appsflyer_id"; a temporary would not bind to it. The other events built with With do the
    // same for that reason.
    AnalyticParameters parameters = With({{"name", menuName}, {"time", time}}, additionalParams);
    TrackEvent("MENU", parameters);
}

void TrackingManager::FirebaseTutorialBegin(const AnalyticParameters& additionalParams) {
    // Copied because TrackEvent may add a pair to its map, while additionalParams is the caller's
    // and const.
    AnalyticParameters parameters = additionalParams;
    TrackEvent("tutorial_begin", parameters);
}

void TrackingManager::FirebaseTutorialComplete(const AnalyticParameters& additionalParams) {
    AnalyticParameters parameters = additionalParams;
    TrackEvent("tutorial_complete", parameters);
}

void TrackingManager::FirebaseLevelUp(const std::string& character, int level,
                                      const AnalyticParameters& additionalParams) {
    // Additional pairs can override the arguments: level 3 with an additional {"level", 5} is sent
    // as level 5.
    AnalyticParameters parameters =
        With({{"character", character}, {"level", level}}, additionalParams);
    TrackEvent("level_up", parameters);
}

void TrackingManager::FirebasePostScore(const std::string& character, int level, int score,
                                        const AnalyticParameters& additionalParams) {
    AnalyticParameters parameters =
        With({{"character", character}, {"level", level}, {"score", score}}, additionalParams);
    TrackEvent("post_score", parameters);
}

void TrackingManager::FirebaseEarnVirtualCurrency(const std::string& _type, int _amount,
                                                  const std::string& _reason,
                                                  const AnalyticParameters& additionalParams) {
    AnalyticParameters parameters =
        With({{"virtual_currency_name", _type}, {"value", _amount}, {"reason", _reason}},
             additionalParams);
    TrackEvent("earn_virtual_currency", parameters);
}

void TrackingManager::FirebaseSpendVirtualCurrency(const std::string& _type, int _amount,
                                                   const std::string& _reason,
                                                   const AnalyticParameters& additionalParams) {
    // The reason travels under "item_name" here, whereas the earn event sends it under "reason".
    AnalyticParameters parameters =
        With({{"virtual_currency_name", _type}, {"value", _amount}, {"item_name", _reason}},
             additionalParams);
    TrackEvent("spend_virtual_currency", parameters);
}

void TrackingManager::FirebaseSelectContent(const std::string& content_type,
                                            const std::string& item_id,
                                            const AnalyticParameters& additionalParams) {
    AnalyticParameters parameters =
        With({{"content_type", content_type}, {"item_id", item_id}}, additionalParams);
    TrackEvent("select_content", parameters);
}

}  // namespace Tamsel
