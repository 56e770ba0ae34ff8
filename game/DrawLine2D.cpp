/*
 * Turns a held pointer into a line and hands it to physics on release. Update runs the stroke: a
 * press on free ground calls StartStroke, each tick with the button held calls Extend, and lifting
 * calls Release. Extend checks the move with Blocked, then grows the point list, the drawn
 * segments, the collider outline and the mass together. Input counts only while GameControler is
 * in WAITINGDRAW with the in-game menu shown and canDraw set, and Release ends that by moving the
 * round to FALLING.
 */
#include "game/DrawLine2D.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "audio/Vibration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/resources/Instantiate.h"
#include "game/GameControler.h"
#include "game/LineOutline.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {

// Within this distance of the last accepted point a paused stroke draws again.
constexpr float kResumeDistance = 0.5f;
constexpr float kSegmentWidth = 0.3f;
constexpr int kLineLayer = 20;

// A null collider has no tag, so callers can pass a hit without checking it first.
bool HasTag(const engine::Collider* collider, std::string_view tag) {
    return collider && collider->sceneObject().tag == tag;
}

// Without a main camera the raw pixel position is returned, so the result is in world units only
// when a camera exists.
glm::vec2 PointerInWorld() {
    const engine::Camera* camera = engine::Camera::main();
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
    const glm::vec2 pixel = engine::Input::mousePosition();
    return camera ? camera->ScreenToWorld(pixel, screen) : pixel;
}

}  // namespace

void DrawLine2D::Awake() {
    engine::Log::Warning(
        "DrawLine: Line Renderer not assigned, Adding and Using default Line Renderer.");
    m_LineRenderer.clear();
    m_Points.clear();
    Reset();
}

// Also undoes what falling did to the object: back at x = y = 0 and unrotated, its local space
// matches the world's in the plane (given an unscaled, unmoved parent), and new segments line up
// with the pointer. Depth (z) is kept.
void DrawLine2D::Reset() {
    transform().SetPosition({0.0f, 0.0f, transform().position().z});
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (auto& segment : m_LineRenderer) {
        if (segment) {
            engine::Destroy(segment->sceneObject());
        }
    }
    m_LineRenderer.clear();
    m_Points.clear();
}

void DrawLine2D::Update() {
    GameControler& game = GameControler::Instance();
    if (game.m_state != STATE::WAITINGDRAW || !game.IngameMMShow || !game.canDraw) {
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        const glm::vec2 p = PointerInWorld();
        // One collider with another tag under the pointer is enough to refuse the press; the
        // line's own "ObjectDraw" collider does not count.
        for (const engine::Collider* hit : engine::Physics2D::OverlapPoint(p)) {
            if (!HasTag(hit, "ObjectDraw")) {
                return;
            }
        }
        StartStroke(p);
    }
    if (!m_isStartDraw) {
        return;
    }
    if (engine::Input::GetMouseButton(0)) {
        Extend(PointerInWorld());
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        Release();
    }
}

void DrawLine2D::StartStroke(glm::vec2 p) {
    m_isStartDraw = true;
    full_ = false;
    Reset();
    m_lastPoint = p;
    m_Points = {p};
    if (!m_EdgeCollider2D && m_AddCollider) {
        engine::Log::Warning(
            "DrawLine: Edge Collider 2D not assigned, Adding and Using default Edge Collider 2D.");
        auto& collider = sceneObject().AddComponent<engine::PolygonCollider>();
        collider.SetPoints({{10.0f, 0.0f}, {11.0f, 0.0f}});
        m_EdgeCollider2D = &collider;
    }
    if (m_EdgeCollider2D && m_AddCollider) {
        // The outline is a band around the points: as the line grows, only its end is rebuilt.
        m_EdgeCollider2D->SetBand(true);
    }
    GameControler& game = GameControler::Instance();
    game.ShowIngameMM();
    if (auto* body = sceneObject().GetComponent<engine::PhysicsBody>()) {
        // Static keeps the unfinished line from falling while it is drawn. The mass starts again
        // at drawMass, and Extend adds drawSpeedUpMass with each point that reaches the collider:
        // three such points ask for drawMass + 3 * drawSpeedUpMass.
        body->SetBodyType(engine::BodyType::Static);
        body->SetMass(game.drawMass);
    }
}

