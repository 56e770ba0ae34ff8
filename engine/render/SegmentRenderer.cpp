/*
 * Turns a list of points into a thick line in the frame's mesh, solid or dashed. Draw brings the
 * points to world space, closes the loop and cuts the dashes, and only then converts to pixels, so
 * dash lengths stay in world units whatever the zoom. Tessellate::Polyline adds the triangles.
 */
#include "engine/render/SegmentRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Tessellate.h"

namespace engine {

namespace {

// Cuts a polyline into dashes of `dash` separated by `gap` (world units).
std::vector<std::vector<glm::vec2>> Dashes(const std::vector<glm::vec2>& line, float dash,
                                           float gap) {
    std::vector<std::vector<glm::vec2>> dashes;
    std::vector<glm::vec2> current;
    bool drawing = true;
    float left = dash;
    // The pattern runs on across corners: `left` is what remains of the current dash or gap. A
    // straight line from 0 to 4 with dash 1 and gap 0.5 gives 0-1, 1.5-2.5 and 3-4.
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        glm::vec2 a = line[i];
        const glm::vec2 b = line[i + 1];
        float remaining = glm::length(b - a);
        const glm::vec2 dir = remaining > 0 ? (b - a) / remaining : glm::vec2(0.0f);
        if (drawing && current.empty()) {
            current.push_back(a);
        }
        // Both lengths have to be positive: with two zeros `remaining` would never shrink.
        while (remaining > left) {
            a += dir * left;
            remaining -= left;
            if (drawing) {
                current.push_back(a);
                dashes.push_back(std::move(current));
                current.clear();
            } else {
                current.push_back(a);
            }
            drawing = !drawing;
            left = drawing ? dash : gap;
        }
        left -= remaining;
        if (drawing) {
            current.push_back(b);
        }
    }
    if (current.size() >= 2 && drawing) {
        dashes.push_back(std::move(current));
    }
    return dashes;
}

}  // namespace

void SegmentRenderer::Draw(const DrawContext& context, Mesh& mesh) const {
    if (positions.empty()) {
        return;
    }
    const glm::mat4 toWorld = useWorldSpace ? glm::mat4(1.0f) : transform().LocalToWorld();
    std::vector<glm::vec2> world;
    world.reserve(positions.size() + 1);
    for (const glm::vec3& p : positions) {
        world.push_back(glm::vec2(toWorld * glm::vec4(p, 1.0f)));
    }
    // Repeating the first point lets the dashes run along the closing edge too; with two points it
    // would only retrace their one edge.
    if (loop && world.size() > 2) {
        world.push_back(world.front());
    }
    auto draw = [&](const std::vector<glm::vec2>& part) {
        std::vector<glm::vec2> screen;
        screen.reserve(part.size());
        for (glm::vec2 p : part) {
            screen.push_back(context.Screen(p));
        }
        // The points are pixels by now, hence the scale of 1. The transform's scale does not widen
        // the line.
        Tessellate::Polyline(mesh, screen, width * context.pixelsPerUnit, color, false, 1.0f);
    };
    if (dashLength > 0.0f && gapLength > 0.0f) {
        for (const auto& dash : Dashes(world, dashLength, gapLength)) {
            draw(dash);
        }
    } else {
        draw(world);
    }
}

}  // namespace engine
