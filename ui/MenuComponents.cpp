#include "ui/MenuComponents.h"

#include "ui/CoinFly.h"
#include "ui/ImageFade.h"
#include "ui/IngameMenuUI.h"
#include "ui/LerpFromOffset.h"
#include "ui/MainMenuUI.h"
#include "ui/MessagePopup.h"
#include "ui/RateMe.h"
#include "ui/Result.h"
#include "ui/RewardedAdsButton.h"
#include "ui/SafeScreen.h"
#include "ui/SettingUI.h"

namespace inkguard {

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
    registry.Describe<CoinFly>("CoinFly")
        .Base<engine::Behaviour>()
        .Field("coinTemp", &CoinFly::coinTemp)
        .Field("targetMove", &CoinFly::targetMove)
        .Field("textCoin", &CoinFly::textCoin)
        .Field("timeCoinFly", &CoinFly::timeCoinFly)
        .Method("CreateCoinFly", &CoinFly::CreateCoinFly)
        .Method("CreateCoinFlyNotEnoughCoin", &CoinFly::CreateCoinFlyNotEnoughCoin)
        .Method("PlaySoundCollect", &CoinFly::PlaySoundCollect);
    registry.Describe<MainMenuUI>("MainMenuUI")
        .Base<engine::Behaviour>()
        .Field("m_stateText", &MainMenuUI::m_stateText)
        .Field("m_coin", &MainMenuUI::m_coin)
        .Field("m_Setting", &MainMenuUI::m_Setting)
        .Method("OnSettingButtonClick", &MainMenuUI::OnSettingButtonClick);
    registry.Describe<MessagePopup>("MessagePopup")
        .Base<engine::Behaviour>()
        .Field("m_TitleText", &MessagePopup::m_TitleText)
        .Field("m_MessageText", &MessagePopup::m_MessageText)
        .Method("OnExitPopupClick", &MessagePopup::OnExitPopupClick);
    registry.Describe<IngameMenuUI>("IngameMenuUI")
        .Base<engine::Behaviour>()
        .Field("m_coinText", &IngameMenuUI::m_coinText)
        .Field("popupNotEnoughCoin", &IngameMenuUI::popupNotEnoughCoin)
        .Method("SkipLevelClick", &IngameMenuUI::SkipLevelClick)
        .Method("CoinAdsClick", &IngameMenuUI::CoinAdsClick);
    registry.Describe<Result>("Result")
        .Base<engine::Behaviour>()
        .Field("coinText", &Result::coinText)
        .Field("adsGroup", &Result::adsGroup)
        .Field("noAdsGroup", &Result::noAdsGroup)
        .Field("noThanksBtn", &Result::noThanksBtn)
        .Method("NextButtonClick", &Result::NextButtonClick);
    registry.Describe<RewardedAdsButton>("RewardedAdsButton")
        .Base<engine::Behaviour>()
        .Field("myButton", &RewardedAdsButton::myButton)
        .Field("myPlacementId", &RewardedAdsButton::myPlacementId)
        .Method("ShowRewardedVideo", &RewardedAdsButton::ShowRewardedVideo);
    registry.Describe<SettingUI>("SettingUI")
        .Base<engine::Behaviour>()
        .Field("m_SoundBtn", &SettingUI::m_SoundBtn)
        .Field("m_SFXBtn", &SettingUI::m_SFXBtn)
        .Field("m_HapticBtn", &SettingUI::m_HapticBtn)
        .Field("m_OnImage", &SettingUI::m_OnImage)
        .Field("m_OffImage", &SettingUI::m_OffImage)
        .Method("OnSoundButtonCLick", &SettingUI::OnSoundButtonCLick)
        .Method("OnSFXButtonClick", &SettingUI::OnSFXButtonClick)
        .Method("OnHapticButtonClick", &SettingUI::OnHapticButtonClick)
        .Method("OnExitPopupClick", &SettingUI::OnExitPopupClick);
    registry.Describe<RateMe>("RateMe")
        .Base<engine::Behaviour>()
        .Method("RateBtnClick", &RateMe::RateBtnClick)
        .Method("ClosePopup", &RateMe::ClosePopup);
    registry.Describe<ImageFade>("ImageFade")
        .Base<engine::Behaviour>()
        .Field("m_timeToFade", &ImageFade::m_timeToFade)
        .Field("m_delayTimeToStart", &ImageFade::m_delayTimeToStart)
        .Field("m_isFadingIn", &ImageFade::m_isFadingIn)
        .Field("m_doesHaveChildText", &ImageFade::m_doesHaveChildText);
    registry.Describe<LerpFromOffset>("LerpFromOffset")
        .Base<engine::Behaviour>()
        .Field("m_effect", &LerpFromOffset::m_effect)
        .Field("m_offsetDirection", &LerpFromOffset::m_offsetDirection)
        .Field("m_offsetDistance", &LerpFromOffset::m_offsetDistance)
        .Field("m_timeToReachPosition", &LerpFromOffset::m_timeToReachPosition)
        .Field("m_delayStart", &LerpFromOffset::m_delayStart);
    registry.Describe<SafeScreen>("SafeScreen").Base<engine::Behaviour>();
}

}  // namespace inkguard
