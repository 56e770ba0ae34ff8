#include "game/GameComponents.h"

#include "audio/SoundManager.h"
#include "engine/app/EngineComponents.h"
#include "engine/render/ColorField.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Character.h"
#include "game/DrawLine2D.h"
#include "game/DrawTriger.h"
#include "game/GameControler.h"
#include "game/Stage.h"
#include "game/hazards/ChaserComponents.h"
#include "game/hazards/CheckCollition.h"
#include "game/hazards/FallingComponents.h"
#include "game/hazards/ShooterComponents.h"
#include "game/hazards/SpikeBall.h"
#include "profile/VesperSave.h"
#include "ui/CoinFly.h"
#include "ui/MainMenuUI.h"
#include "ui/MessagePopup.h"

namespace inkguard {

namespace {

void DescribeGameControler(engine::ComponentRegistry& registry) {
    using G = GameControler;
    registry.Describe<G>("GameControler")
        .Base<engine::Behaviour>()
        .Field("listCharacters", &G::listCharacters)
        .Field("characterInChangeSkin", &G::characterInChangeSkin)
        .Field("FinishObject", &G::FinishObject)
        .Field("MainMenu", &G::MainMenu)
        .Field("IngameMenu", &G::IngameMenu)
        .Field("SelectLevelMenu", &G::SelectLevelMenu)
        .Field("MessagePopup", &G::MessagePopup)
        .Field("shopObject", &G::shopObject)
        .Field("shopUI", &G::shopUI)
        .Field("RateMePopup", &G::RateMePopup)
        .Field("coinFly", &G::coinFly)
        .Field("GameplayObject", &G::GameplayObject)
        .Field("isWin", &G::isWin)
        .Field("m_state", &G::m_state)
        .Field("canDraw", &G::canDraw)
        .Field("isShowVideoAd", &G::isShowVideoAd)
        .Field("isShowHint", &G::isShowHint)
        .Field("maxLevel", &G::maxLevel)
        .Field("currentLevel", &G::currentLevel)
        .Field("IngameMMShow", &G::IngameMMShow)
        .Field("CountShowAds", &G::CountShowAds)
        .Field("m_Gravity", &G::m_Gravity)
        .Field("drawMass", &G::drawMass)
        .Field("drawSpeedUpMass", &G::drawSpeedUpMass)
        .Field("MCMass", &G::MCMass)
        .Field("MCLinearDrap", &G::MCLinearDrap)
        .Field("CarMass", &G::CarMass)
        .Field("CarLinearDrap", &G::CarLinearDrap)
        .Field("CarVelocity", &G::CarVelocity)
        .Field("BomMass", &G::BomMass)
        .Field("BOMRotationDrap", &G::BOMRotationDrap)
        .Field("CanonMass", &G::CanonMass)
        .Field("CanonRotationDrag", &G::CanonRotationDrag)
        .Field("SpeedShot", &G::SpeedShot)
        .Field("HeliBulletMass", &G::HeliBulletMass)
        .Field("KillerMass", &G::KillerMass)
        .Field("KillerLinearDrap", &G::KillerLinearDrap)
        .Field("KillerVelocity", &G::KillerVelocity)
        .Field("MafiaMass", &G::MafiaMass)
        .Field("MafiaSpeed", &G::MafiaSpeed)
        .Field("RainMass", &G::RainMass)
        .Field("SpikeMass", &G::SpikeMass)
        .Field("RockMass", &G::RockMass)
        .Field("WolfMass", &G::WolfMass)
        .Field("WolfLinearDrap", &G::WolfLinearDrap)
        .Field("WolfVelocity", &G::WolfVelocity)
        .Method("NextStage", &G::NextStage)
        .Method("Restart", &G::Restart)
        .Method("LoadStage", &G::LoadStage)
        .Method("changeState", &G::changeState)
        .Method("SetWin", &G::SetWin)
        .Method("ChangeSkin", &G::ChangeSkin)
        .Method("ShowIngameMM", &G::ShowIngameMM)
        .Method("ShowMM", &G::ShowMM)
        .Method("ShowShop", &G::ShowShop)
        .Method("ShowGameplay", &G::ShowGameplay)
        .Method("ShowSelectLevel", &G::ShowSelectLevel)
        .Method("CreateCoinFly", &G::CreateCoinFly)
        .Method("CreateCoinFlyNotEnoughCoin", &G::CreateCoinFlyNotEnoughCoin)
        .Method("ShowMessagePopup", &G::ShowMessagePopup);
}

void DescribeRound(engine::ComponentRegistry& registry) {
    registry.Describe<Character>("Character")
        .Base<engine::Behaviour>()
        .Field("expTemp", &Character::expTemp)
        .Field("bloodTemp", &Character::bloodTemp)
        .Field("StandONObject", &Character::StandONObject)
        .Field("startStandONObjectMove", &Character::startStandONObjectMove)
        .Field("status", &Character::status)
        .Method("ChangeAnim", &Character::ChangeAnim)
        .Method("ChangeSkin", &Character::ChangeSkin)
        .Method("SetStatus", &Character::SetStatus);
    registry.Describe<Stage>("Stage")
        .Base<engine::Behaviour>()
        .Field("m_charactorParrent", &Stage::m_charactorParrent)
        .Field("m_TImeCheckWin", &Stage::m_TImeCheckWin)
        .Field("particleSystem", &Stage::particleSystem)
        .Field("hint", &Stage::hint)
        .Field("CharStatus", &Stage::CharStatus)
        .Field("ObjectStandOn", &Stage::ObjectStandOn)
        .Field("m_time", &Stage::m_time)
        .Field("m_cha", &Stage::m_cha)
        .Field("stopUpdate", &Stage::stopUpdate);
    registry.Describe<DrawLine2D>("DrawLine2D")
        .Base<engine::Behaviour>()
        .Field("m_AddCollider", &DrawLine2D::m_AddCollider)
        .Field("m_EdgeCollider2D", &DrawLine2D::m_EdgeCollider2D)
        .Field("m_Points", &DrawLine2D::m_Points)
        .Field("m_material", &DrawLine2D::m_material)
        .Field("objectTempt", &DrawLine2D::objectTempt)
        .Field("m_lastPoint", &DrawLine2D::m_lastPoint)
        .Field("m_stopDraw", &DrawLine2D::m_stopDraw)
        .Field("m_isStartDraw", &DrawLine2D::m_isStartDraw);
    registry.Describe<DrawTriger>("DrawTriger").Base<engine::Behaviour>();
    registry.Describe<SpikeBall>("SpikeBall").Base<engine::Behaviour>();
    registry.Describe<CheckCollition>("CheckCollition")
        .Base<engine::Behaviour>()
        .Field("soundPlaying", &CheckCollition::soundPlaying);
}

void DescribeProfile(engine::ComponentRegistry& registry) {
    using V = VesperSave;
    registry.Describe<V>("VesperSave")
        .Base<engine::Behaviour>()
        .Field("m_SoundEnable", &V::m_SoundEnable)
        .Field("m_SFXEnable", &V::m_SFXEnable)
        .Field("m_HapticEnable", &V::m_HapticEnable)
        .Field("m_Stage", &V::m_Stage)
        .Field("m_CharactorSelected", &V::m_CharactorSelected)
        .Field("m_coin", &V::m_coin)
        .Field("m_SkinHairSelected", &V::m_SkinHairSelected)
        .Field("m_SkinBodySelected", &V::m_SkinBodySelected)
        .Field("m_SkinHairUnlocked", &V::m_SkinHairUnlocked)
        .Field("m_SkinBodyUnlocked", &V::m_SkinBodyUnlocked)
        .Field("m_LevelShowRate", &V::m_LevelShowRate)
        .Method("UpdateAll", &V::UpdateAll)
        .Method("SaveAll", &V::SaveAll);
}

void DescribeMenus(engine::ComponentRegistry& registry) {
    registry.Describe<SoundManager>("SoundManager")
        .Base<engine::Behaviour>()
        .Field("m_musicArray", &SoundManager::m_musicArray)
        .Field("m_SFXArray", &SoundManager::m_SFXArray)
        .Field("m_musicSource", &SoundManager::m_musicSource)
        .Field("m_SFXSourcePen", &SoundManager::m_SFXSourcePen)
        .Field("m_SFXSourceHeli", &SoundManager::m_SFXSourceHeli)
        .Method("PlayMusic", &SoundManager::PlayMusic)
        .Method("StopMusic", &SoundManager::StopMusic)
        .Method("PlaySFX", &SoundManager::PlaySFX)
        .Method("PlaySFXPen", &SoundManager::PlaySFXPen)
        .Method("StopSFXPen", &SoundManager::StopSFXPen)
        .Method("PlaySFXHeli", &SoundManager::PlaySFXHeli)
        .Method("StopSFXHeli", &SoundManager::StopSFXHeli);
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

}  // namespace

const std::vector<std::string>& GameScenes() {
    static const std::vector<std::string> scenes = {"Scenes/Start", "Scenes/Game"};
    return scenes;
}

void RegisterGameComponents() {
    engine::RegisterEngineComponents();
    auto& registry = engine::ComponentRegistry::Get();
    DescribeRound(registry);
    DescribeChaserHazards(registry);
    DescribeGameControler(registry);
    DescribeProfile(registry);
    DescribeMenus(registry);
    DescribeFallingHazards(registry);
    DescribeShooterHazards(registry);
}

}  // namespace inkguard
