#include "engine/physics/PolygonCollider.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BodyPose.h"

namespace engine {

namespace {

std::vector<glm::vec2> Placed(const std::vector<glm::vec2>& outline, const Placement& toBody,
                              glm::vec2 offset) {
    std::vector<glm::vec2> placed;
    placed.reserve(outline.size());
    for (const glm::vec2& p : outline) {
        placed.push_back(toBody.Apply(p + offset));
    }
    return placed;
}

// Steps of the path in a band's whole sections, largest first; the last section takes the rest.
// Few large sections make few pieces; small ones near the end keep each rebuild cheap.
constexpr std::array<std::size_t, 3> kBandBlocks{256, 64, 16};

struct Span {
    std::size_t first;
    std::size_t end;
};

// The sections of a band whose path has `points` points, as spans of path indices, from its
// start. A whole section ends two points or more before the path's end: the corners at a point
// depend on the step after it, and once that is drawn they stay.
std::vector<Span> BandSpans(std::size_t points) {
    std::vector<Span> spans;
    if (points < 2) {
        return spans;
    }
    std::size_t first = 0;
    for (const std::size_t block : kBandBlocks) {
        while (first + block + 2 <= points) {
            spans.push_back({first, first + block});
            first += block;
        }
    }
    spans.push_back({first, points - 1});
    return spans;
}

// Where the path doubles back its two sides meet, and the band there encloses nothing its
// decomposition keeps: such steps get a strip along their side, so the whole band blocks.
void AddThinSteps(const std::vector<glm::vec2>& placed, Span span, ShapeList& shapes) {
    const std::size_t last = 2 * (placed.size() / 2) - 1;
    const auto area = [](glm::dvec2 a, glm::dvec2 b, glm::dvec2 c) {
        const glm::dvec2 u = b - a;
        const glm::dvec2 v = c - a;
        return 0.5 * std::abs(u.x * v.y - u.y * v.x);
    };
    for (std::size_t i = span.first + 1; i <= span.end; ++i) {
        const glm::dvec2 side0(placed[i - 1]);
        const glm::dvec2 side1(placed[i]);
        const glm::dvec2 other1(placed[last - i]);
        const glm::dvec2 other0(placed[last - i + 1]);
        const double length = std::max(glm::length(side1 - side0), glm::length(other1 - other0));
        const double width =
            (area(side0, side1, other1) + area(side0, other1, other0)) / std::max(length, 1e-9);
        if (width < b2_linearSlop) {
            if (auto strip = Strip(side0, side1)) {
                shapes.AddPiece(*strip);
            }
        }
    }
}

void HashOutline(const std::vector<glm::vec2>& outline, ShapeHash& hash) {
    hash.Add(static_cast<int>(outline.size()));
    for (const glm::vec2& p : outline) {
        hash.Add(p);
    }
}

}  // namespace

void PolygonCollider::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider::SetPaths(std::vector<std::vector<glm::vec2>> paths) {
    paths_ = std::move(paths);
    ShapeChanged();
}

void PolygonCollider::SetBand(bool band) {
    if (band == band_) {
        return;
    }
    band_ = band;
    ShapeChanged();
}

void PolygonCollider::BuildShapes(const Placement& toBody, ShapeList& shapes) const {
    std::vector<std::vector<glm::vec2>> outlines;
    outlines.reserve(1 + paths_.size());
    bool dropped = false;
    bool cut = false;
    if (band_) {
        const std::vector<glm::vec2> placed = Placed(points_, toBody, offset());
        dropped = BuildBand(placed, shapes);
        cut = points_.size() > kMaxOutlinePoints;
    } else {
        sections_.clear();
        if (!points_.empty()) {
            outlines.push_back(Placed(points_, toBody, offset()));
        }
    }
    for (const auto& path : paths_) {
        outlines.push_back(Placed(path, toBody, offset()));
    }
    if (!outlines.empty()) {
        const Decomposition decomposition = DecomposeOutlines(outlines);
        dropped = dropped || decomposition.droppedPoints;
        cut = cut || decomposition.truncated;
        for (const ConvexPiece& piece : decomposition.pieces) {
            shapes.AddPiece(piece);
        }
    }
    if (dropped) {
        Log::Warning(
            "PolygonCollider on '{}' has points that are not finite or too far out; "
            "they are left out",
            name());
    }
    if (cut && !warnedOfLength_) {
        Log::Warning(
            "PolygonCollider on '{}' has more than {} points; those past them are left out", name(),
            kMaxOutlinePoints);
    }
    warnedOfLength_ = cut;
    if (shapes.shapes().empty() && (!points_.empty() || !paths_.empty())) {
        shapes.CountRejected(1);
    }
}

bool PolygonCollider::BuildBand(const std::vector<glm::vec2>& placed, ShapeList& shapes) const {
    // Corner i of the path's one side faces corner last - i of the other.
    const std::size_t pathPoints = placed.size() / 2;
    const std::size_t last = 2 * pathPoints - 1;
    const std::vector<Span> spans = BandSpans(std::min(pathPoints, kMaxOutlinePoints / 2));
    sections_.resize(spans.empty() && !placed.empty() ? 1 : spans.size());
    std::vector<glm::vec2> ring;
    bool dropped = false;
    for (std::size_t j = 0; j < sections_.size(); ++j) {
        if (spans.empty()) {
            // Too short to be a band: one section as it is.
            ring = placed;
        } else {
            const auto [first, end] = spans[j];
            ring.assign(placed.begin() + static_cast<std::ptrdiff_t>(first),
                        placed.begin() + static_cast<std::ptrdiff_t>(end + 1));
            ring.insert(ring.end(), placed.begin() + static_cast<std::ptrdiff_t>(last - end),
                        placed.begin() + static_cast<std::ptrdiff_t>(last - first + 1));
            if (first == 0 && placed.size() % 2 == 1) {
                ring.push_back(placed.back());
            }
        }
        Section& section = sections_[j];
        if (section.ring != ring) {
            section.ring = ring;
            section.shapes = ShapeList();
            const Decomposition decomposition = DecomposeOutlines({&section.ring, 1});
            for (const ConvexPiece& piece : decomposition.pieces) {
                section.shapes.AddPiece(piece);
            }
            if (!spans.empty() && !decomposition.usedStrips) {
                AddThinSteps(placed, spans[j], section.shapes);
            }
            section.droppedPoints = decomposition.droppedPoints;
        }
        shapes.Append(section.shapes);
        dropped = dropped || section.droppedPoints;
    }
    return dropped;
}

void PolygonCollider::HashShapeFields(ShapeHash& hash) const {
    HashOutline(points_, hash);
    hash.Add(static_cast<int>(paths_.size()));
    for (const auto& path : paths_) {
        HashOutline(path, hash);
    }
    hash.Add(band_ ? 1 : 0);
}

}  // namespace engine
