/*
 * Copies the profile's coin balance to the label on start, on enable and on every update, so a
 * balance change needs no notification; the video's coins are requested from inside the reward
 * callback.
 */
#include "ui/ShopUI.h"

#include "framework/ads/GameAds.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {
constexpr int kCoinsForVideo = 10;
}  // namespace

void ShopUI::Start() {
    ShowCoins();
}

void ShopUI::OnEnable() {
    ShowCoins();
}

void ShopUI::Update() {
    ShowCoins();
}

void ShopUI::ShowCoins() {
    if (m_CoinText) {
        m_CoinText->text = std::to_string(VesperSave::Instance().m_coin);
    }
}

void ShopUI::WatchAdsToGetCoin() {
    GameAds::ShowReward(
        [] { GameControler::Instance().CreateCoinFlyNotEnoughCoin(kCoinsForVideo); }, "ShopUI",
        "coin");
}

}  // namespace inkguard
