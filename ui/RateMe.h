#pragma once

#include "engine/core/Behaviour.h"

namespace inkguard {

// The rating prompt. GameControler shows it when a level loads whose number is the profile's
// m_LevelShowRate; rating ends the prompts for good (the profile's -1 is saved at once) and
// opens the game's page in the app store. The popup stays until its close control.
class RateMe : public engine::Behaviour {
public:
    // Click sound, no more prompts (saved), then the store page.
    void RateBtnClick();
    // Hides the popup: no sound, the schedule unchanged.
    void ClosePopup();
};

}  // namespace inkguard
