#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace inkguard {

// The overlay of a level being played: the coin balance, the level skip and the coins bought
// with a rewarded video. GameControler shows it with the round and hides it with the other
// screens; its controls are bound to these operations in the scene.
class IngameMenuUI : public engine::Behaviour {
public:
    // The coin balance, rewritten every tick.
    engine::Ref<engine::Label> m_coinText;
    // The not-enough-coins popup; a coin reward closes it.
    engine::Ref<engine::SceneObject> popupNotEnoughCoin;

    // Asks for a rewarded video; once it has paid out, the next level (1 after the last) loads
    // through GameControler.NextStage. Nothing happens for a skipped or missing video (the
    // facade tells the player when none is available).
    void SkipLevelClick();
    // Click sound, then a rewarded video; once it has paid out, the not-enough-coins popup
    // closes and a top-up flight credits 10 coins and saves the profile.
    void CoinAdsClick();

protected:
    void Update() override;
};

}  // namespace inkguard
