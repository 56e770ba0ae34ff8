#include "engine/anim/SkeletonMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/render/Tessellate.h"

namespace engine {

namespace {

constexpr float kInvisible = 0.002f;
// Pixels beyond this are far off any screen; it keeps every point of a wild pose finite.
constexpr float kFarAway = 1e7f;

bool IsDrawable(const glm::mat3& m) {
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 2; ++row) {
            if (!(std::abs(m[column][row]) < kFarAway)) {
                return false;
            }
        }
    }
    return true;
}

glm::mat3 Placement(const Attachment& a) {
    const float radians = glm::radians(a.rotation);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return glm::mat3(c, s, 0.0f, -s, c, 0.0f, a.offset.x, a.offset.y, 1.0f);
}

void ToScreen(const glm::mat3& m, std::vector<glm::vec2>& points) {
    for (glm::vec2& p : points) {
        p = glm::vec2(m * glm::vec3(p, 1.0f));
    }
}

// The radius whose curve decides how finely the shape is sampled.
float CurveRadius(const Attachment& a, float grow) {
    switch (a.shape) {
        case AttachmentShape::Circle:
            return a.radius + grow;
        case AttachmentShape::Capsule:
            return std::min(a.size.x, a.size.y) * 0.5f + grow;
        default:
            return a.cornerRadius + grow;
    }
}

// A convex outline as a fan.
void Fill(Mesh& mesh, const std::vector<glm::vec2>& points, const Color& color) {
    const int first = static_cast<int>(mesh.vertices.size());
    for (glm::vec2 p : points) {
        mesh.Add(p, color);
    }
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        mesh.Triangle(first, first + i, first + i + 1);
    }
}

// The band between two outlines of the same point count.
void Ring(Mesh& mesh, const std::vector<glm::vec2>& outer, const std::vector<glm::vec2>& inner,
          const Color& color) {
    const int n = static_cast<int>(outer.size());
    const int first = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i < n; ++i) {
        mesh.Add(outer[static_cast<std::size_t>(i)], color);
        mesh.Add(inner[static_cast<std::size_t>(i)], color);
    }
    for (int i = 0; i < n; ++i) {
        const int a = first + 2 * i;
        const int b = first + 2 * ((i + 1) % n);
        mesh.Triangle(a, b, b + 1);
        mesh.Triangle(a, b + 1, a + 1);
    }
}

glm::vec2 Normal(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    return length > 1e-6f ? glm::vec2(-along.y, along.x) / length : glm::vec2(0.0f);
}

// A closed band `width` pixels wide centred on the outline. Corners are mitred; corners
// sharper than 60 degrees (hair spikes, splat tips) are bevelled instead, as a long miter
// would poke out. Each corner adds two or four vertices, unlike round joins.
void Stroke(Mesh& mesh, const std::vector<glm::vec2>& points, float width, const Color& color) {
    const std::size_t n = points.size();
    const float half = width * 0.5f;
    const int first = static_cast<int>(mesh.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 p = points[i];
        glm::vec2 n0 = Normal(points[(i + n - 1) % n], p);
        glm::vec2 n1 = Normal(p, points[(i + 1) % n]);
        n0 = glm::length(n0) > 0.0f ? n0 : n1;
        n1 = glm::length(n1) > 0.0f ? n1 : n0;
        const glm::vec2 sum = n0 + n1;
        const float cosine = glm::dot(n0, n1);
        if (cosine > -0.5f && glm::length(sum) > 1e-6f) {
            const glm::vec2 miter = glm::normalize(sum);
            const glm::vec2 reach = miter * (half / std::max(glm::dot(miter, n1), 0.5f));
            mesh.Add(p + reach, color);
            mesh.Add(p - reach, color);
        } else {
            mesh.Add(p + n0 * half, color);
            mesh.Add(p - n0 * half, color);
            mesh.Add(p + n1 * half, color);
            mesh.Add(p - n1 * half, color);
        }
    }
    const int count = static_cast<int>(mesh.vertices.size()) - first;
    for (int a = 0; a < count; a += 2) {
        const int b = (a + 2) % count;
        mesh.Triangle(first + a, first + b, first + b + 1);
        mesh.Triangle(first + a, first + b + 1, first + a + 1);
    }
}

