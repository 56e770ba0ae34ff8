#pragma once

#include "engine/core/Behaviour.h"

namespace inkguard {

// A daily-bonus popup that nothing opens and that grants nothing; it only closes.
class DailyBonus : public engine::Behaviour {
public:
    // The close control: hides the popup, without a sound.
    void OnExitPopupClick();
};

}  // namespace inkguard
