#pragma once

#include "engine/core/Behaviour.h"

namespace inkguard {

// A spiked ball: heavy, deadly by its tag. What holds it before it falls comes from the stage.
class SpikeBall : public engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace inkguard
