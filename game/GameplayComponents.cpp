/*
 * Tells the component registry how to reach the game's own types by text name. Each description
 * ties a type name to a C++ type and chains its base, then, where the type exposes some, its
 * fields and methods, pairing a string key with a member pointer. RegisterGameplayComponents is
 * the way in: it hands one registry to local helpers, which fill it and keep no state of their
 * own. A member left out of these chains is not made known to the registry here.
 */
#include "game/GameplayComponents.h"

#include "engine/render/ColorField.h"
#include "game/Character.h"
#include "game/DrawLine2D.h"
#include "game/DrawTriger.h"
#include "game/GameControler.h"
#include "game/Stage.h"
#include "ui/CoinFly.h"
#include "ui/MessagePopup.h"

namespace inkguard {

namespace {

// Every tag a rule of the game compares with (contacts, the pen's stops), so that a template
// naming another one is caught when it loads rather than never matching.
void RegisterGameTags(engine::ComponentRegistry& registry) {
    // Contact rules compare these strings exactly, as Bomb does with "Player" and "Enemy", so
    // spelling and case must match. A rule that tests a new tag needs that tag added here as well.
    registry.RegisterTags({"Player", "Enemy", "Wall", "ObjectDraw", "ObjectTouchDie", "Bomb",
                           "Cannon", "Rock", "Rain", "Blood"});
}

// One chain lists scene references, round state, tuning values and then methods. Required() takes
// no name and applies to the Field just before it, which here marks listCharacters, FinishObject
// and GameplayObject. A line slipped in between a Field and its Required() would move the mark to
// the wrong field.
void DescribeGameControler(engine::ComponentRegistry& registry) {
    using G = GameControler;
    // The base named is Behaviour, which the controller reaches through Singleton<GameControler>.
    // The tuning fields belong to its other base, TuningValues, yet &G::m_Gravity and the rest can
    // name them, because a member pointer may be written through the derived class. A value added
    // to that struct needs its own line here.
    registry.Describe<G>("GameControler")
        .Base<engine::Behaviour>()
        .Field("listCharacters", &G::listCharacters)
        .Required()
        .Field("characterInChangeSkin", &G::characterInChangeSkin)
        .Field("FinishObject", &G::FinishObject)
        .Required()
        .Field("MainMenu", &G::MainMenu)
        .Field("IngameMenu", &G::IngameMenu)
        .Field("SelectLevelMenu", &G::SelectLevelMenu)
        .Field("MessagePopup", &G::MessagePopup)
        .Field("shopObject", &G::shopObject)
        .Field("shopUI", &G::shopUI)
        .Field("RateMePopup", &G::RateMePopup)
        .Field("coinFly", &G::coinFly)
        .Field("GameplayObject", &G::GameplayObject)
        .Required()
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

// The string keys repeat the member names, odd spellings included, but nothing ties the two
// together. Renaming m_TImeCheckWin breaks its member pointer at compile time, while the key stays
// as it was until someone edits it.
void DescribeRound(engine::ComponentRegistry& registry) {
    registry.Describe<Character>("Character")
        .Base<engine::Behaviour>()
        .Field("expTemp", &Character::expTemp)
        .Required()
        .Field("bloodTemp", &Character::bloodTemp)
        .Required()
        .Field("StandONObject", &Character::StandONObject)
        .Field("startStandONObjectMove", &Character::startStandONObjectMove)
        .Field("status", &Character::status)
        .Method("ChangeAnim", &Character::ChangeAnim)
        .Method("ChangeSkin", &Character::ChangeSkin)
        .Method("SetStatus", &Character::SetStatus);
    // The hero's parent and the hint are marked required. The particle system is not, and
    // Stage.cpp tests for it before each use. animFail has no key: Stage::Awake fills it from the
    // stage's own object.
    registry.Describe<Stage>("Stage")
        .Base<engine::Behaviour>()
        .Field("m_charactorParrent", &Stage::m_charactorParrent)
        .Required()
        .Field("m_TImeCheckWin", &Stage::m_TImeCheckWin)
        .Field("particleSystem", &Stage::particleSystem)
        .Field("hint", &Stage::hint)
        .Required()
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
    // Just the type and its base are described, so no field or method of it can be reached by name
    // through this entry.
    registry.Describe<DrawTriger>("DrawTriger").Base<engine::Behaviour>();
}

}  // namespace

// The helpers above are local to this source file, so this function is the way to reach them. A
// new game type needs a description in one of them, or a further call here.
void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    RegisterGameTags(registry);
    DescribeRound(registry);
    DescribeGameControler(registry);
}

}  // namespace inkguard
