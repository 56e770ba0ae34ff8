/*
 * Describes the result screen and the coin flight as JSON, read from the game's live objects
 * without changing them. ResultReport fills in the screen's part and then adds the flight's part,
 * which is there even when no Result component is found. Objects that are not set become null,
 * which keeps them apart from hidden ones (false) and empty labels.
 */
#include "probe/ResultReport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/GameControler.h"
#include "ui/CoinFly.h"
#include "ui/Result.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

json LabelText(const engine::Ref<engine::Label>& label) {
    return label ? json(label->text) : json(nullptr);
}

json Shown(const engine::Ref<engine::SceneObject>& object) {
    return object ? json(object->activeInHierarchy()) : json(nullptr);
}

json CoinFlyReport(const GameControler& game) {
    const CoinFly* fly = game.coinFly ? game.coinFly.Get() : nullptr;
    if (!fly) {
        return nullptr;
    }
    int inTheAir = 0;
    for (const auto& child : fly->sceneObject().children()) {
        // The template lives among its own copies, so it is left out of the count; with no
        // template set, nothing counts as a copy.
        const bool isCopy = fly->coinTemp && child.get() != fly->coinTemp.Get();
        inTheAir += isCopy && child->activeSelf() ? 1 : 0;
    }
    return {{"label", LabelText(fly->textCoin)},
            {"flights", fly->FlightsUnderWay()},
            {"winFlight", fly->WinFlightUnderWay()},
            {"coinsShown", inTheAir}};
}

}  // namespace

json ResultReport(const GameControler& game) {
    const Result* result = game.FinishObject ? game.FinishObject->GetComponent<Result>() : nullptr;
    json report;
    if (!result) {
        report = {{"shown", false}};
    } else {
        engine::SceneObject& screen = result->sceneObject();
        report = {
            {"shown", screen.activeInHierarchy()},    {"coins", LabelText(result->coinText)},
            {"adsGroup", Shown(result->adsGroup)},    {"noAdsGroup", Shown(result->noAdsGroup)},
            {"noThanks", Shown(result->noThanksBtn)}, {"paid", result->PayoutTaken()}};
        json buttons = json::object();
        screen.ForEachInTree([&](engine::SceneObject& object) {
            if (const auto* button = object.GetComponent<engine::Button>()) {
                // Keyed by path, so of two buttons with equal paths the one visited later replaces
                // the other.
                buttons[object.PathFrom(screen)] = button->interactable;
            }
        });
        report["buttons"] = std::move(buttons);
    }
    report["coinFly"] = CoinFlyReport(game);
    return report;
}

}  // namespace inkguard
