/*
 * Runs the hero from its first pose to its death. Awake dresses it from the saved profile, copies
 * physics values from GameControler, makes the body static and takes status and stand-on object
 * from the Stage. Update then follows that object, while contacts and triggers choose a death by
 * tag and by the same status. Both handlers need Reacts() to hold; contacts also need an animation
 * on track 0 that matches "idle", so that animation's name serves as state.
 */
#include "game/Character.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/resources/Instantiate.h"
#include "game/GameControler.h"
#include "game/Stage.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {

// The furthest a hero follows its stand-on object in one tick.
constexpr float kFollowStep = 0.03f;

// Each call rolls again, so a caller with several thresholds must store the result; testing fresh
// draws in turn would skew the shares.
int Draw() {
    return engine::Random::Range(0, 10);
}

// Index 3 gives "skin_3/skin_3_body" in ChangeSkin, while 0 or a negative index gives
// "skin_default/skin_default_body".
std::string SkinIndex(int index) {
    return index > 0 ? std::to_string(index) : "default";
}

// A collider may sit on a part below the object that carries the body, and the tag wanted is the
// body's. Without a body the collider's own object stands in.
engine::SceneObject& OwnerOf(engine::Collider& collider) {
    engine::PhysicsBody* body = collider.sceneObject().GetComponentInParent<engine::PhysicsBody>();
    return body ? body->sceneObject() : collider.sceneObject();
}

}  // namespace

// Looked up on every call and null when there is no such component, which is why each caller
// checks.
engine::SkeletalAnimator* Character::animator() const {
    return sceneObject().GetComponentInChildren<engine::SkeletalAnimator>();
}

engine::PhysicsBody* Character::body() const {
    return sceneObject().GetComponent<engine::PhysicsBody>();
}

engine::CompositeCollider* Character::composite() const {
    return sceneObject().GetComponent<engine::CompositeCollider>();
}

std::string Character::CurrentAnimation() const {
    const engine::SkeletalAnimator* skeleton = animator();
    return skeleton ? skeleton->CurrentName(0) : std::string{};
}

void Character::ChangeAnim(const std::string& animName, bool loop) {
    if (engine::SkeletalAnimator* skeleton = animator()) {
        skeleton->SetAnimation(0, animName, loop);
    }
}

void Character::ChangeSkin(int hair, int body) {
    engine::SkeletalAnimator* skeleton = animator();
    if (!skeleton) {
        return;
    }
    const std::string b = SkinIndex(body);
    const std::string h = SkinIndex(hair);
    skeleton->SetSkins(
        {"skin_" + b + "/skin_" + b + "_body", "skin_" + h + "/skin_" + h + "_hair"});
    // The slots are reset after the new skins are set, so the reset works from those; the update
    // then passes no elapsed time.
    skeleton->SetSlotsToSetupPose();
    skeleton->Update(0.0f);
}

void Character::Awake() {
    const VesperSave& profile = VesperSave::Instance();
    ChangeSkin(profile.m_SkinHairSelected, profile.m_SkinBodySelected);
    const GameControler& game = GameControler::Instance();
    if (engine::PhysicsBody* physics = body()) {
        physics->SetMass(game.MCMass);
        physics->SetLinearDrag(game.MCLinearDrap);
        physics->SetGravityScale(game.m_Gravity);
        physics->SetBodyType(engine::BodyType::Static);
    }
    // The Stage must sit exactly three levels above the hero. If none is found there, the hero is
    // already dressed and static, but keeps its status and gets no idle animation here.
    const engine::SceneObject* parent = sceneObject().parent();
    const engine::SceneObject* grand = parent ? parent->parent() : nullptr;
    const engine::SceneObject* root = grand ? grand->parent() : nullptr;
    const Stage* stage = root ? root->GetComponent<Stage>() : nullptr;
    if (!stage) {
        return;
    }
    status = stage->CharStatus;
    StandONObject = stage->ObjectStandOn;
    // Recording the position now makes the first Update measure only movement since this point,
    // instead of a jump from an unrelated start.
    if (StandONObject) {
        startStandONObjectMove = StandONObject->transform().position();
    }
    // IdleAnimation reads status, so this must follow its assignment.
    ChangeAnim(IdleAnimation(), true);
}

std::string Character::IdleAnimation() const {
    switch (status) {
        case CHAR_STATUS::NORMAL: {
            // A draw of 4 fails the first test and gives idle2; 9 falls through to idle4.
            const int r = Draw();
            return r <= 3   ? "idle/idle1"
                   : r <= 5 ? "idle/idle2"
                   : r <= 8 ? "idle/idle3"
                            : "idle/idle4";
        }
        case CHAR_STATUS::ON_WALL:
            return Draw() <= 5 ? "idle/idle1" : "idle/idle4";
        case CHAR_STATUS::ON_SLIDE:
            return "idle/idle5";
        case CHAR_STATUS::BALLOON:
            return "idle/idle_ballon";
    }
    return "idle/idle1";
}

void Character::Update() {
    const GameControler& game = GameControler::Instance();
    // Once the hero falls, its shell turns solid, so that it meets other bodies as contacts and no
    // longer as a trigger.
    if (game.m_state == STATE::FALLING && AnimationIs(CurrentAnimation(), "idle")) {
        if (engine::CompositeCollider* shell = composite()) {
            shell->SetTrigger(false);
        }
    }
    if (StandONObject) {
        const glm::vec3 now = StandONObject->transform().position();
        const glm::vec3 delta = now - startStandONObjectMove;
        // Stored before the step is capped, so any excess is dropped: if the object moves 0.05 in
        // one tick, the hero moves 0.03 and does not make up the other 0.02. A zero delta takes
        // the uncapped branch and avoids dividing by zero.
        startStandONObjectMove = now;
        const glm::vec3 from = transform().position();
        const glm::vec3 step = delta;
        const float length = glm::length(step);
        transform().SetPosition(length > kFollowStep ? from + step / length * kFollowStep
                                                     : from + step);
    }
}

