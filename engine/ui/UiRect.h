#pragma once

#include <glm/glm.hpp>

#include <optional>

namespace engine {

// An axis-aligned rectangle. Canvas rectangles are in canvas units with y up; screen
// rectangles are in pixels from the top-left corner with y down.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Half-open, so two rectangles that share an edge never both claim a point.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    UiRect Intersect(const UiRect& other) const {
        const glm::vec2 lo = glm::max(min, other.min);
        return {lo, glm::max(lo, glm::min(max, other.max))};
    }
    bool operator==(const UiRect&) const = default;
};

// A clip in force while walking the UI: nothing means no clip.
using UiClip = std::optional<UiRect>;

}  // namespace engine
