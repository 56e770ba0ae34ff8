/*
 * Builds the outline of a box, circle, polygon or capsule and adds it to the frame's mesh as a
 * fill with an optional border. The outline starts in local units, goes through the transform into
 * world space and then to pixels in Draw. Each curve is a run of points from AddArc, and straight
 * sides appear by themselves where one arc's end joins the next one's start.
 */
#include "engine/render/ShapeRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/render/Tessellate.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Appends `segments` + 1 points, as both ends are included: 0 to 90 degrees in 2 segments gives 0,
// 45 and 90. Callers that close a full circle have to drop the repeated end.
void AddArc(std::vector<glm::vec2>& out, glm::vec2 center, float radius, float from, float to,
            int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float angle =
            from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(center + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
}

std::vector<glm::vec2> RoundedBox(glm::vec2 size, float corner, float ppu) {
    const glm::vec2 half = size * 0.5f;
    corner = std::clamp(corner, 0.0f, std::min(half.x, half.y));
    if (corner <= 0.0f) {
        return {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
    }
    // A quarter of the full circle's count for each corner, so 2 to 16 segments.
    const int segments = std::max(2, Tessellate::CircleSegments(corner, ppu) / 4);
    std::vector<glm::vec2> out;
    AddArc(out, {half.x - corner, half.y - corner}, corner, 0, kPi / 2, segments);
    AddArc(out, {-half.x + corner, half.y - corner}, corner, kPi / 2, kPi, segments);
    AddArc(out, {-half.x + corner, -half.y + corner}, corner, kPi, 1.5f * kPi, segments);
    AddArc(out, {half.x - corner, -half.y + corner}, corner, 1.5f * kPi, 2 * kPi, segments);
    // A corner of half the side makes neighbouring arcs meet in one point; a repeated point
    // would leave the polygon to fill with a zero-length edge, which the fill rejects.
    std::vector<glm::vec2> distinct;
    for (const glm::vec2& p : out) {
        if (distinct.empty() || glm::distance(p, distinct.back()) > 1e-6f) {
            distinct.push_back(p);
        }
    }
    // The ring is closed, so the last point neighbours the first as well. For size (2, 1) and
    // corner 0.5 the last arc ends at (1, 0), where the first one began.
    while (distinct.size() > 1 && glm::distance(distinct.front(), distinct.back()) <= 1e-6f) {
        distinct.pop_back();
    }
    return distinct;
}

// Two half circles whose centres lie `reach` from the middle along the longer side. Size (1, 3)
// gives radius 0.5 and centres at (0, 1) and (0, -1).
std::vector<glm::vec2> Capsule(glm::vec2 size, float ppu) {
    const bool vertical = size.y >= size.x;
    const float r = (vertical ? size.x : size.y) * 0.5f;
    const float reach = std::max(0.0f, (vertical ? size.y : size.x) * 0.5f - r);
    const int segments = std::max(4, Tessellate::CircleSegments(r, ppu) / 2);
    std::vector<glm::vec2> out;
    if (vertical) {
        AddArc(out, {0, reach}, r, 0, kPi, segments);
        AddArc(out, {0, -reach}, r, kPi, 2 * kPi, segments);
    } else {
        AddArc(out, {reach, 0}, r, -kPi / 2, kPi / 2, segments);
        AddArc(out, {-reach, 0}, r, kPi / 2, 1.5f * kPi, segments);
    }
    return out;
}

}  // namespace

// The scale is taken from the transformed x axis alone, so under uneven scaling the y factor does
// not change the number of segments.
std::vector<glm::vec2> ShapeRenderer::WorldOutline(const DrawContext& context) const {
    const glm::mat4 toWorld = transform().LocalToWorld();
    // Curves are sampled for their size on screen, so scale in the transform counts.
    const float scale = glm::length(glm::vec2(toWorld[0])) * context.pixelsPerUnit;
    std::vector<glm::vec2> local;
    switch (shape) {
        case ShapeKind::Box:
            local = RoundedBox(size, cornerRadius, scale);
            break;
        case ShapeKind::Circle: {
            const int segments = Tessellate::CircleSegments(radius, scale);
            AddArc(local, {0, 0}, radius, 0, 2 * kPi, segments);
            local.pop_back();
            break;
        }
        case ShapeKind::Polygon:
            local = points;
            break;
        case ShapeKind::Capsule:
            local = Capsule(size, scale);
            break;
    }
    for (glm::vec2& p : local) {
        // The offset is added before the transform, so it turns and scales with the object.
        p = glm::vec2(toWorld * glm::vec4(p + offset, 0.0f, 1.0f));
    }
    return local;
}

void ShapeRenderer::Draw(const DrawContext& context, Mesh& mesh) const {
    std::vector<glm::vec2> outline = WorldOutline(context);
    if (outline.size() < 3) {
        return;
    }
    // A conversion that flips y also reverses the winding; Tessellate::Polygon accepts either.
    for (glm::vec2& p : outline) {
        p = context.Screen(p);
    }
    // The fill goes in first because later triangles cover earlier ones. The border is centred on
    // the edge: a width of 0.1 at 100 pixels per unit is 10 pixels, 5 of them outside the shape.
    Tessellate::Polygon(mesh, outline, color);
    if (outlineWidth > 0.0f) {
        Tessellate::Polyline(mesh, outline, outlineWidth * context.pixelsPerUnit, outlineColor,
                             true, 1.0f);
    }
}

}  // namespace engine
