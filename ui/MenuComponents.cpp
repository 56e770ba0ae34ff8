/*
 * Registers the menu behaviours with the component registry under string names.
 * RegisterMenuComponents goes through the classes one after another, and each entry ties a class
 * to its name, its base and a chosen set of members. The two skin buttons share a template because
 * they expose the same members. The strings are separate from the C++ names, so renaming a member
 * leaves its string as it was.
 */
#include "ui/MenuComponents.h"

#include "ui/CoinFly.h"
#include "ui/DailyBonus.h"
#include "ui/Group4Level.h"
#include "ui/ImageFade.h"
#include "ui/IngameMenuUI.h"
#include "ui/LerpFromOffset.h"
#include "ui/LevelUI.h"
#include "ui/MainMenuUI.h"
#include "ui/MessagePopup.h"
#include "ui/RateMe.h"
#include "ui/Result.h"
#include "ui/RewardedAdsButton.h"
#include "ui/SafeScreen.h"
#include "ui/SelectLevel.h"
#include "ui/SettingUI.h"
#include "ui/ShopUI.h"
#include "ui/SkinButton.h"
#include "ui/SkinUI.h"

namespace inkguard {

namespace {

// T needs accessible members with all eight names below; otherwise the instantiation for it does
// not compile.
template <class T>
void DescribeSkinButton(engine::ComponentRegistry& registry, const char* name) {
    // The type that Describe returns here depends on T, so Base needs the template keyword before
    // it; without it the compiler would read the angle bracket as less-than. The entries further
    // down name a concrete class and do without the keyword.
    registry.Describe<T>(name)
        .template Base<engine::Behaviour>()
        .Field("indexSkin", &T::indexSkin)
        .Field("coinObject", &T::coinObject)
        .Field("popupNotEnoughCoin", &T::popupNotEnoughCoin)
        .Field("spriteSelected", &T::spriteSelected)
        .Field("spriteNormal", &T::spriteNormal)
        .Field("ImageSelected", &T::ImageSelected)
        .Method("OnBtnClick", &T::OnBtnClick)
        .Method("UpdateSelected", &T::UpdateSelected);
}

}  // namespace

// This is a free function, so it can take the address of public members only. Protected overrides
// such as LevelUI's Awake cannot be listed here.
void RegisterMenuComponents(engine::ComponentRegistry& registry) {
    // A method is named without its signature, so adding an overload of a listed method would make
    // its address ambiguous here.
    registry.Describe<CoinFly>("CoinFly")
        .Base<engine::Behaviour>()
        .Field("coinTemp", &CoinFly::coinTemp)
        .Field("targetMove", &CoinFly::targetMove)
        .Field("textCoin", &CoinFly::textCoin)
        .Field("timeCoinFly", &CoinFly::timeCoinFly)
        .Method("CreateCoinFly", &CoinFly::CreateCoinFly)
        .Method("CreateCoinFlyNotEnoughCoin", &CoinFly::CreateCoinFlyNotEnoughCoin)
        .Method("PlaySoundCollect", &CoinFly::PlaySoundCollect);
    registry.Describe<DailyBonus>("DailyBonus")
        .Base<engine::Behaviour>()
        .Method("OnExitPopupClick", &DailyBonus::OnExitPopupClick);
    // The three references are optional: MainMenuUI tests each one before using it.
    registry.Describe<MainMenuUI>("MainMenuUI")
        .Base<engine::Behaviour>()
        .Field("m_stateText", &MainMenuUI::m_stateText)
        .Field("m_coin", &MainMenuUI::m_coin)
        .Field("m_Setting", &MainMenuUI::m_Setting)
        .Method("OnSettingButtonClick", &MainMenuUI::OnSettingButtonClick);
    // The popup's own code does not touch the two labels; they are listed so that they can be
    // assigned, and other code writes their text.
    registry.Describe<MessagePopup>("MessagePopup")
        .Base<engine::Behaviour>()
        .Field("m_TitleText", &MessagePopup::m_TitleText)
        .Field("m_MessageText", &MessagePopup::m_MessageText)
        .Method("OnExitPopupClick", &MessagePopup::OnExitPopupClick);
    // popupNotEnoughCoin and ClosePopupNotEnoughCoin are listed for SkinUI as well. Each entry
    // points at its own class's members, so a change to one does not carry over to the other.
    registry.Describe<IngameMenuUI>("IngameMenuUI")
        .Base<engine::Behaviour>()
        .Field("m_stageText", &IngameMenuUI::m_stageText)
        .Field("m_coinText", &IngameMenuUI::m_coinText)
        .Field("m_timeText", &IngameMenuUI::m_timeText)
        .Field("m_BtnHint", &IngameMenuUI::m_BtnHint)
        .Field("popupNotEnoughCoin", &IngameMenuUI::popupNotEnoughCoin)
        .Field("timeCount", &IngameMenuUI::timeCount)
        .Method("MainMenuButtonClick", &IngameMenuUI::MainMenuButtonClick)
        .Method("ReplayStage", &IngameMenuUI::ReplayStage)
        .Method("SkipLevelClick", &IngameMenuUI::SkipLevelClick)
        .Method("OnHintBtnClick", &IngameMenuUI::OnHintBtnClick)
        .Method("CoinAdsClick", &IngameMenuUI::CoinAdsClick)
        .Method("ClosePopupNotEnoughCoin", &IngameMenuUI::ClosePopupNotEnoughCoin)
        .Method("UpdateHintBtn", &IngameMenuUI::UpdateHintBtn);
    // An empty reference is allowed for each of the four fields, as Result tests them before use.
    // ClaimPayout and PayoutTaken are public but not listed; RewardedAdsButton calls them directly
    // in C++.
    registry.Describe<Result>("Result")
        .Base<engine::Behaviour>()
        .Field("coinText", &Result::coinText)
        .Field("adsGroup", &Result::adsGroup)
        .Field("noAdsGroup", &Result::noAdsGroup)
        .Field("noThanksBtn", &Result::noThanksBtn)
        .Method("NextButtonClick", &Result::NextButtonClick);
    // A value given to myButton before Awake does not last: Awake replaces it with the Button on
    // the same object. myPlacementId is kept, and it decides whether the video pays.
    registry.Describe<RewardedAdsButton>("RewardedAdsButton")
        .Base<engine::Behaviour>()
        .Field("myButton", &RewardedAdsButton::myButton)
        .Field("myPlacementId", &RewardedAdsButton::myPlacementId)
        .Method("ShowRewardedVideo", &RewardedAdsButton::ShowRewardedVideo);
    // The template cannot work out a name from T, so each call passes its own string.
    DescribeSkinButton<HairSkin>(registry, "HairSkin");
    DescribeSkinButton<BodySkin>(registry, "BodySkin");
    registry.Describe<SkinUI>("SkinUI")
        .Base<engine::Behaviour>()
        .Field("coinText", &SkinUI::coinText)
        .Field("ViewNormal", &SkinUI::ViewNormal)
        .Field("ViewSpecial", &SkinUI::ViewSpecial)
        .Field("listHairSkin", &SkinUI::listHairSkin)
        .Field("listBodySkin", &SkinUI::listBodySkin)
        .Field("popupNotEnoughCoin", &SkinUI::popupNotEnoughCoin)
        .Method("RefreshHair", &SkinUI::RefreshHair)
        .Method("RefresBody", &SkinUI::RefresBody)
        .Method("NormalBtnClick", &SkinUI::NormalBtnClick)
        .Method("SpecialBtnClick", &SkinUI::SpecialBtnClick)
        .Method("CoinAdsClick", &SkinUI::CoinAdsClick)
        .Method("ClosePopupNotEnoughCoin", &SkinUI::ClosePopupNotEnoughCoin);
    registry.Describe<ShopUI>("ShopUI")
        .Base<engine::Behaviour>()
        .Field("m_CoinText", &ShopUI::m_CoinText)
        .Method("WatchAdsToGetCoin", &ShopUI::WatchAdsToGetCoin);
    // Btn_Status is indexed by LevelUI::Look, so its entries must be in the order passed, current,
    // locked. m_level should be in place before Awake, whose Refresh already compares it with the
    // profile.
    registry.Describe<LevelUI>("LevelUI")
        .Base<engine::Behaviour>()
        .Field("Btn_Status", &LevelUI::Btn_Status)
        .Field("m_levelText", &LevelUI::m_levelText)
        .Field("m_lock", &LevelUI::m_lock)
        .Field("m_level", &LevelUI::m_level)
        .Method("SetLevel", &LevelUI::SetLevel)
        .Method("Refresh", &LevelUI::Refresh)
        .Method("OnBtnClick", &LevelUI::OnBtnClick);
    // The four references match the four levels to a row that SelectLevel counts with; a different
    // row size would need changes in both places. SelectLevel's row binder calls SetupLevel
    // directly with the row index.
    registry.Describe<Group4Level>("Group4Level")
        .Base<engine::Behaviour>()
        .Field("m_levelUI_1", &Group4Level::m_levelUI_1)
        .Field("m_levelUI_2", &Group4Level::m_levelUI_2)
        .Field("m_levelUI_3", &Group4Level::m_levelUI_3)
        .Field("m_levelUI_4", &Group4Level::m_levelUI_4)
        .Method("SetupLevel", &Group4Level::SetupLevel)
        .Method("Refresh", &Group4Level::Refresh);
    // This one is required: without m_scrollList, SelectLevel logs an error and sets up nothing.
    registry.Describe<SelectLevel>("SelectLevel")
        .Base<engine::Behaviour>()
        .Field("m_scrollList", &SelectLevel::m_scrollList);
    // m_OnImage and m_OffImage are shared by the three switches, so one pair of looks serves them
    // all. If either has an empty name, SettingUI warns on Awake.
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
    // No fields: what RateMe changes is kept in the saved profile, not in the component.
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
    // Only the settings are listed. m_offset, m_desiredPos and m_currentTime are public too, but
    // OnEnable overwrites them at each activation, so a value set beforehand would be lost.
    // m_effect is an enum whose value names come from the EnumNames specialisation in
    // LerpFromOffset.h.
    registry.Describe<LerpFromOffset>("LerpFromOffset")
        .Base<engine::Behaviour>()
        .Field("m_effect", &LerpFromOffset::m_effect)
        .Field("m_offsetDirection", &LerpFromOffset::m_offsetDirection)
        .Field("m_offsetDistance", &LerpFromOffset::m_offsetDistance)
        .Field("m_timeToReachPosition", &LerpFromOffset::m_timeToReachPosition)
        .Field("m_delayStart", &LerpFromOffset::m_delayStart);
    // Nothing to set here: SafeScreen takes its input from the LayoutRect on its object and from
    // the screen.
    registry.Describe<SafeScreen>("SafeScreen").Base<engine::Behaviour>();
}

}  // namespace inkguard
