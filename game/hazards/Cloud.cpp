/*
 * Runs the rain cloud from Update, which first refreshes raining_ from the round's state and goes
 * no further unless the round is falling. It then starts the sound once, drifts the body and
 * either spawns a drop or advances the timer.
 */
#include "game/hazards/Cloud.h"

#include "audio/SoundDefine.h"
#include "audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/resources/Instantiate.h"
#include "game/GameControler.h"

namespace inkguard {

namespace {

// Seconds between drops, compared before the frame's time is added.
constexpr float kDropPeriod = 0.03f;
// Each tick closes this share of dt of the distance left to the target.
constexpr float kDriftSeconds = 3.0f;
// Drops start this far either side of the cloud body, sliding left.
constexpr float kDropSpread = 2.0f;
constexpr glm::vec2 kDropVelocity{-4.0f, 0.0f};
constexpr float kDropDepth = -1.0f;

}  // namespace

std::string Cloud::HazardState() const {
    // Nothing here clears soundPlaying once it is set, so it separates a cloud that has yet to
    // rain from one that has stopped.
    if (!soundPlaying) {
        return "WAITING";
    }
    return raining_ ? "RAINING" : "STOPPED";
}

void Cloud::Awake() {
    time = 0.0f;
}

bool Cloud::Has(const engine::Ref<engine::SceneObject>& reference, const char* name) {
    if (reference) {
        return true;
    }
    missing_.Warn(*this, name, "that part of its rain is skipped");
    return false;
}

void Cloud::Update() {
    raining_ = GameControler::Instance().m_state == STATE::FALLING;
    if (!raining_) {
        return;
    }
    if (!soundPlaying) {
        SoundManager::Instance().PlaySFX(SoundDefine::k_Rain);
        soundPlaying = true;
    }
    Drift();
    // The tick that drops adds no time. With ticks of 0.02 s the timer reads 0, 0.02 and 0.04 at
    // this test, so the third tick drops and the count starts over.
    if (time >= kDropPeriod) {
        SpawnDrop();
        time = 0.0f;
    } else {
        time += engine::Time::deltaTime();
    }
}

void Cloud::Drift() {
    if (!Has(body, "body") || !Has(moveTarget, "moveTarget")) {
        return;
    }
    const glm::vec3 at = body->transform().position();
    const glm::vec3 target = moveTarget->transform().position();
    // With a tick of 0.02 s, a body 6 units from its target moves 6 * 0.02 / 3 = 0.04 units, and
    // less on each later tick as the gap shrinks.
    const float share = engine::Time::deltaTime() / kDriftSeconds;
    // Depth is pinned to 0 whatever the z of the body or the target.
    body->transform().SetPosition(
        {at.x + share * (target.x - at.x), at.y + share * (target.y - at.y), 0.0f});
}

void Cloud::SpawnDrop() {
    // Returning early does not stop the timer: Update resets it anyway, so the references are
    // tested again one period later.
    if (!Has(body, "body") || !Has(rainDrop, "rainDrop")) {
        return;
    }
    const glm::vec3 at = body->transform().position();
    engine::SceneObject& drop = engine::Instantiate(*rainDrop, &sceneObject());
    const float x = engine::Random::Range(at.x - kDropSpread, at.x + kDropSpread);
    drop.transform().SetPosition({x, at.y, kDropDepth});
    // A drop without a body is still placed and traced; it just gets no starting velocity.
    if (auto* physics = drop.GetComponent<engine::PhysicsBody>()) {
        physics->SetVelocity(kDropVelocity);
    }
    TraceHazard("spawn", *this, {{"position", {x, at.y}}});
}

}  // namespace inkguard
