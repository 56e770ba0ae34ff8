// ShapeRenderer fills what it outlines, whatever the corner radius.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShapeRenderer.h"

namespace {

// Adds up the triangles of the index list. Each area is taken without its sign, so the winding
// does not matter, but triangles that overlap count twice. Writing the bound as i + 2 avoids
// subtracting from an unsigned size, which would wrap for an empty mesh.
float FilledArea(const engine::Mesh& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec2 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(ShapeRendererTest, ARoundedBoxIsFilledForEveryCornerRadius) {
    constexpr float kPpu = 100.0f;
    // A 2 x 1 box: radius 0.5 is half its height (a stadium), 0.8 is more than that (clamped).
    for (const float radius : {0.0f, 0.2f, 0.5f, 0.8f}) {
        SCOPED_TRACE(radius);
        const auto object = engine::SceneObject::CreateDetached("Box");
        auto& shape = object->AddComponent<engine::ShapeRenderer>();
        shape.size = {2.0f, 1.0f};
        shape.cornerRadius = radius;
        engine::DrawContext context;
        context.worldToScreen = glm::mat3(kPpu);
        // glm::mat3(kPpu) sets the whole diagonal to 100; the last element must be 1 again for a
        // plain scale of 2D points.
        context.worldToScreen[2][2] = 1.0f;
        context.pixelsPerUnit = kPpu;
        engine::Mesh mesh;
        shape.Draw(context, mesh);

        // Rounding takes (4 - pi) * r * r off the box. Radius 0.5 leaves about 1.785 square units,
        // or 17854 square pixels, and 0.8 must give the same after clamping.
        const float r = std::min(radius, 0.5f);
        const float expected = (2.0f - (4.0f - std::numbers::pi_v<float>)*r * r) * kPpu * kPpu;
        // Two percent leaves room for arcs built from straight pieces.
        EXPECT_NEAR(FilledArea(mesh), expected, expected * 0.02f);
    }
}

}  // namespace
