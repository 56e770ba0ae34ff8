#include "ui/CoinFly.h"

#include "audio/SoundManager.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/World.h"
#include "engine/resources/Instantiate.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {
constexpr double kLaunchInterval = 0.05;
constexpr double kSettleAfterLast = 0.1;
constexpr int kLabelAfterFlight = 5;
}  // namespace

void CoinFly::CreateCoinFly(int number) {
    StartRoutine(Flight(number, FlightKind::Win));
}

void CoinFly::CreateCoinFlyNotEnoughCoin(int number) {
    StartRoutine(Flight(number, FlightKind::TopUp));
}

void CoinFly::PlaySoundCollect() {
    SoundManager::Instance().PlaySFX("Coins_Notification_01");
    VesperSave& profile = VesperSave::Instance();
    profile.m_coin = engine::SaturatingAdd(profile.m_coin, 1);
}

void CoinFly::SetLabel(int value) {
    if (textCoin) {
        textCoin->text = std::to_string(value);
    }
}

engine::Routine CoinFly::Travel(engine::Ref<engine::SceneObject> coin) {
    co_await engine::Wait::Seconds{timeCoinFly};
    if (coin && targetMove) {
        coin->transform().SetPosition(targetMove->transform().position());
    }
    PlaySoundCollect();
}

engine::Routine CoinFly::Flight(int number, FlightKind kind) {
    std::vector<engine::Ref<engine::SceneObject>> coins;
    for (int k = 0; k < number; ++k) {
        engine::Ref<engine::SceneObject> coin;
        if (coinTemp) {
            coin = &engine::Instantiate(*coinTemp, &sceneObject());
        }
        coins.push_back(coin);
        SetLabel(number - k - 1);
        if (coin) {
            coin->SetActive(true);
        }
        StartRoutine(Travel(coin));
        if (k == number - 1) {
            co_await engine::Wait::Seconds{timeCoinFly + kSettleAfterLast};
            if (kind == FlightKind::Win) {
                GameControler::Instance().NextStage();
                SetLabel(kLabelAfterFlight);
            } else {
                SetLabel(kLabelAfterFlight);
                VesperSave::Instance().SaveAll();
            }
        } else {
            co_await engine::Wait::Seconds{kLaunchInterval};
        }
    }
    for (auto& coin : coins) {
        if (coin) {
            engine::Destroy(*coin);
        }
    }
}

}  // namespace inkguard
