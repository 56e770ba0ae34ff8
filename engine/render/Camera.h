#pragma once

#include "engine/core/Component.h"

namespace engine {

// An orthographic camera looking down -z. The main camera is the first active camera on an
// object tagged "MainCamera".
class Camera : public Component {
public:
    // Half the visible height in world units.
    float orthographicSize = 10.0f;

    static Camera* main();
};

}  // namespace engine
