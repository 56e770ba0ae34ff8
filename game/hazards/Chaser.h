#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "game/STATE.h"
#include "game/hazards/Hazard.h"

namespace engine {
struct Contact;
class Transform;
}  // namespace engine

namespace inkguard {

// The distance between two world points as the chasers measure it: both mapped into the
// camera's space (when there is one), then x and y only. Depth orders drawing and must never
// change an attack.
float PlaneDistance(const glm::vec3& a, const glm::vec3& b, const engine::Transform* camera);

// What the car, the killer and the wolf share: a body frozen until the round falls, a run
// started by the first touch of a wall or the line, a constant horizontal speed under gravity,
// animations on track 1 and the effects of a violent death. A piece the template lacks (body,
// animator, reference) is named in one warning and the step that needs it is skipped.
class Chaser : public engine::Behaviour, public Hazard {
protected:
    // The common start rule's test: the other collider's object is tagged "Wall" or
    // "ObjectDraw" and the round is falling.
    static bool TouchStartsRun(const engine::Contact& contact);
    // Whether the other side's tag is one a killer or a wolf dies of while it runs or attacks.
    static bool TagKills(std::string_view tag);
    static bool RoundIs(STATE state);
    // A draw from 0 to 9; the chasers split it into 0-4 and 5-9.
    static int Draw();

    engine::PhysicsBody* body() const;
    void SetBodyType(engine::BodyType type) const;
    // The running rule: horizontal speed toward `left` or right, vertical velocity kept.
    void Run(bool left, float speed) const;
    // Track 1: replace what plays, or queue behind it.
    void SetAnimation(const std::string& animation, bool loop);
    void AddAnimation(const std::string& animation, bool loop);
    // Whether `target` is within `reach` (inclusive) of this chaser. Without a target: false.
    bool WithinReach(const engine::Ref<engine::SceneObject>& target, const char* field,
                     float reach);
    // A copy of `expTemp` beside the chaser (depth -1) playing "exp_2" or "exp_3".
    void Explode(const engine::Ref<engine::SceneObject>& expTemp);
    // A copy of `bloodTemp` on the chaser at the first contact point, up along the normal.
    void Bleed(const engine::Ref<engine::SceneObject>& bloodTemp, const engine::Contact& contact);
    // One warning per missing piece and chaser: "<Kind> on '<path>' has no <what>; ...".
    void WarnMissing(std::string_view what, std::string_view skipped);

private:
    MissingPieces missing_;
};

}  // namespace inkguard
