/*
 * Runs the round and switches the menus. LoadStage puts a stage under GameplayObject and sets
 * READY, Update turns that into WAITINGDRAW, and at END it records the result: a win stops at
 * NONE, a loss goes straight into Restart. Restart reaches LoadStage at once or from the callback
 * of an interstitial, as CountShowAds and currentLevel decide. The Show methods switch the menu
 * roots, and IngameMMShow tells the drawing code whether the in-game menu is up.
 */
#include "game/GameControler.h"

#include "audio/SoundManager.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingMath.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Label.h"
#include "framework/ads/GameAds.h"
#include "game/Character.h"
#include "game/LevelTracking.h"
#include "profile/VesperSave.h"
#include "ui/CoinFly.h"
#include "ui/MessagePopup.h"

namespace inkguard {

namespace {

// Narrower than this (width / height) and the camera widens to keep a 9:16 layout's sides.
constexpr float kReferenceAspect = 0.5625f;
// A restart shows an interstitial from this counter value and this level on.
constexpr int kAdsCounterThreshold = 2;
constexpr int kFirstLevelWithAds = 4;
constexpr int kRatePromptInterval = 5;

// An unset reference is skipped, so a scene may leave out some of the menus.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

std::string GameControler::StagePath(int level) {
    return "Stages/Stage" + std::to_string(level);
}

void GameControler::Awake() {
    Singleton::Awake();
    // A second controller must stop here: going on would load another stage and reset menus that
    // the first one already runs.
    if (IsDuplicate()) {
        return;
    }
    static_cast<TuningValues&>(*this) = TuningValues{};
    CountShowAds = 0;
    engine::Application::SetTargetFrameRate(60);
    IngameMMShow = false;
    m_state = STATE::NONE;
    canDraw = false;
    isShowVideoAd = false;
    isShowHint = false;
    SetActive(FinishObject, false);
    if (MessagePopup) {
        MessagePopup->sceneObject().SetActive(false);
    }
    VesperSave::Instance().UpdateAll();
    LoadStage();
    FitCameraToScreen();
}

// Scales the current size in place, so a second call on the same camera would widen it again. At
// 1080 x 2400 the aspect is 0.45 and the factor 0.5625 / 0.45 = 1.25: a size of 5 becomes 6.25.
// Wider screens keep their size.
void GameControler::FitCameraToScreen() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || engine::Screen::height() <= 0) {
        return;
    }
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    if (aspect < kReferenceAspect) {
        camera->orthographicSize *= kReferenceAspect / aspect;
    }
}

void GameControler::LoadStage() {
    if (!GameplayObject) {
        engine::Log::Error("GameControler has no gameplay root; no stage is loaded");
        return;
    }
    // The previous stage goes at the end of the tick; skip one already on its way out, so two
    // loads within one tick never leave two stages behind.
    for (const auto& child : GameplayObject->children()) {
        if (!child->IsDestroying()) {
            engine::Destroy(*child);
            break;
        }
    }
    isShowHint = currentLevel == 1 || currentLevel == 2;
    VesperSave& profile = VesperSave::Instance();
    // The next prompt is set before the popup shows, so reloading this level does not ask again: a
    // prompt at level 5 moves on to 10. The saturating sum stops at the integer limit instead of
    // overflowing.
    if (currentLevel == profile.m_LevelShowRate) {
        profile.m_LevelShowRate =
            engine::SaturatingAdd(profile.m_LevelShowRate, kRatePromptInterval);
        SetActive(RateMePopup, true);
    }
    isWin = false;
    const std::string path = StagePath(currentLevel);
    engine::SceneObject* stage = engine::Resources::Load(path);
    // The previous stage is already marked for destruction by now, so the field stays empty; NONE
    // keeps Update and the drawing code idle.
    if (!stage) {
        engine::Log::Error("Stage template \"{}\" is missing; level {} cannot be played", path,
                           currentLevel);
        m_state = STATE::NONE;
        return;
    }
    engine::Instantiate(*stage, GameplayObject.Get());
    m_state = STATE::READY;
}

void GameControler::Update() {
    switch (m_state) {
        case STATE::READY:
            m_state = STATE::WAITINGDRAW;
            break;
        // Both branches leave END, so one result is recorded and sounded once, not on every tick.
        case STATE::END:
            SetActive(FinishObject, true);
            if (isWin) {
                LevelTracking::Won(currentLevel);
                SoundManager::Instance().PlaySFX("dialog_win_1");
                VesperSave::Instance().SaveAll();
                // Puts the counter at the threshold, so the next Restart shows an interstitial if
                // the level is high enough: after a win on level 3, NextStage moves to 4 and
                // qualifies. On lower levels the counter stays up until an interstitial resets it.
                CountShowAds = kAdsCounterThreshold;
                m_state = STATE::NONE;
            } else {
                LevelTracking::Lost(currentLevel);
                // Must come before Restart, whose LoadStage sets READY; set afterwards, NONE would
                // overwrite that and the new stage would never accept a line.
                m_state = STATE::NONE;
                CountShowAds += 1;
                Restart();
            }
            break;
        default:
            break;
    }
}

