/*
 * Breaks polygons, circles, rounded rectangles and thick lines into coloured triangles appended to
 * a Mesh. Vertices go in first and triangles refer to them by index, so each function works from
 * the indices it gets from Mesh::Add or from the vertex count before it starts. Polygon copes with
 * concave outlines by ear clipping; the convex shapes use a cheaper fan around a centre. No state
 * is kept between calls, and whatever the mesh already holds stays in place.
 */
#include "engine/render/Tessellate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Twice the signed area of triangle abc, positive when c lies to the left of a to b with y up. For
// (0, 0), (1, 0), (0, 1) it is 1.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside means p is on the same side of all three edges, whichever way the triangle winds. A point
// exactly on an edge gives 0 there and counts as inside.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float d1 = Cross(a, b, p);
    const float d2 = Cross(b, c, p);
    const float d3 = Cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// Shoelace sum over the closed ring: positive for counter-clockwise with y up, negative for
// clockwise. Polygon needs only the sign.
float SignedArea(std::span<const glm::vec2> points) {
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// A fan of `segments` triangles from `from` to `to` radians around `center`.
void Arc(Mesh& mesh, glm::vec2 center, float radius, float from, float to, int segments,
         const Color& color) {
    // The fan shares one centre vertex and takes `segments` + 2 vertices. A full circle repeats
    // its first rim vertex at the end, which does no harm in a fan.
    const int middle = mesh.Add(center, color);
    int previous = mesh.Add(center + radius * glm::vec2(std::cos(from), std::sin(from)), color);
    for (int i = 1; i <= segments; ++i) {
        const float angle =
            from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        const int next =
            mesh.Add(center + radius * glm::vec2(std::cos(angle), std::sin(angle)), color);
        mesh.Triangle(middle, previous, next);
        previous = next;
    }
}

}  // namespace

// Growing with the square root keeps the gap between chord and true curve at about 0.3 pixels
// between the limits. A radius of 0.5 at 100 pixels per unit is 50 pixels and gives 28 segments;
// up to 4 pixels gives 8, and from 256 pixels on it stays at 64.
int Tessellate::CircleSegments(float radius, float pixelsPerUnit) {
    const float pixels = radius * pixelsPerUnit;
    return std::clamp(static_cast<int>(std::sqrt(std::max(pixels, 0.0f)) * 4.0f), 8, 64);
}

void Tessellate::Polygon(Mesh& mesh, std::span<const glm::vec2> points, const Color& color) {
    if (points.size() < 3) {
        return;
    }
    // Vertices keep the caller's order; the ring holds positions in `points`, and `base` shifts
    // them past what the mesh already contains.
    const int base = static_cast<int>(mesh.vertices.size());
    for (glm::vec2 p : points) {
        mesh.Add(p, color);
    }
    // Ear clipping over a counter-clockwise index ring.
    std::vector<int> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ring[i] = static_cast<int>(i);
    }
    // The ear test below takes a positive Cross as a convex corner, so a clockwise outline is
    // walked backwards.
    if (SignedArea(points) < 0) {
        std::reverse(ring.begin(), ring.end());
    }
    // Bounds the search: an outline with no ear left would otherwise circle here forever. Four
    // points allow 16 steps.
    std::size_t guard = ring.size() * ring.size();
    std::size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        const std::size_t n = ring.size();
        const glm::vec2 a = points[static_cast<std::size_t>(ring[(i + n - 1) % n])];
        const glm::vec2 b = points[static_cast<std::size_t>(ring[i % n])];
        const glm::vec2 c = points[static_cast<std::size_t>(ring[(i + 1) % n])];
        // An ear is a convex corner whose triangle holds no other remaining vertex; a straight or
        // reflex corner fails at once.
        bool ear = Cross(a, b, c) > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const int index = ring[k];
            if (index == ring[(i + n - 1) % n] || index == ring[i % n] ||
                index == ring[(i + 1) % n]) {
                continue;
            }
            ear = !InTriangle(points[static_cast<std::size_t>(index)], a, b, c);
        }
        if (ear) {
            mesh.Triangle(base + ring[(i + n - 1) % n], base + ring[i % n],
                          base + ring[(i + 1) % n]);
            // Cutting b leaves a smaller polygon, and `i` now stands on the vertex after it. With
            // ring 0 1 2 3 and i = 0, triangle 3 0 1 is emitted and 1 2 3 remains.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
        } else {
            ++i;
        }
        // Erasing the last entry leaves `i` equal to the new size, so it has to wrap.
        i %= ring.size();
    }
    // A ring cut all the way down ends as one triangle, n - 2 in total for n points. If the guard
    // ran out first, the rest stays unfilled.
    if (ring.size() == 3) {
        mesh.Triangle(base + ring[0], base + ring[1], base + ring[2]);
    }
}

