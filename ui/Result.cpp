/*
 * Runs the result screen: OnEnable draws which of the two groups to show and clears the payout
 * flag, and both ways of being paid then go through ClaimPayout. The flag paid_ is what makes the
 * second claim of a showing fail.
 */
#include "ui/Result.h"

#include "audio/SoundManager.h"
#include "engine/core/Random.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {
constexpr int kCoinsGoingOn = 5;
// Draws 0 to 9; below this the ads group is offered (4 in 10).
constexpr int kAdsGroupDraws = 4;
constexpr double kNoThanksDelay = 3.0;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}
}  // namespace

void Result::OnEnable() {
    paid_ = false;
    const bool offerVideo = engine::Random::Range(0, 10) < kAdsGroupDraws;
    SetActive(adsGroup, offerVideo);
    SetActive(noAdsGroup, !offerVideo);
    if (offerVideo) {
        StartRoutine(HoldBackNoThanks());
    }
}

// Hides the control, then suspends at co_await; the last line runs once the 3 seconds have passed,
// while the game keeps ticking.
engine::Routine Result::HoldBackNoThanks() {
    SetActive(noThanksBtn, false);
    co_await engine::Wait::Seconds{kNoThanksDelay};
    SetActive(noThanksBtn, true);
}

void Result::Update() {
    if (coinText) {
        coinText->text = std::to_string(VesperSave::Instance().m_coin);
    }
}

bool Result::PayoutTaken() const {
    return paid_ || !sceneObject().activeInHierarchy();
}

bool Result::ClaimPayout() {
    // A claim made while the screen is hidden fails without setting paid_.
    if (PayoutTaken()) {
        return false;
    }
    paid_ = true;
    return true;
}

void Result::NextButtonClick() {
    // Claimed before the sound, so a repeated press is silent as well.
    if (!ClaimPayout()) {
        return;
    }
    SoundManager::Instance().PlaySFX("common_button");
    GameControler::Instance().CreateCoinFly(kCoinsGoingOn);
}

}  // namespace inkguard
