#pragma once

#include "game/hazards/Chaser.h"
#include "game/hazards/ChaserStates.h"

namespace inkguard {

// The wolf: waits frozen, runs from the first touch of a wall or the line once the round
// falls, and leaps at its target within kAttackDistance. Rocks, bombs, cannon balls and
// "ObjectTouchDie" colliders kill it while it runs or attacks; a bomb also explodes there.
class Wolf : public Chaser {
public:
    static constexpr float kAttackDistance = 2.5f;

    std::string_view HazardKind() const override { return "Wolf"; }
    std::string HazardState() const override;

    WOLF_MOVE m_move = WOLF_MOVE::LEFT;
    // The point it runs at.
    engine::Ref<engine::SceneObject> targetPos;
    // Effect templates, kept inactive in the wolf's template.
    engine::Ref<engine::SceneObject> expTemp;
    engine::Ref<engine::SceneObject> bloodTemp;
    WOLF_STATE state = WOLF_STATE::NONE;

protected:
    void Awake() override;
    void Update() override;
    void OnContactEnter(const engine::Contact& contact) override;
};

}  // namespace inkguard
