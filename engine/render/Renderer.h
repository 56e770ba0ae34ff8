#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Mesh.h"

namespace engine {

// What a renderer needs to draw itself into screen pixels.
struct DrawContext {
    // World (x, y) to screen pixels.
    glm::mat3 worldToScreen{1.0f};
    float pixelsPerUnit = 1.0f;
    glm::vec2 Screen(glm::vec2 world) const {
        const glm::vec3 p = worldToScreen * glm::vec3(world, 1.0f);
        return {p.x, p.y};
    }
};

// Something drawn in the world. Render items sort by layer, then by z of their world position
// (larger z further back, drawn first), then by order of creation.
class Renderer : public Behaviour {
public:
    Renderer();
    int layer = 0;

    // Appends this renderer's triangles, in screen pixels, to `mesh`.
    virtual void Draw(const DrawContext& context, Mesh& mesh) const = 0;
    std::uint64_t creationOrder() const { return order_; }

private:
    std::uint64_t order_;
};

}  // namespace engine
