/*
 * Runs coin flights as coroutines that launch copies of a template coin at a fixed interval and
 * pay one coin as each lands. Both public entry points go through StartFlight, which checks the
 * input and starts a Flight routine; Flight calls Launch per coin, and the tween's completion
 * calls PlaySoundCollect. Where a coin can't be shown or moved, it is paid at once, so the balance
 * doesn't depend on the scene being fully set up. Two counters, held by guards inside the routine,
 * tell callers which flights are under way.
 */
#include "ui/CoinFly.h"

#include <cmath>
#include <optional>

#include "audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/FieldTraits.h"
#include "engine/resources/Instantiate.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutRect.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {
constexpr double kLaunchInterval = 0.05;
constexpr double kSettleAfterLast = 0.1;
constexpr int kLabelAfterFlight = 5;
// Leaves gently and speeds into the counter, so the eye follows each coin home.
constexpr engine::Easing kFlightEasing = engine::Interpolation::SineIn;

// Counts a flight as under way for as long as its routine lives, however it ends.
class FlightCount {
public:
    // Copying is disabled because a second guard on the same count would lower it twice.
    explicit FlightCount(int& count) : count_(count) { ++count_; }
    ~FlightCount() { --count_; }
    FlightCount(const FlightCount&) = delete;
    FlightCount& operator=(const FlightCount&) = delete;

private:
    int& count_;
};

// The centre of a UI object's rectangle on the canvas.
glm::vec2 CanvasCentre(const engine::SceneObject& object) {
    const engine::UiRect rect =
        engine::PlacementOf(object, engine::CanvasMetrics::ForScreen()).CanvasRect();
    return (rect.min + rect.max) * 0.5f;
}
}  // namespace

void CoinFly::CreateCoinFly(int number) {
    if (WinFlightUnderWay()) {
        engine::Log::Warning(
            "CoinFly: a win flight of {} coins was asked for while one is under "
            "way; refused, so the level advances once",
            number);
        return;
    }
    StartFlight(number, FlightKind::Win);
}

void CoinFly::CreateCoinFlyNotEnoughCoin(int number) {
    StartFlight(number, FlightKind::TopUp);
}

void CoinFly::StartFlight(int number, FlightKind kind) {
    if (number < 1) {
        engine::Log::Error("CoinFly: a flight of {} coins pays nothing; it needs at least one",
                           number);
        return;
    }
    // The bad value is overwritten with 0, so later flights of this component don't report it
    // again.
    if (!std::isfinite(timeCoinFly) || timeCoinFly < 0.0f) {
        engine::Log::Error(
            "CoinFly \"{}\": timeCoinFly {} is not a travel time; the coins land "
            "at once",
            engine::DescribeReference(&sceneObject()), timeCoinFly);
        timeCoinFly = 0.0f;
    }
    StartRoutine(Flight(number, kind));
}

void CoinFly::PlaySoundCollect() {
    SoundManager::Instance().PlaySFX("Coins_Notification_01");
    VesperSave::Instance().ChangeCoins(1, "coin flight");
}

void CoinFly::SetLabel(int value) {
    if (textCoin) {
        textCoin->text = std::to_string(value);
    }
}

void CoinFly::Launch(engine::SceneObject& coin) {
    auto* layout = coin.GetComponent<engine::LayoutRect>();
    engine::TweenHandle tween;
    if (layout && targetMove && coin.parent()) {
        // The coin's anchored position lives in its parent's space; move it by the distance
        // between its pivot and the counter's centre, measured on the canvas.
        const engine::UiPlacement placed =
            engine::PlacementOf(coin, engine::CanvasMetrics::ForScreen());
        // The pivot is a fraction of the coin's own rectangle, so it is first turned into a local
        // point and then into canvas coordinates.
        const glm::vec2 pivotAt =
            placed.ToCanvas(placed.local.min + layout->pivot * placed.local.size());
        const engine::UiPlacement parent =
            engine::PlacementOf(*coin.parent(), engine::CanvasMetrics::ForScreen());
        // Dividing by the parent's scale turns a canvas distance into the parent's units: 200 on
        // the canvas under a scale of 2 is a shift of 100.
        const glm::vec2 shift = (CanvasCentre(*targetMove) - pivotAt) / parent.scale;
        // The landing comes later, when this component may be gone, so the callback holds a
        // checked reference instead of a bare pointer.
        engine::Ref<CoinFly> self(this);
        tween = engine::Tween::MoveAnchored(*layout, layout->anchoredPosition + shift, timeCoinFly,
                                            {.easing = kFlightEasing, .onComplete = [self] {
                                                 if (self) {
                                                     self->PlaySoundCollect();
                                                 }
                                             }});
    }
    if (!tween) {
        // Nothing to fly (no layout or no counter): the coin is still paid.
        PlaySoundCollect();
    }
}

engine::Routine CoinFly::Flight(int number, FlightKind kind) {
    // Lives until the routine ends, so the flight is counted through its final wait and the
    // clean-up of the coins.
    const FlightCount flying(flights_);
    // Optional, so that a win can be taken off its count before the routine itself is over.
    std::optional<FlightCount> winning;
    if (kind == FlightKind::Win) {
        winning.emplace(winFlights_);
    }
    std::vector<engine::Ref<engine::SceneObject>> coins;
    for (int k = 0; k < number; ++k) {
        engine::SceneObject* coin =
            coinTemp ? &engine::Instantiate(*coinTemp, &sceneObject()) : nullptr;
        coins.emplace_back(coin);
        // Shows what remains after this launch: a flight of three counts 2, 1, 0.
        SetLabel(number - k - 1);
        if (coin) {
            // The template is kept inactive, so its copy has to be switched on before it flies.
            coin->SetActive(true);
            Launch(*coin);
        } else {
            PlaySoundCollect();
        }
        if (k == number - 1) {
            // Waits for the last coin to land, plus a short margin. With ten coins and a travel
            // time of 0.1 s, the last leaves after about 0.45 s and the end step runs at about
            // 0.65 s.
            co_await engine::Wait::Seconds{timeCoinFly + kSettleAfterLast};
            if (kind == FlightKind::Win) {
                // Released before the stage changes, so a win flight asked for from then on isn't
                // refused because of this one.
                winning.reset();
                GameControler::Instance().NextStage();
                SetLabel(kLabelAfterFlight);
            } else {
                SetLabel(kLabelAfterFlight);
                // Saving comes after the wait, so the coins credited on landing are part of what
                // is saved.
                VesperSave::Instance().SaveAll();
            }
        } else {
            co_await engine::Wait::Seconds{kLaunchInterval};
        }
    }
    // Copies that have landed stay in the scene until here. An entry is empty when there was no
    // template to copy.
    for (auto& coin : coins) {
        if (coin) {
            engine::Destroy(*coin);
        }
    }
}

}  // namespace inkguard
