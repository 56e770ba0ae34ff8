#pragma once

#include "engine/core/Behaviour.h"

namespace inkguard {

// The rock: held still until the line is released, then it falls with a rumble.
class CheckCollition : public engine::Behaviour {
public:
    // The rock sound has been started.
    bool soundPlaying = false;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace inkguard