void GameControler::Restart() {
    SoundManager::Instance().PlaySFX("common_button");
    SetActive(FinishObject, false);
    if (CountShowAds < kAdsCounterThreshold || currentLevel < kFirstLevelWithAds) {
        LoadStage();
        return;
    }
    // The callback may run after this controller is gone, for example when the scene changes; the
    // reference is then empty and nothing is loaded.
    engine::Ref<GameControler> self(this);
    GameAds::ShowInterstitial(
        [self] {
            if (self) {
                self->LoadStage();
                self->CountShowAds = 0;
            }
        },
        "restart");
}

// After maxLevel play wraps to level 1, while m_Stage only ever rises here, so starting over does
// not lock levels already reached. The profile is saved before Restart, ahead of a possible
// interstitial.
void GameControler::NextStage() {
    currentLevel = currentLevel < maxLevel ? currentLevel + 1 : 1;
    VesperSave& profile = VesperSave::Instance();
    if (profile.m_Stage < currentLevel) {
        profile.m_Stage = currentLevel;
    }
    profile.SaveAll();
    SoundManager::Instance().PlaySFX("new_level");
    Restart();
}

// Returns null when the saved index is out of range or its slot is empty, so callers must check.
// The test for a negative index comes first, because the cast to size_t would turn it into a huge
// number.
Character* GameControler::GetCharactor() {
    const int selected = VesperSave::Instance().m_CharactorSelected;
    if (selected < 0 || static_cast<std::size_t>(selected) >= listCharacters.size() ||
        !listCharacters[static_cast<std::size_t>(selected)]) {
        engine::Log::Error("No protagonist template at index {} of listCharacters", selected);
        return nullptr;
    }
    return listCharacters[static_cast<std::size_t>(selected)].Get();
}

void GameControler::ChangeSkin() {
    if (characterInChangeSkin) {
        const VesperSave& profile = VesperSave::Instance();
        characterInChangeSkin->ChangeSkin(profile.m_SkinHairSelected, profile.m_SkinBodySelected);
    }
}

void GameControler::ShowIngameMM() {
    SetActive(FinishObject, false);
    SetActive(MainMenu, false);
    SetActive(IngameMenu, true);
    SetActive(shopObject, false);
    SetActive(SelectLevelMenu, false);
    SetActive(GameplayObject, true);
    IngameMMShow = true;
}

// Loads the current level anew, so a round in progress is lost. GameplayObject is left as it is,
// which is why ShowGameplay switches it on before coming here.
void GameControler::ShowMM() {
    SetActive(FinishObject, false);
    SetActive(MainMenu, true);
    SetActive(IngameMenu, false);
    SetActive(shopObject, false);
    SetActive(shopUI, false);
    SetActive(SelectLevelMenu, false);
    IngameMMShow = false;
    LoadStage();
}

void GameControler::ShowShop() {
    SoundManager::Instance().PlaySFX("common_button");
    SetActive(FinishObject, false);
    SetActive(MainMenu, false);
    SetActive(IngameMenu, false);
    SetActive(shopObject, true);
    SetActive(shopUI, true);
    SetActive(GameplayObject, false);
}

// Leads from the shop back to the main menu, not into a round: ShowMM clears IngameMMShow, and
// drawing waits until the in-game menu is shown again.
void GameControler::ShowGameplay() {
    SoundManager::Instance().PlaySFX("common_button");
    SetActive(shopObject, false);
    SetActive(GameplayObject, true);
    ShowMM();
}

void GameControler::ShowSelectLevel() {
    SoundManager::Instance().PlaySFX("common_button");
    SetActive(MainMenu, false);
    SetActive(SelectLevelMenu, true);
    SetActive(GameplayObject, false);
}

void GameControler::CreateCoinFly(int number) {
    if (coinFly) {
        coinFly->CreateCoinFly(number);
    }
}

void GameControler::CreateCoinFlyNotEnoughCoin(int number) {
    if (coinFly) {
        coinFly->CreateCoinFlyNotEnoughCoin(number);
    }
}

// Each label is optional, and the texts are set before the popup is switched on, so it does not
// appear with the previous message.
void GameControler::ShowMessagePopup(std::string title, std::string msg) {
    if (!MessagePopup) {
        return;
    }
    if (MessagePopup->m_TitleText) {
        MessagePopup->m_TitleText->text = std::move(title);
    }
    if (MessagePopup->m_MessageText) {
        MessagePopup->m_MessageText->text = std::move(msg);
    }
    MessagePopup->sceneObject().SetActive(true);
}

}  // namespace inkguard
