/*
 * Keeps the in-level overlay in step with the game and handles its buttons. Update polls the game
 * state and the profile each tick, so the labels, countdown and hint button need no change
 * notifications. The click handlers pass work on to the game, the profile or the rewarded-ad
 * facade. Ad rewards run later in callbacks that capture no pointer to this menu.
 */
#include "ui/IngameMenuUI.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "audio/SoundManager.h"
#include "engine/core/Time.h"
#include "framework/ads/GameAds.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {
constexpr int kCoinsForAnAd = 10;
}  // namespace

std::string IngameMenuUI::CountdownText(float elapsed) {
    // A clock that ran backwards or broke reads as the full span, never more.
    const float left = std::isnan(elapsed)
                           ? kCountdownSpan
                           : std::clamp(kCountdownSpan - elapsed, 0.0f, kCountdownSpan);
    // to_chars is locale-free and, with a fixed format, never writes an exponent.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), left,
                                            std::chars_format::fixed, 1);
    // Falls back to a valid text, as the buffer's contents can't be used after a failed
    // conversion.
    if (error != std::errc()) {
        return "0.0";
    }
    return {buffer.data(), end};
}

void IngameMenuUI::Awake() {
    // Hidden until the first Update has checked the game state.
    UpdateHintBtn(false);
}

void IngameMenuUI::Update() {
    const GameControler& game = GameControler::Instance();
    if (m_stageText) {
        m_stageText->text = "LEVEL " + std::to_string(game.currentLevel);
    }
    if (m_coinText) {
        m_coinText->text = std::to_string(VesperSave::Instance().m_coin);
    }
    UpdateCountdown();
    UpdateHintBtn(game.m_state == STATE::WAITINGDRAW && !game.isShowHint);
}

void IngameMenuUI::UpdateCountdown() {
    switch (GameControler::Instance().m_state) {
        case STATE::WAITINGDRAW:
            // Waiting to draw resets the clock, so the label shows the full 3.5 before each fall.
            timeCount = 0.0f;
            break;
        case STATE::FALLING:
            timeCount += engine::Time::deltaTime();
            break;
        default:
            // In other states both the time and its label stay frozen at their last value.
            return;
    }
    if (m_timeText) {
        m_timeText->text = CountdownText(timeCount);
    }
}

void IngameMenuUI::MainMenuButtonClick() {
    SoundManager::Instance().PlaySFX("common_button");
    UpdateHintBtn(false);
    GameControler::Instance().ShowMM();
}

void IngameMenuUI::ReplayStage() {
    GameControler::Instance().Restart();
}

void IngameMenuUI::SkipLevelClick() {
    // The reward belongs to the game, not to this menu: it is paid even if the menu has been
    // hidden while the video played.
    GameAds::ShowReward(
        [] {
            GameControler& game = GameControler::Instance();
            // Cleared before the stage changes, so the next stage doesn't start with the flag
            // still set.
            game.isShowVideoAd = false;
            game.NextStage();
        },
        "IngameMenuUI", "skiplevel");
}

void IngameMenuUI::OnHintBtnClick() {
    SoundManager::Instance().PlaySFX("common_button");
    VesperSave& profile = VesperSave::Instance();
    // A balance of exactly 20 is enough and leaves 0.
    if (profile.m_coin < kHintPrice) {
        if (popupNotEnoughCoin) {
            popupNotEnoughCoin->SetActive(true);
        }
        return;
    }
    profile.ChangeCoins(-kHintPrice, "hint");
    GameControler::Instance().isShowHint = true;
    // Hides the button at once instead of at the next Update, which then keeps it hidden because
    // the hint flag is set.
    UpdateHintBtn(false);
    SoundManager::Instance().PlaySFX("hint");
    // Saved last, so the lowered balance is included.
    profile.SaveAll();
}

void IngameMenuUI::CoinAdsClick() {
    SoundManager::Instance().PlaySFX("common_button");
    // Copied into the callback as a checked reference, so the coins are paid even if the popup has
    // gone by the time the video ends.
    engine::Ref<engine::SceneObject> popup = popupNotEnoughCoin;
    GameAds::ShowReward(
        [popup] {
            if (popup) {
                popup->SetActive(false);
            }
            GameControler::Instance().CreateCoinFlyNotEnoughCoin(kCoinsForAnAd);
        },
        "IngameMenuUI", "coin");
}

void IngameMenuUI::ClosePopupNotEnoughCoin() {
    SoundManager::Instance().PlaySFX("common_button");
    if (popupNotEnoughCoin) {
        popupNotEnoughCoin->SetActive(false);
    }
}

void IngameMenuUI::UpdateHintBtn(bool isShow) {
    if (m_BtnHint) {
        m_BtnHint->sceneObject().SetActive(isShow);
    }
}

}  // namespace inkguard
