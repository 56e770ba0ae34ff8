#pragma once

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/EnumNames.h"
#include "game/hazards/Hazard.h"

namespace engine {
class SkeletalAnimator;
}

namespace inkguard {

enum class MAFIA_ATTACK : int { LEFT = 0, RIGHT = 1 };
enum class MAFIA_STATE : int {
    NONE = 0,
    IDLE = 1,
    WAITING = 2,
    ATTACK = 3,
    ATTACKING = 4,
    DIE = 5,
    DIE_BOMB = 6,
    DIEING = 7
};

// The gunman: one bullet, fired sideways 0.2 s after the drawn line or a wall first touches
// him while he waits (he turns dynamic when the line is released, so ground tagged "Wall"
// under him counts). Dies to rocks, bombs, cannon balls, blood and bullets, except while
// already dying; a shot already under way still leaves. Rides along with StandOnObject.
class Mafia : public engine::Behaviour, public Hazard {
public:
    MAFIA_ATTACK m_attack = MAFIA_ATTACK::LEFT;
    // The muzzle, where the bullet starts.
    engine::Ref<engine::SceneObject> bulletStartPos;
    // The one bullet, with its physics body; inactive until fired.
    engine::Ref<engine::SceneObject> bullet;
    // The explosion effect's template (a skeletal animator), inactive.
    engine::Ref<engine::SceneObject> expTemp;
    engine::Ref<engine::SceneObject> StandOnObject;
    glm::vec3 posStartMove{0.0f};
    MAFIA_STATE state = MAFIA_STATE::NONE;

    std::string_view HazardKind() const override { return "Mafia"; }
    std::string HazardState() const override;

protected:
    void Awake() override;
    void Update() override;
    void OnContactEnter(const engine::Contact& contact) override;

private:
    void StepState();
    void RideAlong();
    engine::Routine BulletFLy();
    void Explode();
    void SetAnimation(const char* name, bool loop);
    engine::SkeletalAnimator* animator() const;
    // Warns, once for each `what`, that the template lacks it.
    void WarnMissing(std::string_view what);

    MissingPieces missing_;
};

}  // namespace inkguard

template <>
struct engine::EnumNames<inkguard::MAFIA_ATTACK> {
    static constexpr std::array<std::string_view, 2> names{"LEFT", "RIGHT"};
};

template <>
struct engine::EnumNames<inkguard::MAFIA_STATE> {
    static constexpr std::array<std::string_view, 8> names{
        "NONE", "IDLE", "WAITING", "ATTACK", "ATTACKING", "DIE", "DIE_BOMB", "DIEING"};
};