bool Character::Reacts() const {
    const GameControler& game = GameControler::Instance();
    return !game.isWin && game.m_state == STATE::FALLING;
}

// The static body holds the hero where it died.
void Character::Die(const std::string& animation, bool loop) {
    if (engine::PhysicsBody* physics = body()) {
        physics->SetBodyType(engine::BodyType::Static);
    }
    ChangeAnim(animation, loop);
}

std::string Character::BleedingDeath() const {
    switch (status) {
        case CHAR_STATUS::NORMAL: {
            const int r = Draw();
            return r <= 2   ? "lose/die_1"
                   : r <= 4 ? "lose/die_2"
                   : r <= 7 ? "lose/die_3"
                            : "lose/die_4";
        }
        case CHAR_STATUS::ON_WALL:
        case CHAR_STATUS::ON_SLIDE:
            return "lose/die_2";
        case CHAR_STATUS::BALLOON:
            return Draw() <= 5 ? "lose/die_ballon1" : "lose/die_ballon2";
    }
    return "lose/die_2";
}

std::string Character::BlastDeath() const {
    switch (status) {
        case CHAR_STATUS::NORMAL:
            return Draw() <= 5 ? "lose/die_canon" : "lose/die_canon2";
        case CHAR_STATUS::ON_WALL:
        case CHAR_STATUS::ON_SLIDE:
            return "lose/die_canon2";
        case CHAR_STATUS::BALLOON:
            return Draw() <= 5 ? "lose/die_ballon1" : "lose/die_ballon2";
    }
    return "lose/die_canon2";
}

void Character::OnContactEnter(const engine::Contact& contact) {
    if (!Reacts() || !AnimationIs(CurrentAnimation(), "idle") || !contact.other) {
        return;
    }
    const std::string& tag = contact.other->tag;
    // A drawn line kills only through a collider whose own object is tagged "Player"; touching
    // another of the hero's colliders does nothing.
    const bool lineOnPlayerPart = tag == "ObjectDraw" && contact.thisCollider &&
                                  contact.thisCollider->sceneObject().tag == "Player";
    if (tag == "ObjectTouchDie" || tag == "Enemy" || lineOnPlayerPart) {
        Bleed(contact, false, nullptr);
        Die(BleedingDeath(), false);
    } else if (tag == "Bomb") {
        Explode();
        Die(BlastDeath(), false);
    } else if (tag == "Cannon") {
        Die(BlastDeath(), false);
    } else if (tag == "Rain") {
        const int r = Draw();
        // The cold deaths loop, unlike the others. A draw of 5 picks lose/die_cold_2.
        Die(r <= 3 ? "lose/die_cold_1" : r <= 6 ? "lose/die_cold_2" : "lose/die_cold_3", true);
        GameControler::Instance().isWin = false;
    } else if (tag == "Blood") {
        Bleed(contact, false, "blood_3");
        Die(BleedingDeath(), false);
    } else if (tag == "Rock") {
        Bleed(contact, true, nullptr);
        Die(BleedingDeath(), false);
    }
}

void Character::OnTriggerEnter(engine::Collider& other) {
    if (!Reacts()) {
        return;
    }
    const std::string& tag = OwnerOf(other).tag;
    if (tag != "Enemy" && tag != "ObjectTouchDie") {
        return;
    }
    if (engine::PhysicsBody* physics = body()) {
        physics->SetBodyType(engine::BodyType::Static);
    }
    // A trigger brings no contact point or normal, so the copy is not placed or turned as Bleed
    // would do.
    if (bloodTemp) {
        engine::Instantiate(*bloodTemp, bloodTemp->parent()).SetActive(true);
    }
    ChangeAnim(Draw() >= 6 ? "lose/die_2" : "lose/die_3", false);
}

void Character::Bleed(const engine::Contact& contact, bool onHero, const char* animation) {
    if (!bloodTemp) {
        return;
    }
    // Blood parented to the hero moves with it; otherwise it becomes a sibling of the template.
    engine::SceneObject* parent = onHero ? &sceneObject() : bloodTemp->parent();
    engine::SceneObject& blood = engine::Instantiate(*bloodTemp, parent);
    // Contact points are flat, so the copy keeps its own depth. With no points it stays where
    // Instantiate put it.
    if (contact.pointCount > 0) {
        blood.transform().SetPosition({contact.points[0], blood.transform().position().z});
    }
    // Up along the contact normal.
    const float degrees = glm::degrees(std::atan2(contact.normal.y, contact.normal.x)) - 90.0f;
    // The 90 degrees taken off make an upward normal (0, 1) mean no turn; (1, 0) gives -90, a
    // quarter turn clockwise.
    blood.transform().SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, degrees))));
    blood.SetActive(true);
    // A null name leaves the copy's animation alone.
    if (animation) {
        if (auto* skeleton = blood.GetComponentInChildren<engine::SkeletalAnimator>()) {
            skeleton->SetAnimation(0, animation, false);
        }
    }
}

void Character::Explode() {
    if (!expTemp) {
        return;
    }
    engine::SceneObject& blast = engine::Instantiate(*expTemp, &sceneObject());
    // Copying the local transform under the hero applies the template's offset relative to the
    // hero.
    blast.transform().CopyLocal(expTemp->transform());
    blast.SetActive(true);
    if (auto* skeleton = blast.GetComponentInChildren<engine::SkeletalAnimator>()) {
        skeleton->SetAnimation(0, Draw() <= 4 ? "exp_2" : "exp_3", false);
    }
}

}  // namespace inkguard
