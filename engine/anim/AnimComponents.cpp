/*
 * Publishes the two animator components to the component registry, giving each its base type and
 * the fields and methods reachable by name.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/AnimatorStateField.h"
#include "engine/anim/SkeletalAnimator.h"
#include "engine/anim/StateAnimator.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() {
    auto& registry = ComponentRegistry::Get();
    // The quoted names are independent of the C++ ones, so renaming a member leaves its registered
    // name as it was. Changing a quoted name changes what lookups by name must use.
    registry.Describe<SkeletalAnimator>("SkeletalAnimator")
        .Base<Renderer>()
        .Field("skeleton", &SkeletalAnimator::skeleton)
        .Field("AnimationName", &SkeletalAnimator::AnimationName)
        .Field("loop", &SkeletalAnimator::loop)
        .Field("timeScale", &SkeletalAnimator::timeScale)
        .Field("skins", &SkeletalAnimator::skins)
        .Method("SetAnimation", &SkeletalAnimator::SetAnimation)
        .Method("AddAnimation", &SkeletalAnimator::AddAnimation)
        .Method("SetSkins", &SkeletalAnimator::SetSkins)
        .Method("SetSlotsToSetupPose", &SkeletalAnimator::SetSlotsToSetupPose);
    registry.Describe<StateAnimator>("StateAnimator")
        .Base<Behaviour>()
        .Field("states", &StateAnimator::states)
        .Field("defaultState", &StateAnimator::defaultState)
        .Method("Play", &StateAnimator::Play);
}

}  // namespace engine
