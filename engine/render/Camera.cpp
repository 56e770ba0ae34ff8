/*
 * Finds the main camera and converts between world units and screen pixels. Both conversions put
 * the object's position at the screen centre and share the scale from PixelsPerUnit, so one undoes
 * the other on a screen with some height.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Camera* Camera::main() {
    return static_cast<Camera*>(World::Current().FindComponent([](const Component& c) {
        return c.tag() == "MainCamera" && dynamic_cast<const Camera*>(&c) != nullptr;
    }));
}

float Camera::PixelsPerUnit(glm::vec2 screen) const {
    // A screen 600 pixels high with orthographicSize 10 gives 600 / 20 = 30 pixels a unit. A size
    // of zero or less falls back to 1, which avoids a division by zero.
    return orthographicSize > 0 ? screen.y / (2.0f * orthographicSize) : 1.0f;
}

glm::vec2 Camera::WorldToScreen(glm::vec2 world, glm::vec2 screen) const {
    const glm::vec2 eye(transform().position());
    const float ppu = PixelsPerUnit(screen);
    return {screen.x * 0.5f + (world.x - eye.x) * ppu, screen.y * 0.5f - (world.y - eye.y) * ppu};
}

glm::vec2 Camera::ScreenToWorld(glm::vec2 pixel, glm::vec2 screen) const {
    const glm::vec2 eye(transform().position());
    const float ppu = PixelsPerUnit(screen);
    return {eye.x + (pixel.x - screen.x * 0.5f) / ppu, eye.y - (pixel.y - screen.y * 0.5f) / ppu};
}

}  // namespace engine
