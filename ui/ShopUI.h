#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Label.h"

namespace inkguard {

// The shop's coin display and its offer of 10 coins for watching a rewarded video.
class ShopUI : public engine::Behaviour {
public:
    engine::Ref<engine::Label> m_CoinText;

    // No click sound: the video itself answers the press.
    void WatchAdsToGetCoin();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowCoins();
};

}  // namespace inkguard
