#pragma once

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/resources/EnumNames.h"

namespace engine {

enum class AttachmentShape { Box, Circle, Polygon, Capsule, Line };

// A shape a slot shows, in its bone's space: placed at `offset`, turned by `rotation`
// degrees. Box: `size` with `cornerRadius`; Circle: `radius`; Polygon: `points` (simple,
// either winding); Capsule: `size`, round along its longer side; Line: a thick line through
// `points` of `width` (closed or not) with round joins and caps.
// Closed shapes are filled with `fill` and inked with an `outline` of `outlineWidth` world
// units centred on their edge; a line is `fill` coloured with the outline around it.
// Attachments are immutable once loaded and shared between skins.
struct Attachment {
    std::string name;
    AttachmentShape shape = AttachmentShape::Box;
    glm::vec2 offset{0.0f};
    float rotation = 0.0f;
    glm::vec2 size{1.0f, 1.0f};
    float radius = 0.5f;
    float cornerRadius = 0.0f;
    std::vector<glm::vec2> points;
    float width = 0.1f;
    bool closed = false;
    Color fill{1, 1, 1, 1};
    Color outline{0.169f, 0.137f, 0.125f, 1.0f};
    float outlineWidth = 0.06f;
};

// Appends the outline of a Box, Circle or Capsule to `out` (nothing for the others), in the
// attachment's own space before its offset and rotation, pushed outwards by `grow` (inwards
// when negative; radii stop at zero). The point count depends only on the shape and
// `segments` (points on a full circle, rounded to a multiple of 4 within 8..64), so a grown
// and a shrunk outline pair up point for point.
void AppendOutline(const Attachment& attachment, float grow, int segments,
                   std::vector<glm::vec2>& out);

}  // namespace engine

template <>
struct engine::EnumNames<engine::AttachmentShape> {
    static constexpr std::array<std::string_view, 5> names{"box", "circle", "polygon", "capsule",
                                                           "line"};
};
