#pragma once

#include <glm/glm.hpp>

#include <span>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

// Flat shapes for UI sprites and icons, in screen pixels, appended to a mesh. They add to
// Tessellate.h what sprites need: exact inner borders and bands between outlines.
namespace UiShapes {

// The outline of a rectangle with rounded corners (radius clamped to fit), `segments` steps
// per corner (0 for sharp corners), going around once.
std::vector<glm::vec2> RoundedOutline(glm::vec2 min, glm::vec2 max, float radius, int segments);
// Steps per corner that look round for a corner of `radius` pixels.
int CornerSegments(float radius);
// Fills a convex outline as a fan from its centre.
void FillConvex(Mesh& mesh, std::span<const glm::vec2> outline, const Color& color);
// The band between two outlines of the same number of points.
void Band(Mesh& mesh, std::span<const glm::vec2> outer, std::span<const glm::vec2> inner,
          const Color& color);
// A rounded rectangle filled with `fill` and a border `borderWidth` wide inside its edge; the
// two never overlap, so translucent colours stay true. A transparent part is left out.
void BorderedRoundedRect(Mesh& mesh, glm::vec2 min, glm::vec2 max, float radius, float borderWidth,
                         const Color& fill, const Color& border);
// A thick arc between `innerRadius` and `outerRadius`, from `from` to `to` radians measured in
// the mesh's own axes (on a y-down screen, growing angles turn clockwise).
void Arc(Mesh& mesh, glm::vec2 center, float innerRadius, float outerRadius, float from, float to,
         const Color& color);
// A filled ellipse turned by `angle` radians.
void Ellipse(Mesh& mesh, glm::vec2 center, glm::vec2 radii, float angle, const Color& color);

}  // namespace UiShapes

}  // namespace engine
