#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A thick line through `positions` with round corners and caps, as the player's ink line is
// drawn. Positions are in world space, or in the object's local space when !useWorldSpace.
// With `dashLength` > 0 the line is drawn as dashes separated by `gapLength` (the hint).
class SegmentRenderer : public Renderer {
public:
    std::vector<glm::vec3> positions;
    float width = 0.25f;
    Color color{0.12f, 0.16f, 0.27f, 1.0f};
    bool useWorldSpace = true;
    bool loop = false;
    float dashLength = 0.0f;
    float gapLength = 0.0f;

    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    void Draw(const DrawContext& context, Mesh& mesh) const override;
};

}  // namespace engine
