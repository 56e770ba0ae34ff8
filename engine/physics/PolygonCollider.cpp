#include "engine/physics/PolygonCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/Decomposition.h"
#include "engine/physics/ShapeList.h"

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

void PolygonCollider::BuildShapes(const Placement& toBody, ShapeList& shapes) const {
    std::vector<std::vector<glm::vec2>> outlines;
    outlines.reserve(1 + paths_.size());
    if (!points_.empty()) {
        outlines.push_back(Placed(points_, toBody, offset()));
    }
    for (const auto& path : paths_) {
        outlines.push_back(Placed(path, toBody, offset()));
    }
    if (outlines.empty()) {
        return;
    }
    const Decomposition decomposition = DecomposeOutlines(outlines);
    if (decomposition.droppedPoints) {
        Log::Warning(
            "PolygonCollider on '{}' has points that are not finite or too far out; "
            "they are left out",
            name());
    }
    if (decomposition.pieces.empty()) {
        shapes.CountRejected(1);
    }
    for (const ConvexPiece& piece : decomposition.pieces) {
        shapes.AddPiece(piece);
    }
}

void PolygonCollider::HashShapeFields(ShapeHash& hash) const {
    HashOutline(points_, hash);
    hash.Add(static_cast<int>(paths_.size()));
    for (const auto& path : paths_) {
        HashOutline(path, hash);
    }
}

}  // namespace engine
