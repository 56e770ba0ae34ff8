#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace inkguard {

// The first screen, over the level already loaded behind it: the level number, the coin
// balance and the settings button. It starts the menu music and lets the round wait for a
// stroke.
class MainMenuUI : public engine::Behaviour {
public:
    // "LEVEL " and the current level.
    engine::Ref<engine::Label> m_stateText;
    engine::Ref<engine::Label> m_coin;
    // The settings popup.
    engine::Ref<engine::SceneObject> m_Setting;

    // Click sound, open the settings popup, hold the round.
    void OnSettingButtonClick();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace inkguard
