/*
 * Turns elapsed time into poses and colours on an object's tree. Play resolves each curve's target
 * path once into a binding, Update advances the time, and Apply samples the bound curves and
 * writes the values to their targets. The current state is kept by name and looked up again on
 * each Apply, so edits to `states` take effect while it plays. Position, rotation and scale are
 * combined with a stored rest pose, while colour is written as it is.
 */
#include "engine/anim/StateAnimator.h"

#include <cmath>

#include "engine/anim/SkeletalAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SegmentRenderer.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {

namespace {

bool CanColor(const SceneObject& target) {
    return target.GetComponent<ShapeRenderer>() || target.GetComponent<SegmentRenderer>();
}

// A target with both renderers has just its shape coloured.
void SetColor(SceneObject& target, const Color& color) {
    if (auto* shape = target.GetComponent<ShapeRenderer>()) {
        shape->color = color;
    } else if (auto* segment = target.GetComponent<SegmentRenderer>()) {
        segment->color = color;
    }
}

}  // namespace

void StateAnimator::Awake() {
    if (!defaultState.empty()) {
        Play(defaultState);
    }
}

const AnimatorState* StateAnimator::Find(const std::string& stateName) const {
    for (const AnimatorState& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

bool StateAnimator::Play(const std::string& stateName) {
    const AnimatorState* state = Find(stateName);
    if (!state) {
        Log::Error("StateAnimator on '{}' has no state \"{}\"", name(), stateName);
        return false;
    }
    current_ = state->name;
    time_ = 0.0f;
    bindings_.clear();
    for (std::size_t i = 0; i < state->curves.size(); ++i) {
        const StateCurve& curve = state->curves[i];
        SceneObject* target = sceneObject().Find(curve.target);
        if (!target) {
            Log::Error("StateAnimator on '{}', state \"{}\": no object at \"{}\"", name(),
                       state->name, curve.target);
            continue;
        }
        if (curve.property == StateProperty::Color && !CanColor(*target)) {
            Log::Error("StateAnimator on '{}', state \"{}\": '{}' has no shape or line to colour",
                       name(), state->name, target->name);
            continue;
        }
        // Stores the curve's own index, since skipped curves leave gaps: if curve 0 of three has
        // no target, the bindings hold 1 and 2.
        bindings_.push_back({i, target});
    }
    if (!state->animation.empty()) {
        if (auto* animator = sceneObject().GetComponent<SkeletalAnimator>()) {
            animator->SetAnimation(state->track, state->animation, state->loop);
        } else {
            Log::Error("StateAnimator on '{}', state \"{}\": no SkeletalAnimator to play \"{}\"",
                       name(), state->name, state->animation);
        }
    }
    // Shows the pose at time 0 at once instead of waiting for the next Update.
    Apply();
    return true;
}

void StateAnimator::Update() {
    if (current_.empty()) {
        return;
    }
    time_ += Time::deltaTime();
    Apply();
}

bool StateAnimator::IsFinished() const {
    const AnimatorState* state = current_.empty() ? nullptr : Find(current_);
    // A state since removed from `states` counts as not finished.
    return state && !state->loop && time_ >= state->Duration();
}

// Captures the pose on the first request and returns that same one afterwards, across states too,
// as Play leaves rests_ alone. Without it offsets would pile up: with rest x = 2 and a key of 1,
// every Apply gives 3, not 3, 4, 5. The reference points into a vector, so use it before the next
// call can grow that vector.
const StateAnimator::Rest& StateAnimator::RestOf(SceneObject& target) {
    for (const Rest& rest : rests_) {
        if (rest.target == &target) {
            return rest;
        }
    }
    const Transform& t = target.transform();
    rests_.push_back({&target, t.localPosition, t.localRotation, t.localScale});
    return rests_.back();
}

void StateAnimator::Apply() {
    const AnimatorState* state = Find(current_);
    if (!state) {
        return;
    }
    const float duration = state->Duration();
    // A looping state wraps: with duration 2, time 5 samples at 1. The duration check keeps fmod
    // from getting a zero divisor, which would yield NaN.
    const float at = state->loop && duration > 0.0f ? std::fmod(time_, duration) : time_;
    for (const Binding& binding : bindings_) {
        SceneObject* target = binding.target.Get();
        // The target may have gone, or the state's curve list been shortened, since Play made the
        // binding.
        if (!target || binding.curve >= state->curves.size()) {
            continue;
        }
        const StateCurve& curve = state->curves[binding.curve];
        const auto v = curve.keys.Sample(at);
        Transform& t = target->transform();
        switch (curve.property) {
            case StateProperty::Position:
                t.localPosition = RestOf(*target).position + glm::vec3(v[0], v[1], 0.0f);
                break;
            case StateProperty::Rotation:
                t.localRotation = RestOf(*target).rotation *
                                  glm::angleAxis(glm::radians(v[0]), glm::vec3(0, 0, 1));
                break;
            case StateProperty::Scale:
                t.localScale = RestOf(*target).scale * glm::vec3(v[0], v[1], 1.0f);
                break;
            case StateProperty::Color:
                SetColor(*target, {v[0], v[1], v[2], v[3]});
                break;
        }
    }
}

}  // namespace engine
