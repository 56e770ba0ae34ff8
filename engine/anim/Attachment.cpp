/*
 * Builds outlines of boxes, circles and capsules out of arcs taken from cached unit circle points.
 * AppendOutline settles the segment count and the shape helpers place the arcs, going round by
 * increasing angle. The helpers rely on that count being a multiple of 4 and no more than
 * kMaxSegments, because they index the circle by quarters and halves.
 */
#include "engine/anim/Attachment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kMaxSegments = 64;

// Points k * 2pi / segments of the unit circle, made once per count: every frame draws
// hundreds of arcs and the angles repeat.
const std::vector<glm::vec2>& UnitCircle(int segments) {
    // Sized once for every count up to the maximum, so the outer vector does not grow and returned
    // references stay valid.
    static std::vector<std::vector<glm::vec2>> tables(kMaxSegments + 1);
    std::vector<glm::vec2>& table = tables[static_cast<std::size_t>(segments)];
    if (table.empty()) {
        const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
        for (int k = 0; k < segments; ++k) {
            const float angle = step * static_cast<float>(k);
            table.emplace_back(std::cos(angle), std::sin(angle));
        }
    }
    return table;
}

// An arc of `count` + 1 points starting at table index `first`.
void AppendArc(std::vector<glm::vec2>& out, glm::vec2 center, float radius, int first, int count,
               int segments) {
    const auto& circle = UnitCircle(segments);
    // Both ends of the arc are included. The remainder wraps an arc that closes the circle: 16
    // segments from 12 with a count of 4 use points 12 to 15 and then 0.
    for (int k = 0; k <= count; ++k) {
        out.push_back(center + radius * circle[static_cast<std::size_t>((first + k) % segments)]);
    }
}

void AppendBox(const Attachment& a, float grow, int segments, std::vector<glm::vec2>& out) {
    const glm::vec2 half0 = glm::max(a.size * 0.5f, glm::vec2(0.0f));
    const float corner0 = std::clamp(a.cornerRadius, 0.0f, std::min(half0.x, half0.y));
    // Offsetting a rounded box keeps its corner centres and changes the corner radius.
    const glm::vec2 half = glm::max(half0 + grow, glm::vec2(0.0f));
    // A 2 by 1 box with corner 0.2 grown by 0.1 has half sizes 1.1 and 0.6 and corner 0.3. The
    // corner centres stay at 0.8 and 0.3. A sharp corner becomes round when grown.
    const float corner = std::min(std::max(corner0 + grow, 0.0f), std::min(half.x, half.y));
    const glm::vec2 c = half - corner;
    const int quarter = segments / 4;
    // Even a corner of radius zero adds all its points, on one spot, which keeps the count the
    // same for any `grow`.
    AppendArc(out, {c.x, c.y}, corner, 0, quarter, segments);
    AppendArc(out, {-c.x, c.y}, corner, quarter, quarter, segments);
    AppendArc(out, {-c.x, -c.y}, corner, 2 * quarter, quarter, segments);
    AppendArc(out, {c.x, -c.y}, corner, 3 * quarter, quarter, segments);
}

void AppendCapsule(const Attachment& a, float grow, int segments, std::vector<glm::vec2>& out) {
    const glm::vec2 size = glm::max(a.size, glm::vec2(0.0f));
    const bool vertical = size.y >= size.x;
    const float r0 = (vertical ? size.x : size.y) * 0.5f;
    // Distance from the middle to each cap's centre. A 1 by 3 capsule has radius 0.5 and reach 1.
    // Growing changes the radius alone, and a square size gives reach 0, a circle.
    const float reach = std::max(0.0f, (vertical ? size.y : size.x) * 0.5f - r0);
    const float r = std::max(0.0f, r0 + grow);
    const int half = segments / 2;
    if (vertical) {
        // The straight sides need no points of their own: they run between the end of one cap and
        // the start of the other.
        AppendArc(out, {0, reach}, r, 0, half, segments);
        AppendArc(out, {0, -reach}, r, half, half, segments);
    } else {
        // The right cap starts at the bottom of the circle, three quarters round, and passes
        // through angle 0 to the top.
        AppendArc(out, {reach, 0}, r, 3 * segments / 4, half, segments);
        AppendArc(out, {-reach, 0}, r, segments / 4, half, segments);
    }
}

}  // namespace

void AppendOutline(const Attachment& attachment, float grow, int segments,
                   std::vector<glm::vec2>& out) {
    // The integer division rounds down, so 30 becomes 28; 5 becomes 4 and is then raised to 8.
    segments = std::clamp(segments / 4 * 4, 8, kMaxSegments);
    switch (attachment.shape) {
        case AttachmentShape::Box:
            AppendBox(attachment, grow, segments, out);
            break;
        case AttachmentShape::Circle: {
            const float radius = std::max(0.0f, attachment.radius + grow);
            // AppendArc adds one point more than its count, so a full count would repeat the
            // starting point.
            AppendArc(out, {0.0f, 0.0f}, radius, 0, segments - 1, segments);
            break;
        }
        case AttachmentShape::Capsule:
            AppendCapsule(attachment, grow, segments, out);
            break;
        case AttachmentShape::Polygon:
        case AttachmentShape::Line:
            break;
    }
}

}  // namespace engine
