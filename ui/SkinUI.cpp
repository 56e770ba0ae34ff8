/*
 * Drives the skin screen by copying the coin balance to its label on every update and by switching
 * scene objects on and off. The pages are a pair: each tab click shows one and hides the other.
 * Scene references that are not set are skipped throughout.
 */
#include "ui/SkinUI.h"

#include "audio/SoundManager.h"
#include "framework/ads/GameAds.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {

constexpr int kCoinsForVideo = 10;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// A template because the hair and body lists are vectors of different types, though both end in
// the same SkinButton method.
template <class Button>
void RefreshAll(const std::vector<engine::Ref<Button>>& buttons) {
    for (const auto& button : buttons) {
        if (button) {
            button->UpdateSelected();
        }
    }
}

}  // namespace

void SkinUI::Update() {
    if (coinText) {
        coinText->text = std::to_string(VesperSave::Instance().m_coin);
    }
}

void SkinUI::RefreshHair() {
    RefreshAll(listHairSkin);
}

void SkinUI::RefresBody() {
    RefreshAll(listBodySkin);
}

void SkinUI::NormalBtnClick() {
    SoundManager::Instance().PlaySFX("common_button");
    SetActive(ViewNormal, true);
    SetActive(ViewSpecial, false);
}

void SkinUI::SpecialBtnClick() {
    SoundManager::Instance().PlaySFX("common_button");
    SetActive(ViewNormal, false);
    SetActive(ViewSpecial, true);
}

void SkinUI::CoinAdsClick() {
    // The reward callback runs later, so it holds a Ref instead of a bare this and can test that
    // the screen still exists before reading its popup.
    const engine::Ref<SkinUI> self(this);
    GameAds::ShowReward(
        [self] {
            if (!self) {
                return;
            }
            SetActive(self->popupNotEnoughCoin, false);
            GameControler::Instance().CreateCoinFlyNotEnoughCoin(kCoinsForVideo);
        },
        "SkinUI", "coin");
}

void SkinUI::ClosePopupNotEnoughCoin() {
    SoundManager::Instance().PlaySFX("common_button");
    SetActive(popupNotEnoughCoin, false);
}

}  // namespace inkguard
