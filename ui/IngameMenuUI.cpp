#include "ui/IngameMenuUI.h"

#include "audio/SoundManager.h"
#include "framework/ads/GameAds.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {
constexpr int kCoinsForAnAd = 10;
}  // namespace

void IngameMenuUI::Update() {
    if (m_coinText) {
        m_coinText->text = std::to_string(VesperSave::Instance().m_coin);
    }
}

void IngameMenuUI::SkipLevelClick() {
    // The reward belongs to the game, not to this menu: it is paid even if the menu has been
    // hidden while the video played.
    GameAds::ShowReward(
        [] {
            GameControler& game = GameControler::Instance();
            game.isShowVideoAd = false;
            game.NextStage();
        },
        "IngameMenuUI", "skiplevel");
}

void IngameMenuUI::CoinAdsClick() {
    SoundManager::Instance().PlaySFX("common_button");
    engine::Ref<engine::SceneObject> popup = popupNotEnoughCoin;
    GameAds::ShowReward(
        [popup] {
            if (popup) {
                popup->SetActive(false);
            }
            GameControler::Instance().CreateCoinFlyNotEnoughCoin(kCoinsForAnAd);
        },
        "IngameMenuUI", "coin");
}

}  // namespace inkguard
