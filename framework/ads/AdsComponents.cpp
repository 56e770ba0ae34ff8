/*
 * Tells the component registry how the ads behaviours derive from each other and which string name
 * stands for which member. A derived entry adds just its own fields and reaches the rest through
 * Base, so GameAds lists none. Within this function a base is described before the type that names
 * it.
 */
#include "framework/ads/AdsComponents.h"

#include "framework/ads/AdmobAdapter.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/GameAds.h"

namespace Tamsel {

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
    using M = AdsManager;
    // The names are plain strings, separate from the members they point to, so renaming a member
    // does not change its registered name.
    registry.Describe<M>("AdsManager")
        .Base<engine::Behaviour>()
        .Field("_Config", &M::_Config)
        .Field("AutoStartAdThread", &M::AutoStartAdThread)
        .Field("SupportAdsType", &M::SupportAdsType)
        .Field("_DefaultBannerPosition", &M::_DefaultBannerPosition)
        .Field("_ShowSimpleLoadingScreen", &M::_ShowSimpleLoadingScreen)
        .Field("_UseInterstitialForRewardAd", &M::_UseInterstitialForRewardAd)
        .Field("mInited", &M::mInited);
    registry.Describe<inkguard::GameAds>("GameAds").Base<M>();
    // Made by the manager at run time, never placed in a scene.
    registry.Describe<BaseAdsAdapter>("BaseAdsAdapter")
        .Base<engine::Behaviour>()
        .Field("mInited", &BaseAdsAdapter::mInited)
        .Field("mBannerAdVisibility", &BaseAdsAdapter::mBannerAdVisibility)
        .Field("mFullScreenAdShowing", &BaseAdsAdapter::mFullScreenAdShowing);
    registry.Describe<AdmobAdapter>("AdmobAdapter")
        .Base<BaseAdsAdapter>()
        .Field("mHaveRewarded", &AdmobAdapter::mHaveRewarded);
}

}  // namespace Tamsel
