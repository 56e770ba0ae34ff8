#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/resources/EnumNames.h"

namespace engine {

enum class ShapeKind { Box, Circle, Polygon, Capsule };

// A filled shape with an optional outline, in the object's local space (scaled, rotated and
// placed by its transform): a box of `size` (with `cornerRadius`), a circle of `radius`, a
// polygon through `points`, or a capsule of `size` (long side along the larger extent).
class ShapeRenderer : public Renderer {
public:
    ShapeKind shape = ShapeKind::Box;
    glm::vec2 size{1.0f, 1.0f};
    float radius = 0.5f;
    float cornerRadius = 0.0f;
    std::vector<glm::vec2> points;
    glm::vec2 offset{0.0f};
    Color color{1, 1, 1, 1};
    Color outlineColor{0.17f, 0.14f, 0.13f, 1.0f};
    // World units; 0 draws no outline.
    float outlineWidth = 0.0f;

    void Draw(const DrawContext& context, Mesh& mesh) const override;

private:
    // The outline of the shape in world space.
    std::vector<glm::vec2> WorldOutline(const DrawContext& context) const;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ShapeKind> {
    static constexpr std::array<std::string_view, 4> names{"Box", "Circle", "Polygon", "Capsule"};
};
