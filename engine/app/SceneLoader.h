#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Loads the scene at `buildIndex` when it starts: how a start scene hands over to the next.
class SceneLoader : public Behaviour {
public:
    int buildIndex = 1;

    void Start() override;
};

}  // namespace engine
