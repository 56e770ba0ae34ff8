/*
 * Turns a seed into a plausible pen stroke near the hero or a hazard. MakeRandomStroke takes the
 * shape and the anchor from one SeededDraws, then hands the same generator to Shape, which draws
 * sizes and offsets and lays out the points. Straight-sided shapes go through AppendPath, while
 * arcs and scribbles place their own points. Each draw advances the shared state, so adding or
 * removing one changes the strokes that existing seeds give.
 */
#include "probe/RandomStroke.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

#include "probe/SeededDraws.h"

namespace inkguard {

namespace {

constexpr float kSpacing = 0.25f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// The part of the screen a stroke can be drawn on (the camera shows about ±5.6 by ±10).
constexpr glm::vec2 kFieldMin{-5.3f, -9.0f};
constexpr glm::vec2 kFieldMax{5.3f, 8.5f};

glm::vec2 Direction(float degrees) {
    return {std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)};
}

std::vector<glm::vec2> Shape(StrokeShape shape, glm::vec2 anchor, SeededDraws& draws) {
    std::vector<glm::vec2> points;
    switch (shape) {
        case StrokeShape::Roof: {
            const glm::vec2 centre =
                anchor + glm::vec2(draws.Between(-1.5f, 1.5f), draws.Between(1.8f, 4.5f));
            // Half the length along the tilt: a drawn length of 4.0 reaches 2.0 to each side of
            // the centre.
            const glm::vec2 half =
                Direction(draws.Between(-20.0f, 20.0f)) * (draws.Between(1.2f, 5.0f) * 0.5f);
            AppendPath(points, {centre - half, centre + half});
            break;
        }
        case StrokeShape::Wall: {
            const float side = draws.Chance(0.5) ? -1.0f : 1.0f;
            const glm::vec2 foot =
                anchor + glm::vec2(side * draws.Between(0.7f, 3.0f), draws.Between(0.0f, 0.6f));
            const glm::vec2 up = Direction(90.0f + draws.Between(-12.0f, 12.0f));
            AppendPath(points, {foot, foot + up * draws.Between(1.5f, 5.0f)});
            break;
        }
        case StrokeShape::Ramp: {
            const float side = draws.Chance(0.5) ? -1.0f : 1.0f;
            const glm::vec2 start =
                anchor + glm::vec2(side * draws.Between(0.5f, 3.0f), draws.Between(0.0f, 3.0f));
            const float angle = draws.Between(15.0f, 70.0f);
            // Ramps rise towards the anchor from either side: one starting on the right with angle
            // 30 heads along 150 degrees, up and to the left.
            const glm::vec2 along = Direction(side > 0 ? 180.0f - angle : angle);
            AppendPath(points, {start, start + along * draws.Between(1.5f, 4.0f)});
            break;
        }
        case StrokeShape::Arc: {
            const glm::vec2 centre =
                anchor + glm::vec2(draws.Between(-1.0f, 1.0f), draws.Between(0.5f, 2.0f));
            const float radius = draws.Between(1.2f, 3.0f);
            const float start = draws.Between(0.0f, 180.0f);
            const float span = draws.Between(90.0f, 220.0f) * (draws.Chance(0.5) ? 1.0f : -1.0f);
            // Arc length over spacing, cut to a whole number: 90 degrees at radius 1.2 is about
            // 1.88 long, which gives 7 steps and 8 points.
            const int steps =
                std::max(2, static_cast<int>(std::abs(span) * kDegrees * radius / kSpacing));
            for (int s = 0; s <= steps; ++s) {
                const float a = start + span * static_cast<float>(s) / static_cast<float>(steps);
                points.push_back(centre + Direction(a) * radius);
            }
            break;
        }
        case StrokeShape::Box: {
            const float halfWidth = draws.Between(0.7f, 1.5f);
            const float height = draws.Between(2.4f, 4.2f);
            // The base shifts sideways by at most 0.5 and each side stands at least 0.7 from it,
            // so the anchor starts out at least 0.2 inside both. The bottom stays open.
            const glm::vec2 base = anchor + glm::vec2(draws.Between(-0.5f, 0.5f), 0.05f);
            AppendPath(points,
                       {base + glm::vec2(-halfWidth, 0), base + glm::vec2(-halfWidth, height),
                        base + glm::vec2(halfWidth, height), base + glm::vec2(halfWidth, 0)});
            break;
        }
        case StrokeShape::Scribble: {
            glm::vec2 at =
                anchor + glm::vec2(draws.Between(-3.0f, 3.0f), draws.Between(0.0f, 4.0f));
            float heading = draws.Between(0.0f, 360.0f);
            const int count = draws.Between(10, 60);
            for (int s = 0; s < count; ++s) {
                points.push_back(at);
                heading += draws.Between(-50.0f, 50.0f);
                at += Direction(heading) * kSpacing;
            }
            break;
        }
    }
    return points;
}

}  // namespace

void AppendPath(std::vector<glm::vec2>& out, const std::vector<glm::vec2>& corners) {
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const glm::vec2 from = corners[i];
        const glm::vec2 to = corners[i + 1];
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        // Rounding up keeps gaps within the spacing: a length of 0.6 gets 3 steps of 0.2. The
        // minimum of 1 avoids dividing by zero when two corners coincide.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kSpacing)));
        // A segment's start is the previous segment's end, so it is added only to an empty list.
        // Points already in the caller's list count too: the first corner is then left out.
        for (int s = (out.empty() ? 0 : 1); s <= steps; ++s) {
            out.push_back(from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps)));
        }
    }
}

std::string_view StrokeShapeName(StrokeShape shape) {
    static constexpr std::array<std::string_view, 6> names{"arc",  "roof", "wall",
                                                           "ramp", "box",  "scribble"};
    return names[static_cast<std::size_t>(shape)];
}

RandomStroke MakeRandomStroke(glm::vec2 hero, const std::vector<glm::vec2>& hazards,
                              std::uint64_t seed) {
    SeededDraws draws(seed);
    RandomStroke stroke;
    // Both ends are included, so this covers the six enum values; a new shape needs a higher bound
    // here and a name in the table above, at its enum position.
    stroke.shape = static_cast<StrokeShape>(draws.Between(0, 5));
    glm::vec2 anchor = hero;
    // Without hazards this chance is not drawn, so the draws that follow shift for the same seed.
    if (!hazards.empty() && draws.Chance(1.0 / 3.0)) {
        anchor = hazards[static_cast<std::size_t>(
            draws.Between(0, static_cast<int>(hazards.size()) - 1))];
    }
    stroke.points = Shape(stroke.shape, anchor, draws);
    for (glm::vec2& p : stroke.points) {
        // Points beyond the field are moved to its edge, not dropped, so the count stays the same.
        p = glm::clamp(p, kFieldMin, kFieldMax);
    }
    return stroke;
}

}  // namespace inkguard