struct Scratch {
    std::vector<glm::vec2> outer;
    std::vector<glm::vec2> inner;
};

void DrawLine(const Attachment& a, const glm::mat3& m, float scale, float inkPixels,
              const Color& fill, const Color& ink, Mesh& mesh, Scratch& scratch) {
    scratch.outer.assign(a.points.begin(), a.points.end());
    ToScreen(m, scratch.outer);
    const float width = a.width * scale;
    if (inkPixels > 0.0f && ink.a > kInvisible) {
        Tessellate::Polyline(mesh, scratch.outer, width + inkPixels, ink, a.closed, 1.0f);
    }
    if (fill.a > kInvisible) {
        Tessellate::Polyline(mesh, scratch.outer, width, fill, a.closed, 1.0f);
    }
}

// A polygon is filled as drawn and stroked along its edge: offsetting a hand-drawn outline
// with sharp zig-zags (a fringe, a splat) folds it over itself.
void DrawPolygon(const Attachment& a, const glm::mat3& m, float inkPixels, const Color& fill,
                 const Color& ink, Mesh& mesh, Scratch& scratch) {
    scratch.outer.assign(a.points.begin(), a.points.end());
    ToScreen(m, scratch.outer);
    if (fill.a > kInvisible) {
        Tessellate::Polygon(mesh, scratch.outer, fill);
    }
    if (inkPixels > 0.0f && ink.a > kInvisible) {
        Stroke(mesh, scratch.outer, inkPixels, ink);
    }
}

// Round shapes offset cleanly: the outline is the band between the shape grown and shrunk by
// half its width, which never overlaps the fill (so fading shapes stay clean).
void DrawRound(const Attachment& a, const glm::mat3& m, float scale, float inkPixels,
               const Color& fill, const Color& ink, Mesh& mesh, Scratch& scratch) {
    const bool inked = inkPixels > 0.0f && ink.a > kInvisible;
    const float grow = inked ? inkPixels * 0.5f / scale : 0.0f;
    const int segments = Tessellate::CircleSegments(CurveRadius(a, grow), scale);
    scratch.inner.clear();
    AppendOutline(a, -grow, segments, scratch.inner);
    ToScreen(m, scratch.inner);
    if (inked) {
        scratch.outer.clear();
        AppendOutline(a, grow, segments, scratch.outer);
        ToScreen(m, scratch.outer);
        Ring(mesh, scratch.outer, scratch.inner, ink);
    }
    if (fill.a > kInvisible) {
        Fill(mesh, scratch.inner, fill);
    }
}

}  // namespace

void DrawSkeleton(const Skeleton& skeleton, const glm::mat3& toScreen, float pixelsPerUnit,
                  Mesh& mesh) {
    static Scratch scratch;
    const SkeletonData& data = skeleton.data();
    for (std::size_t i = 0; i < data.slots.size(); ++i) {
        const int slot = static_cast<int>(i);
        const Attachment* a = skeleton.GetAttachment(slot);
        if (!a) {
            continue;
        }
        const Color& tint = skeleton.SlotColor(slot);
        const Color fill = a->fill * tint;
        const Color ink = a->outline * tint;
        if (fill.a <= kInvisible && (ink.a <= kInvisible || a->outlineWidth <= 0.0f)) {
            continue;
        }
        const glm::mat3 m = toScreen * skeleton.BoneWorld(data.slots[i].bone) * Placement(*a);
        // Pixels per local unit, the mean of both axes for a squashed shape.
        const float scale = std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
        if (!(scale > 1e-3f) || !IsDrawable(m)) {
            continue;
        }
        const float inkPixels = a->outlineWidth * pixelsPerUnit;
        switch (a->shape) {
            case AttachmentShape::Line:
                DrawLine(*a, m, scale, inkPixels, fill, ink, mesh, scratch);
                break;
            case AttachmentShape::Polygon:
                DrawPolygon(*a, m, inkPixels, fill, ink, mesh, scratch);
                break;
            default:
                DrawRound(*a, m, scale, inkPixels, fill, ink, mesh, scratch);
                break;
        }
    }
}

}  // namespace engine
