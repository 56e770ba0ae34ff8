#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/resources/Traced.h"
#include "game/STATE.h"
#include "game/Singleton.h"

namespace inkguard {

class Character;
class CoinFly;
class MessagePopup;

// The physical tuning values, with their defaults: written on creation, changed only by the
// balance panel, read once by each part when it is created; never saved.
struct TuningValues {
    float m_Gravity = 3;
    float drawMass = 20;
    float drawSpeedUpMass = 1.5f;
    float MCMass = 20;
    float MCLinearDrap = 0.1f;
    float CarMass = 10;
    float CarLinearDrap = 0.1f;
    float CarVelocity = 5;
    float BomMass = 1;
    float BOMRotationDrap = 0.05f;
    float CanonMass = 50;
    float CanonRotationDrag = 1.5f;
    float SpeedShot = 0.05f;
    float HeliBulletMass = 15;
    float KillerMass = 15;
    float KillerLinearDrap = 0;
    float KillerVelocity = 5.5f;
    float MafiaMass = 20;
    float MafiaSpeed = 50;
    float RainMass = 6.5f;
    float SpikeMass = 20;
    float RockMass = 20;
    float WolfMass = 2;
    float WolfLinearDrap = 0.1f;
    float WolfVelocity = 5;
};

// The hub of the game scene: the round state, the level being played, the win flag, the
// interstitial pacing counter and the physical tuning values everything reads when created.
// It loads the current level's stage under the gameplay root, advances, restarts and ends
// rounds, and switches between the menus. Placed once in the game scene with its references.
class GameControler : public Singleton<GameControler>, public TuningValues {
public:
    // Scene references.
    // Protagonist templates; the profile's m_CharactorSelected picks the one every stage places.
    std::vector<engine::Ref<Character>> listCharacters;
    engine::Ref<engine::SceneObject> FinishObject;
    engine::Ref<engine::SceneObject> MainMenu;
    engine::Ref<engine::SceneObject> IngameMenu;
    engine::Ref<engine::SceneObject> SelectLevelMenu;
    engine::Ref<inkguard::MessagePopup> MessagePopup;
    engine::Ref<engine::SceneObject> shopObject;
    engine::Ref<engine::SceneObject> shopUI;
    engine::Ref<engine::SceneObject> RateMePopup;
    engine::Ref<inkguard::CoinFly> coinFly;
    engine::Ref<engine::SceneObject> GameplayObject;
    // The hero shown on the skin screen.
    engine::Ref<Character> characterInChangeSkin;

    // Round state.
    bool isWin = false;
    engine::Traced<STATE> m_state{"state", STATE::NONE};
    bool canDraw = false;
    bool isShowVideoAd = false;
    bool isShowHint = false;
    int maxLevel = 50;
    int currentLevel = 1;
    bool IngameMMShow = false;
    int CountShowAds = 0;

    // Advance to the next level (1 after the last), raise and save the furthest level, restart.
    void NextStage();
    // Reload the current level, through an interstitial when the pacing counter allows it.
    void Restart();
    // Replace the stage under the gameplay root with the current level's.
    void LoadStage();

    void changeState(STATE state) { m_state = state; }
    STATE GetState() const { return m_state; }
    void SetWin(bool win) { isWin = win; }
    bool GetWin() const { return isWin; }

    // The protagonist template the stages place; null (logged) when the list has none there.
    Character* GetCharactor();
    // Dresses the skin preview in the profile's selected hair and body.
    void ChangeSkin();

    void ShowIngameMM();
    void ShowMM();
    void ShowShop();
    void ShowGameplay();
    void ShowSelectLevel();
    void CreateCoinFly(int number);
    void CreateCoinFlyNotEnoughCoin(int number);
    void ShowMessagePopup(std::string title, std::string msg);

    // The resource path of a level's stage template: "Stages/Stage" + the level.
    static std::string StagePath(int level);

protected:
    void Awake() override;
    void Update() override;

private:
    void FitCameraToScreen();
};

}  // namespace inkguard
