#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace inkguard {

// The result screen after a won round (GameControler.FinishObject). Each showing offers, in 4
// of 10 wins, 20 coins for a rewarded video (the ads group, whose no-thanks control appears
// after 3 s), and otherwise the plain way on for 5 coins (the no-ads group). It pays once per
// showing: the first payout, going on or the video's reward, locks both until it is shown
// again, so a second press never starts a second flight or skips a second level.
class Result : public engine::Behaviour {
public:
    // The coin balance, rewritten every tick so the landing coins show.
    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::SceneObject> adsGroup;
    engine::Ref<engine::SceneObject> noAdsGroup;
    // Held back for the first 3 s of the ads group.
    engine::Ref<engine::SceneObject> noThanksBtn;

    // Going on without a video: click sound and a win flight of 5 coins, unless this showing
    // has already paid.
    void NextButtonClick();

    // Takes this showing's one payout: true the first time while the screen is shown, false
    // after that and while it is hidden.
    bool ClaimPayout();
    // This showing has paid (or the screen is hidden): the controls do nothing.
    bool PayoutTaken() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine HoldBackNoThanks();

    bool paid_ = false;
};

}  // namespace inkguard
