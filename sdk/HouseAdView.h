#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "sdk/AdNetwork.h"

namespace sdk {

// What the ad network stand-in has on screen, drawn on the game's canvas: our own "house ads",
// each marked "AD", promoting the game's skins and levels.
//
// Place it as the last child of a canvas (its rectangle should cover the canvas). On wake it
// builds its look below its own object:
// - "Banner": a strip at the banner's position, the width of a phone screen less the safe
//   margins; a press on it presses the banner (AdNetwork::PressBanner);
// - "FullScreen": a "Backdrop" over the whole canvas that takes every press, so nothing below
//   is reached, and a "Card" with the promotion, a "Countdown" line (a rewarded ad's countdown,
//   or how to go on) and a "Close" button (AdNetwork::CloseFullScreen: before a rewarded ad's
//   countdown ends that is a skip).
// Every tick it reads AdNetwork::Live() and shows, moves or hides them; with no live network
// it shows nothing. Main thread only.
class HouseAdView : public engine::Behaviour {
public:
    // The strip's size in canvas units: a phone's width less two safe margins, at the
    // standard banner's proportions.
    static constexpr float kBannerWidth = 1000.0f;
    static constexpr float kBannerHeight = 160.0f;

    // What the rewarded card's countdown says: "Reward in N s" (whole seconds left, rounded up)
    // until the reward is earned, then "Reward earned". Empty for an interstitial.
    static std::string CountdownText(const FullScreenAdView& ad);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowBanner(const BannerAdView* banner);
    void ShowFullScreen(const FullScreenAdView* ad);

    engine::Ref<engine::SceneObject> banner_;
    engine::Ref<engine::LayoutRect> bannerRect_;
    engine::Ref<engine::Label> bannerText_;
    engine::Ref<engine::SceneObject> fullScreen_;
    engine::Ref<engine::Label> title_;
    engine::Ref<engine::Label> message_;
    engine::Ref<engine::Label> countdown_;
};

}  // namespace sdk
