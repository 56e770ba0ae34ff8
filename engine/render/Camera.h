#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// An orthographic camera looking down -z from its object's position. The main camera is the
// first active camera on an object tagged "MainCamera". Screen positions are pixels from the
// top-left corner, y down.
class Camera : public Component {
public:
    // Half the visible height in world units.
    float orthographicSize = 10.0f;
    // What the frame is cleared to before anything is drawn.
    Color backgroundColor{0.66f, 0.87f, 0.94f, 1.0f};

    static Camera* main();

    // For a screen of `screen` pixels.
    glm::vec2 WorldToScreen(glm::vec2 world, glm::vec2 screen) const;
    glm::vec2 ScreenToWorld(glm::vec2 pixel, glm::vec2 screen) const;
    // Pixels per world unit on that screen.
    float PixelsPerUnit(glm::vec2 screen) const;
};

}  // namespace engine
