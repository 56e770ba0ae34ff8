/*
 * Fills the shared ComponentRegistry with the engine's component types. Component and Behaviour
 * are described first, then the render, physics, joint, animation and UI groups through their own
 * functions, and last SceneLoader and AudioSource, each naming its base type.
 */
#include "engine/app/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/app/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/JointComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents() {
    auto& registry = ComponentRegistry::Get();
    registry.Describe<Component>("Component");
    registry.Describe<Behaviour>("Behaviour").Base<Component>();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterJointComponents();
    RegisterAnimComponents();
    RegisterUiComponents();
    registry.Describe<SceneLoader>("SceneLoader")
        .Base<Behaviour>()
        .Field("buildIndex", &SceneLoader::buildIndex);
    // Of the source's own methods only Play and Stop are registered; isPlaying can be reached from
    // C++ alone.
    registry.Describe<AudioSource>("AudioSource")
        .Base<Component>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
