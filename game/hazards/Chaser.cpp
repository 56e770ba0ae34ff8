/*
 * Supplies the steps from which the ground chasers build their behaviour: round and tag tests,
 * body control, animation, reach checks and death effects. The body, animator and camera are
 * looked up afresh on each call, so no pointer to them is kept between ticks. The state held here
 * is missing_, which remembers the warnings already given.
 */
#include "game/hazards/Chaser.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletalAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/render/Camera.h"
#include "engine/resources/Instantiate.h"
#include "game/GameControler.h"

namespace inkguard {

// World points (0, 0, 5) and (3, 4, -1) are 5 apart when camera is null, because z is dropped
// before the length is taken.
float PlaneDistance(const glm::vec3& a, const glm::vec3& b, const engine::Transform* camera) {
    const glm::vec3 from = camera ? camera->InverseTransformPoint(a) : a;
    const glm::vec3 to = camera ? camera->InverseTransformPoint(b) : b;
    return glm::length(glm::vec2(to) - glm::vec2(from));
}

bool Chaser::TouchStartsRun(const engine::Contact& contact) {
    if (!contact.otherCollider || !RoundIs(STATE::FALLING)) {
        return false;
    }
    const std::string& tag = contact.otherCollider->sceneObject().tag;
    return tag == "Wall" || tag == "ObjectDraw";
}

bool Chaser::TagKills(std::string_view tag) {
    return tag == "ObjectTouchDie" || tag == "Bomb" || tag == "Cannon" || tag == "Rock";
}

bool Chaser::RoundIs(STATE state) {
    return GameControler::Instance().m_state == state;
}

int Chaser::Draw() {
    return engine::Random::Range(0, 10);
}

engine::PhysicsBody* Chaser::body() const {
    // A missing body was reported once when the tuning values were applied.
    return sceneObject().GetComponent<engine::PhysicsBody>();
}

void Chaser::SetBodyType(engine::BodyType type) const {
    // A null body is skipped without a word here and in Run, since ApplyBodyTuning has already
    // warned about it.
    if (engine::PhysicsBody* physics = body()) {
        physics->SetBodyType(type);
    }
}

void Chaser::Run(bool left, float speed) const {
    if (engine::PhysicsBody* physics = body()) {
        // The vertical part is read back and written unchanged so that gravity keeps building up:
        // running left at speed 3 while falling at -2 sets (-3, -2).
        physics->SetVelocity({left ? -speed : speed, physics->velocity().y});
    }
}

void Chaser::SetAnimation(const std::string& animation, bool loop) {
    if (auto* skeleton = sceneObject().GetComponentInChildren<engine::SkeletalAnimator>()) {
        skeleton->SetAnimation(1, animation, loop);
    } else {
        WarnMissing("skeletal animator", "it plays no animation");
    }
}

void Chaser::AddAnimation(const std::string& animation, bool loop) {
    if (auto* skeleton = sceneObject().GetComponentInChildren<engine::SkeletalAnimator>()) {
        skeleton->AddAnimation(1, animation, loop, 0.0f);
    } else {
        WarnMissing("skeletal animator", "it plays no animation");
    }
}

bool Chaser::WithinReach(const engine::Ref<engine::SceneObject>& target, const char* field,
                         float reach) {
    if (!target) {
        WarnMissing(field, "it never attacks");
        return false;
    }
    const engine::Camera* camera = engine::Camera::main();
    // A missing camera costs a warning but not the check: the null transform passed below makes
    // PlaneDistance compare world x and y.
    if (!camera) {
        WarnMissing("main camera", "distances are measured in the world plane");
    }
    const float distance = PlaneDistance(target->transform().position(), transform().position(),
                                         camera ? &camera->transform() : nullptr);
    return distance <= reach;
}

void Chaser::Explode(const engine::Ref<engine::SceneObject>& expTemp) {
    if (!expTemp) {
        WarnMissing("expTemp", "no explosion is shown");
        return;
    }
    // Draws 0 to 4 choose "exp_2" and 5 to 9 choose "exp_3", five values each. A false result
    // still leaves the copy in place; it just has no animator to play on.
    if (!SpawnEffect(*expTemp, sceneObject(), Draw() <= 4 ? "exp_2" : "exp_3")) {
        WarnMissing("skeletal animator on expTemp", "the explosion does not play");
    }
}

void Chaser::Bleed(const engine::Ref<engine::SceneObject>& bloodTemp,
                   const engine::Contact& contact) {
    if (!bloodTemp) {
        WarnMissing("bloodTemp", "no blood is shown");
        return;
    }
    engine::SceneObject& blood = engine::Instantiate(*bloodTemp, &sceneObject());
    // A contact that reports no points falls back to the chaser's own position.
    const glm::vec2 at =
        contact.pointCount > 0 ? contact.points[0] : glm::vec2(transform().position());
    blood.transform().SetPosition({at, 0.0f});
    // Up along the contact normal.
    const float degrees = glm::degrees(std::atan2(contact.normal.y, contact.normal.x)) - 90.0f;
    // The 90 degrees are taken off because an unrotated copy points up, not right: normal (0, 1)
    // gives 0 and leaves it upright, while normal (1, 0) gives -90 and turns its up side to the
    // right. The quaternion is built from Euler angles in radians, hence the conversion.
    blood.transform().SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, degrees))));
    blood.SetActive(true);
}

void Chaser::WarnMissing(std::string_view what, std::string_view skipped) {
    // Repeats are recognised by the text of what, so SetAnimation and AddAnimation, which pass the
    // same text, share a single warning.
    missing_.Warn(*this, what, skipped);
}

}  // namespace inkguard
