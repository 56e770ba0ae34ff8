#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Color.h"
#include "engine/render/SegmentRenderer.h"

namespace inkguard {

// The player's one line. While the finger is down it follows it, one straight segment per
// accepted move, frozen in place and stopped by walls and hazards; when the finger lifts the
// whole line becomes one dynamic body and the round falls. It lives on the line's object
// (tagged "ObjectDraw") inside every stage.
class DrawLine2D : public engine::Behaviour {
public:
    // The most points a line takes, so that its outline (2n + 1 points) is one its collider
    // uses whole: past it the line is full and draws no further.
    static constexpr std::size_t kMaxPoints = (engine::kMaxOutlinePoints - 1) / 2;

    // One renderer per drawn segment, in drawing order.
    std::vector<engine::Ref<engine::SegmentRenderer>> m_LineRenderer;
    // Whether the collider follows the drawing.
    bool m_AddCollider = true;
    engine::Ref<engine::PolygonCollider> m_EdgeCollider2D;
    // Accepted finger positions, world coordinates, in order.
    std::vector<glm::vec2> m_Points;
    // The ink every segment is drawn with.
    engine::Color m_material{0.12f, 0.16f, 0.27f, 1.0f};
    // Copied once per segment; carries no renderer of its own.
    engine::Ref<engine::SceneObject> objectTempt;
    glm::vec2 m_lastPoint{0.0f};
    bool m_stopDraw = false;
    bool m_isStartDraw = false;

    const std::vector<engine::Ref<engine::SegmentRenderer>>& lineRenderer() const {
        return m_LineRenderer;
    }
    bool addCollider() const { return m_AddCollider; }
    engine::PolygonCollider* edgeCollider2D() const { return m_EdgeCollider2D.Get(); }
    const std::vector<glm::vec2>& points() const { return m_Points; }

    // Back to the origin, no segments, no points; the collider keeps its outline.
    void Reset();

protected:
    void Awake() override;
    void Update() override;

private:
    void StartStroke(glm::vec2 p);
    void Extend(glm::vec2 q);
    void Release();
    void AddSegment(glm::vec2 a, glm::vec2 b);
    bool Blocked(glm::vec2 from, glm::vec2 to) const;

    // The stroke reached kMaxPoints and said so.
    bool full_ = false;
};

}  // namespace inkguard
