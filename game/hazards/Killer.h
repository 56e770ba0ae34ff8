#pragma once

#include "engine/routine/Routine.h"
#include "game/hazards/Chaser.h"
#include "game/hazards/ChaserStates.h"

namespace inkguard {

// The killer with a knife: waits frozen, runs from the first touch of a wall or the line once
// the round falls, and attacks when it comes within kAttackDistance of its target, arming its
// knife kKnifeDelay seconds later. Rocks, bombs, cannon balls and "ObjectTouchDie" colliders
// kill it while it runs or attacks. Triggers named "right" and "left" turn it.
class Killer : public Chaser {
public:
    static constexpr float kAttackDistance = 2.7f;
    static constexpr double kKnifeDelay = 0.1;

    std::string_view HazardKind() const override { return "Killer"; }
    std::string HazardState() const override;

    KILLER_MOVE m_move = KILLER_MOVE::LEFT;
    // The point it runs at.
    engine::Ref<engine::SceneObject> targetPos;
    // Effect templates, kept inactive in the killer's template.
    engine::Ref<engine::SceneObject> expTemp;
    // The knife: a child whose polygon collider the template leaves disabled.
    engine::Ref<engine::SceneObject> knife;
    engine::Ref<engine::SceneObject> bloodTemp;
    KILLER_STATE state = KILLER_STATE::NONE;

protected:
    void Awake() override;
    void Update() override;
    void OnContactEnter(const engine::Contact& contact) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Attack();
    void Die(const char* first, const char* second);
    // Arms the knife after the delay; it stays armed.
    engine::Routine EnableKinifeCollsion();
};

}  // namespace inkguard