void Tessellate::Circle(Mesh& mesh, glm::vec2 center, float radius, const Color& color,
                        float pixelsPerUnit) {
    Arc(mesh, center, radius, 0.0f, kTwoPi, CircleSegments(radius, pixelsPerUnit), color);
}

void Tessellate::RoundedRect(Mesh& mesh, glm::vec2 min, glm::vec2 max, float radius,
                             const Color& color, float pixelsPerUnit) {
    const glm::vec2 size = max - min;
    radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    if (radius <= 0.0f) {
        const int a = mesh.Add(min, color);
        const int b = mesh.Add({max.x, min.y}, color);
        const int c = mesh.Add(max, color);
        const int d = mesh.Add({min.x, max.y}, color);
        mesh.Triangle(a, b, c);
        mesh.Triangle(a, c, d);
        return;
    }
    const int segments = std::max(2, CircleSegments(radius, pixelsPerUnit) / 4);
    std::vector<glm::vec2> outline;
    // The order has to match the quarter turns below: corner 0 sweeps 0 to 90 degrees, so it is
    // the one at max x and max y, and the others follow by angle.
    const glm::vec2 corners[4] = {{max.x - radius, max.y - radius},
                                  {min.x + radius, max.y - radius},
                                  {min.x + radius, min.y + radius},
                                  {max.x - radius, min.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = static_cast<float>(corner) * kTwoPi / 4.0f;
        for (int i = 0; i <= segments; ++i) {
            const float angle =
                start + (kTwoPi / 4.0f) * static_cast<float>(i) / static_cast<float>(segments);
            outline.push_back(corners[corner] +
                              radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    // Convex: a fan from the centre is enough.
    const int middle = mesh.Add((min + max) * 0.5f, color);
    const int first = static_cast<int>(mesh.vertices.size());
    for (glm::vec2 p : outline) {
        mesh.Add(p, color);
    }
    const int count = static_cast<int>(outline.size());
    for (int i = 0; i < count; ++i) {
        // The modulo joins the last rim vertex to the first. Where arcs meet in one point the
        // triangle has no area and draws nothing.
        mesh.Triangle(middle, first + i, first + (i + 1) % count);
    }
}

void Tessellate::Polyline(Mesh& mesh, std::span<const glm::vec2> points, float width,
                          const Color& color, bool closed, float pixelsPerUnit) {
    if (points.empty() || width <= 0.0f) {
        return;
    }
    const float half = width * 0.5f;
    const int capSegments = CircleSegments(half, pixelsPerUnit);
    const std::size_t count = points.size();
    // A closed line gets one more segment, from the last point to the first. A single point has no
    // segment to draw and ends up as a round dot.
    const std::size_t segmentsCount = closed ? count : count - 1;
    for (std::size_t i = 0; i < segmentsCount; ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[(i + 1) % count];
        const glm::vec2 along = b - a;
        const float length = glm::length(along);
        // Repeated points have no direction, and dividing by their length would spoil the
        // vertices; the discs below still cover them.
        if (length <= 1e-6f) {
            continue;
        }
        // Perpendicular to the segment and half the width long. From (0, 0) to (10, 0) with width
        // 4 it is (0, 2), so the quad spans y from -2 to 2.
        const glm::vec2 normal = glm::vec2(-along.y, along.x) / length * half;
        const int v0 = mesh.Add(a + normal, color);
        const int v1 = mesh.Add(b + normal, color);
        const int v2 = mesh.Add(b - normal, color);
        const int v3 = mesh.Add(a - normal, color);
        mesh.Triangle(v0, v1, v2);
        mesh.Triangle(v0, v2, v3);
    }
    // Round joins and caps: a disc at every point covers the gaps between segment quads.
    for (std::size_t i = 0; i < count; ++i) {
        Arc(mesh, points[i], half, 0.0f, kTwoPi, capSegments, color);
    }
}

}  // namespace engine
