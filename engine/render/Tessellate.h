#pragma once

#include <glm/glm.hpp>

#include <span>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

// Turns shapes into triangles, in whatever 2D space the caller works in (world units or
// pixels). Curves get enough segments to look round at `pixelsPerUnit` scale.
namespace Tessellate {

// A simple polygon (convex or not, either winding) by ear clipping; self-crossing outlines
// are filled as far as ear clipping gets.
void Polygon(Mesh& mesh, std::span<const glm::vec2> points, const Color& color);
void Circle(Mesh& mesh, glm::vec2 center, float radius, const Color& color,
            float pixelsPerUnit = 1.0f);
// Axis-aligned rectangle from `min` to `max` with rounded corners (radius clamped to fit).
void RoundedRect(Mesh& mesh, glm::vec2 min, glm::vec2 max, float radius, const Color& color,
                 float pixelsPerUnit = 1.0f);
// A thick line through `points` with round joins and round caps.
void Polyline(Mesh& mesh, std::span<const glm::vec2> points, float width, const Color& color,
              bool closed = false, float pixelsPerUnit = 1.0f);
// Segments a circle of this radius needs to look round.
int CircleSegments(float radius, float pixelsPerUnit);

}  // namespace Tessellate

}  // namespace engine