// Tests the whole way between the two points, not just its end, so a fast swipe cannot jump over a
// thin wall between two ticks. Hits with other tags, the line itself included, are passed over.
bool DrawLine2D::Blocked(glm::vec2 from, glm::vec2 to) const {
    const float distance = glm::length(to - from);
    for (const auto& hit : engine::Physics2D::RaycastAll(from, to - from, distance)) {
        if (HasTag(hit.collider, "Wall") || HasTag(hit.collider, "Enemy")) {
            return true;
        }
    }
    return false;
}

// A blocked move pauses the stroke until the pointer is back within kResumeDistance of the last
// accepted point. With that point at (0, 0), a blocked move to (2, 0) pauses; a return to (0.3, 0)
// lifts the pause but adds nothing yet, because drawable was worked out before; the next free move
// draws.
void DrawLine2D::Extend(glm::vec2 q) {
    const bool blocked = Blocked(m_lastPoint, q);
    const float d = glm::length(q - m_lastPoint);
    // Exact comparison: a finger held still reports the same position again and must not add
    // zero-length segments.
    const bool known = std::find(m_Points.begin(), m_Points.end(), q) != m_Points.end();
    const bool drawable = !blocked && !known && !m_stopDraw;
    // Tested before the point is added, so m_Points never grows past kMaxPoints here; full_ keeps
    // the warning to one per stroke.
    if (drawable && m_Points.size() >= kMaxPoints) {
        if (!full_) {
            full_ = true;
            engine::Log::Warning("DrawLine: the line is full at {} points; it draws no further",
                                 kMaxPoints);
            SoundManager::Instance().StopSFXPen();
        }
    } else if (drawable) {
        SoundManager::Instance().PlaySFXPen();
        m_Points.push_back(q);
        // Needs the old m_lastPoint as its start, so that is moved on only further down.
        AddSegment(m_lastPoint, q);
        if (m_EdgeCollider2D && m_AddCollider && m_Points.size() >= 2) {
            m_EdgeCollider2D->SetPoints(LineOutline(m_Points));
            if (auto* body = sceneObject().GetComponent<engine::PhysicsBody>()) {
                body->SetMass(body->mass() + GameControler::Instance().drawSpeedUpMass);
            }
        }
        m_lastPoint = q;
        if (VesperSave::Instance().m_HapticEnable) {
            Vibration::Vibrate();
        }
    }
    if (blocked) {
        SoundManager::Instance().StopSFXPen();
        m_stopDraw = true;
    }
    if (d < kResumeDistance && m_stopDraw) {
        m_stopDraw = false;
    }
}

// Also runs after a tap without movement: the round then falls with a single point and no segment.
void DrawLine2D::Release() {
    SoundManager::Instance().StopSFXPen();
    GameControler& game = GameControler::Instance();
    if (auto* body = sceneObject().GetComponent<engine::PhysicsBody>()) {
        body->SetBodyType(engine::BodyType::Dynamic);
        body->SetGravityScale(game.m_Gravity);
    }
    game.canDraw = false;
    game.m_state = STATE::FALLING;
    m_isStartDraw = false;
}

void DrawLine2D::AddSegment(glm::vec2 a, glm::vec2 b) {
    engine::SceneObject* segmentObject = nullptr;
    if (objectTempt) {
        segmentObject = &engine::Instantiate(*objectTempt, &sceneObject());
        segmentObject->SetActive(true);
    } else {
        segmentObject = &engine::SceneObject::Create("Segment", &sceneObject());
    }
    auto& segment = segmentObject->AddComponent<engine::SegmentRenderer>();
    segment.layer = kLineLayer;
    // Local positions make the segments move and turn with the line object once its body falls.
    segment.useWorldSpace = false;
    segment.width = kSegmentWidth;
    segment.color = m_material;
    // Segments are kept in the line object's space, which sits at the origin while drawing.
    const glm::vec3 localA = sceneObject().transform().InverseTransformPoint({a, 0.0f});
    const glm::vec3 localB = sceneObject().transform().InverseTransformPoint({b, 0.0f});
    // The positions are relative to the segment's own object, so its offset within the line is
    // taken off: a local point at x = 2 under a segment object at x = 0.5 becomes 1.5.
    segment.SetPositions({localA - segmentObject->transform().localPosition,
                          localB - segmentObject->transform().localPosition});
    m_LineRenderer.emplace_back(&segment);
}

}  // namespace inkguard
