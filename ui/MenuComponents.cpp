#include "ui/MenuComponents.h"

#include "ui/CoinFly.h"
#include "ui/MainMenuUI.h"
#include "ui/MessagePopup.h"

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
}

}  // namespace inkguard
