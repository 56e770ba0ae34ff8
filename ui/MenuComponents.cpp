#include "ui/MenuComponents.h"

#include "ui/CoinFly.h"
#include "ui/Group4Level.h"
#include "ui/LevelUI.h"
#include "ui/MainMenuUI.h"
#include "ui/MessagePopup.h"
#include "ui/SelectLevel.h"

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
    registry.Describe<LevelUI>("LevelUI")
        .Base<engine::Behaviour>()
        .Field("Btn_Status", &LevelUI::Btn_Status)
        .Field("m_levelText", &LevelUI::m_levelText)
        .Field("m_lock", &LevelUI::m_lock)
        .Field("m_level", &LevelUI::m_level)
        .Method("SetLevel", &LevelUI::SetLevel)
        .Method("Refresh", &LevelUI::Refresh)
        .Method("OnBtnClick", &LevelUI::OnBtnClick);
    registry.Describe<Group4Level>("Group4Level")
        .Base<engine::Behaviour>()
        .Field("m_levelUI_1", &Group4Level::m_levelUI_1)
        .Field("m_levelUI_2", &Group4Level::m_levelUI_2)
        .Field("m_levelUI_3", &Group4Level::m_levelUI_3)
        .Field("m_levelUI_4", &Group4Level::m_levelUI_4)
        .Method("SetupLevel", &Group4Level::SetupLevel)
        .Method("Refresh", &Group4Level::Refresh);
    registry.Describe<SelectLevel>("SelectLevel")
        .Base<engine::Behaviour>()
        .Field("m_scrollList", &SelectLevel::m_scrollList);
}

}  // namespace inkguard
