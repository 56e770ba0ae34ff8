#pragma once

#include <nlohmann/json.hpp>

namespace inkguard {

// The ads as the game and the ad network see them:
// {"manager": whether the scene has an ads manager, "inited": its Init has run,
//  "adapter": null without one, else {"inited", "loadState": {AdsType name: AdsLoadState name}},
//  "banner": {"wanted": the adapter keeps the banner on screen, "shown": one is visible},
//  "fullScreen": {"showing": the adapter counts a full-screen ad as showing or about to,
//                 "current": null or {"type": AdsType name, "unit"}},
//  "onScreen": null or the network's full-screen ad {"format": "Interstitial" | "Rewarded",
//              "unit", "shownTicks", "watchTicks", "watched"}}.
// Unit ids of a real deployment (any not beginning "house-") are reported as "deployment".
nlohmann::json AdsReport();

}  // namespace inkguard
