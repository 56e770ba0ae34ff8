#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace inkguard {

// The overlay of a level being played: the level, the coin balance, the countdown after the
// line is released, back to the main menu, replay, the level skip and the hint bought with
// coins. GameControler shows it with the round and hides it with the other screens; its
// controls are bound to these operations in the scene.
class IngameMenuUI : public engine::Behaviour {
public:
    // What a hint costs.
    static constexpr int kHintPrice = 20;
    // How long the stage waits after the release before it judges a standing hero a win.
    static constexpr float kCountdownSpan = 3.5f;

    // "LEVEL " and the current level, rewritten every tick.
    engine::Ref<engine::Label> m_stageText;
    // The coin balance, rewritten every tick.
    engine::Ref<engine::Label> m_coinText;
    // The seconds left until the stage judges the round.
    engine::Ref<engine::Label> m_timeText;
    // The hint button: shown only while the player may draw and the stage shows no hint yet.
    engine::Ref<engine::Button> m_BtnHint;
    // The not-enough-coins popup; a coin reward or its close control closes it.
    engine::Ref<engine::SceneObject> popupNotEnoughCoin;
    // Seconds since the round entered FALLING.
    float timeCount = 0.0f;

    // The countdown's text for `elapsed` seconds after the release: max(0, 3.5 - elapsed) with
    // one decimal and a point whatever the locale ("3.5", "1.2", "0.0"); a negative time or
    // one that is not a number reads as the full span.
    static std::string CountdownText(float elapsed);

    // Click sound, hint button hidden, then the main menu (which reloads the level).
    void MainMenuButtonClick();
    // Reloads the current level (GameControler.Restart plays the click itself).
    void ReplayStage();
    // Asks for a rewarded video; once it has paid out, the next level (1 after the last) loads
    // through GameControler.NextStage. Nothing happens for a skipped or missing video (the
    // facade tells the player when none is available).
    void SkipLevelClick();
    // Buys the stage's hint for 20 coins and saves; with fewer coins opens the not-enough-coins
    // popup and changes nothing else.
    void OnHintBtnClick();
    // Click sound, then a rewarded video; once it has paid out, the not-enough-coins popup
    // closes and a top-up flight credits 10 coins and saves the profile.
    void CoinAdsClick();
    // Click sound, then the not-enough-coins popup closes.
    void ClosePopupNotEnoughCoin();
    // Shows or hides the hint button's object.
    void UpdateHintBtn(bool isShow);

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateCountdown();
};

}  // namespace inkguard
