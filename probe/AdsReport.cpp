/*
 * Builds a JSON snapshot of the ads from two sides: the scene's ads manager with its adapter, and
 * the live ad network. AdsReport looks both up anew on each call, and an absent one comes out as
 * null or false, so a report can be taken without either. The two sides are read separately and
 * may disagree, as when a banner is wanted but not shown.
 */
#include "probe/AdsReport.h"

#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/resources/EnumNames.h"
#include "framework/ads/AdsManager.h"
#include "sdk/AdNetwork.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

// Only our own units may be named in a report.
std::string ReportedUnit(std::string_view unit) {
    // The prefix has to match exactly: "house-a" is reported as it stands, "House-a" as
    // "deployment".
    return unit.starts_with("house-") ? std::string(unit) : "deployment";
}

const char* FormatName(sdk::AdFormat format) {
    switch (format) {
        case sdk::AdFormat::Banner:
            return "Banner";
        case sdk::AdFormat::Interstitial:
            return "Interstitial";
        case sdk::AdFormat::Rewarded:
            return "Rewarded";
    }
    return "Unknown";
}

json AdapterReport(Tamsel::AdmobAdapter& adapter) {
    json states = json::object();
    // NUM closes the enumeration and is not itself reported; the loop counts on the types running
    // from 0 without gaps.
    for (int type = 0; type < static_cast<int>(Tamsel::AdsType::NUM); ++type) {
        const auto adsType = static_cast<Tamsel::AdsType>(type);
        states[std::string(engine::EnumName(adsType))] =
            std::string(engine::EnumName(adapter.GetCurrentAdsLoadState(adsType)));
    }
    return {{"inited", adapter.IsInited()}, {"loadState", std::move(states)}};
}

json FullScreenReport(Tamsel::AdmobAdapter* adapter) {
    json current = nullptr;
    if (adapter && adapter->mCurrentFullscreenAd) {
        const auto& ad = *adapter->mCurrentFullscreenAd;
        current = {{"type", std::string(engine::EnumName(ad._Type))},
                   {"unit", ReportedUnit(ad._Id)}};
    }
    return {{"showing", adapter && adapter->FullscreenAdShowing()}, {"current", current}};
}

json OnScreenReport(const sdk::AdNetwork* network) {
    // No network and no ad on screen both come out as null.
    if (!network) {
        return nullptr;
    }
    const std::optional<sdk::FullScreenAdView> view = network->FullScreen();
    if (!view) {
        return nullptr;
    }
    return {{"format", FormatName(view->format)},
            {"unit", ReportedUnit(view->unit)},
            {"shownTicks", view->shownTicks},
            {"watchTicks", view->watchTicks},
            {"watched", view->watched}};
}

}  // namespace

json AdsReport() {
    auto* manager = engine::FindObjectOfType<Tamsel::AdsManager>();
    Tamsel::AdmobAdapter* adapter = manager ? manager->_Adapter.Get() : nullptr;
    const sdk::AdNetwork* network = sdk::AdNetwork::Live();
    return {{"manager", manager != nullptr},
            {"inited", manager && manager->mInited},
            {"adapter", adapter ? AdapterReport(*adapter) : json(nullptr)},
            {"banner",
             {{"wanted", adapter && adapter->mBannerAdVisibility},
              {"shown", network && network->Banner().has_value()}}},
            {"fullScreen", FullScreenReport(adapter)},
            {"onScreen", OnScreenReport(network)}};
}

}  // namespace inkguard
