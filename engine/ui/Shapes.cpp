/*
 * Builds flat shapes by appending vertices and triangle indices to a mesh that may already hold
 * others. Outlines come first as plain point lists; FillConvex turns one into a fan and Band joins
 * two into a ring. BorderedRoundedRect combines both, and relies on its outer and inner outlines
 * having the same number of points in the same order. Indices are therefore offset by the vertex
 * count found on entry.
 */
#include "engine/ui/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Tessellate.h"

namespace engine {

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
constexpr float kTwoPi = std::numbers::pi_v<float> * 2.0f;

// Takes the sweep's share of a full circle's segments: if the circle needs 32, a quarter turn gets
// 8. The sign of the sweep does not matter, and there are at least 2 steps, so Arc never divides
// by zero.
int StepsFor(float sweep, float radius) {
    const float full = static_cast<float>(Tessellate::CircleSegments(radius, 1.0f));
    return std::max(2, static_cast<int>(std::ceil(full * std::abs(sweep) / kTwoPi)));
}
}  // namespace

int UiShapes::CornerSegments(float radius) {
    // A quarter of the full circle's segments, but at least 2; a radius of 0 gives 0, which
    // RoundedOutline turns into a single point per corner.
    return radius > 0.0f ? std::max(2, Tessellate::CircleSegments(radius, 1.0f) / 4) : 0;
}

std::vector<glm::vec2> UiShapes::RoundedOutline(glm::vec2 min, glm::vec2 max, float radius,
                                                int segments) {
    const glm::vec2 size = glm::max(max - min, glm::vec2(0.0f));
    // Beyond half the shorter side the corner arcs would overlap: a 100 by 40 rectangle asked for
    // radius 30 gets 20.
    radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    // The order must match the start angles below: corner n sweeps the quarter turn from n * 90
    // degrees, so the first centre lies towards +x and +y, the second towards -x and +y.
    const glm::vec2 centers[4] = {{max.x - radius, max.y - radius},
                                  {min.x + radius, max.y - radius},
                                  {min.x + radius, min.y + radius},
                                  {max.x - radius, min.y + radius}};
    std::vector<glm::vec2> outline;
    // Each corner includes both ends of its arc, hence segments + 1 points; the straight edges
    // arise between the last point of one corner and the first of the next.
    outline.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = static_cast<float>(corner) * kHalfPi;
        for (int i = 0; i <= segments; ++i) {
            const float t =
                segments > 0 ? static_cast<float>(i) / static_cast<float>(segments) : 0.0f;
            const float angle = start + kHalfPi * t;
            outline.push_back(centers[corner] +
                              radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    return outline;
}

void UiShapes::FillConvex(Mesh& mesh, std::span<const glm::vec2> outline, const Color& color) {
    if (outline.size() < 3) {
        return;
    }
    glm::vec2 center(0.0f);
    for (glm::vec2 p : outline) {
        center += p;
    }
    // The mean of the points lies inside a convex outline, so the fan's triangles do not cross its
    // edge.
    const int middle = mesh.Add(center / static_cast<float>(outline.size()), color);
    const int first = static_cast<int>(mesh.vertices.size());
    for (glm::vec2 p : outline) {
        mesh.Add(p, color);
    }
    const int count = static_cast<int>(outline.size());
    for (int i = 0; i < count; ++i) {
        // The modulo joins the last point back to the first and closes the fan.
        mesh.Triangle(middle, first + i, first + (i + 1) % count);
    }
}

void UiShapes::Band(Mesh& mesh, std::span<const glm::vec2> outer, std::span<const glm::vec2> inner,
                    const Color& color) {
    const std::size_t count = std::min(outer.size(), inner.size());
    if (count < 2) {
        return;
    }
    const int first = static_cast<int>(mesh.vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        mesh.Add(outer[i], color);
        mesh.Add(inner[i], color);
    }
    // Outer and inner points alternate, so pair i sits at first + 2 * i and first + 2 * i + 1.
    // Each step makes a quad of two triangles, and the modulo closes the ring.
    const int n = static_cast<int>(count);
    for (int i = 0; i < n; ++i) {
        const int o0 = first + 2 * i;
        const int i0 = o0 + 1;
        const int o1 = first + 2 * ((i + 1) % n);
        const int i1 = o1 + 1;
        mesh.Triangle(o0, o1, i1);
        mesh.Triangle(o0, i1, i0);
    }
}

void UiShapes::BorderedRoundedRect(Mesh& mesh, glm::vec2 min, glm::vec2 max, float radius,
                                   float borderWidth, const Color& fill, const Color& border) {
    const glm::vec2 size = max - min;
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    // At half the shorter side the border meets itself in the middle; a wider one would turn the
    // inner rectangle inside out.
    borderWidth = std::clamp(borderWidth, 0.0f, std::min(size.x, size.y) * 0.5f);
    const int segments = CornerSegments(radius);
    const std::vector<glm::vec2> outer = RoundedOutline(min, max, radius, segments);
    if (borderWidth <= 0.0f || border.a <= 0.0f) {
        if (fill.a > 0.0f) {
            FillConvex(mesh, outer, fill);
        }
        return;
    }
    const glm::vec2 inset(borderWidth);
    // Reducing the radius by the border width keeps the corner centres shared: radius 20 with
    // border 6 gives 14, and 6 + 14 is again 20 from the edge. A border wider than the radius
    // gives 0, where a corner's points coincide but their number still matches for Band.
    const std::vector<glm::vec2> inner =
        RoundedOutline(min + inset, max - inset, std::max(0.0f, radius - borderWidth), segments);
    Band(mesh, outer, inner, border);
    if (fill.a > 0.0f) {
        FillConvex(mesh, inner, fill);
    }
}

void UiShapes::Arc(Mesh& mesh, glm::vec2 center, float innerRadius, float outerRadius, float from,
                   float to, const Color& color) {
    // The outer radius sets the step count because its edge is the longer one.
    const int steps = StepsFor(to - from, outerRadius);
    const int first = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 dir(std::cos(angle), std::sin(angle));
        mesh.Add(center + outerRadius * dir, color);
        mesh.Add(center + innerRadius * dir, color);
    }
    // An arc is open, so it has one more pair of points than quads and does not wrap around as
    // Band does.
    for (int i = 0; i < steps; ++i) {
        const int o0 = first + 2 * i;
        mesh.Triangle(o0, o0 + 2, o0 + 3);
        mesh.Triangle(o0, o0 + 3, o0 + 1);
    }
}

void UiShapes::Ellipse(Mesh& mesh, glm::vec2 center, glm::vec2 radii, float angle,
                       const Color& color) {
    const int steps = Tessellate::CircleSegments(std::max(radii.x, radii.y), 1.0f);
    // The ellipse's own axes after turning: u carries the x radius, and v, perpendicular to it,
    // the y radius.
    const glm::vec2 u(std::cos(angle), std::sin(angle));
    const glm::vec2 v(-u.y, u.x);
    std::vector<glm::vec2> outline;
    outline.reserve(static_cast<std::size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        const float t = kTwoPi * static_cast<float>(i) / static_cast<float>(steps);
        outline.push_back(center + u * (radii.x * std::cos(t)) + v * (radii.y * std::sin(t)));
    }
    FillConvex(mesh, outline, color);
}

}  // namespace engine
