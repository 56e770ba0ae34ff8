#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace engine {

class SceneObject;

// Plays named states (AnimatorState) on its object: a state may start a skeletal animation
// on the object's SkeletalAnimator and drive positions, rotations, scales and colours of the
// object's tree by keys, in game time. On Awake it plays `defaultState` when one is named.
// A finished state holds its last keys. An unknown state, a curve target that is not there
// or a state's animation without a SkeletalAnimator is reported, naming the object and the
// state; an unknown state changes nothing.
class StateAnimator : public Behaviour {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;

    void Awake() override;
    void Update() override;

    // Starts the state from its beginning (again, if it is the current one); false when
    // there is no such state.
    bool Play(const std::string& stateName);
    // "" before any state played.
    const std::string& CurrentState() const { return current_; }
    // Seconds the current state has played.
    float StateTime() const { return time_; }
    // The current state has reached its end; never for a looping one.
    bool IsFinished() const;

private:
    // A curve of the current state (by index: `states` may be edited) and its target.
    struct Binding {
        std::size_t curve;
        Ref<SceneObject> target;
    };
    struct Rest {
        Ref<SceneObject> target;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    const AnimatorState* Find(const std::string& stateName) const;
    const Rest& RestOf(SceneObject& target);
    void Apply();

    std::string current_;
    float time_ = 0.0f;
    std::vector<Binding> bindings_;
    // Poses the targets had when this animator first moved them: curves are relative.
    std::vector<Rest> rests_;
};

}  // namespace engine
