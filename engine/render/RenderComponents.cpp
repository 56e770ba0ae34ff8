/*
 * Describes the camera, the Renderer base and the three concrete renderers to the component
 * registry. Each chain ties a type to a name, a base and the members it offers by name. The names
 * are plain strings apart from the C++ identifiers, so renaming a member in code does not rename
 * it here. ColorField.h supplies the FieldTraits for members of type Color.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/ColorField.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SegmentRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents() {
    auto& registry = ComponentRegistry::Get();
    // Camera::main looks for it.
    registry.RegisterTags({"MainCamera"});
    // Camera sits directly on Component, unlike the renderers below, which reach Behaviour through
    // Renderer.
    registry.Describe<Camera>("Camera")
        .Base<Component>()
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
    // Renderer is abstract, as its Draw is pure virtual. Describing it lets the types below name
    // it as their base, with layer listed once here instead of in each of them.
    registry.Describe<Renderer>("Renderer").Base<Behaviour>().Field("layer", &Renderer::layer);
    registry.Describe<ShapeRenderer>("ShapeRenderer")
        .Base<Renderer>()
        .Field("shape", &ShapeRenderer::shape)
        .Field("size", &ShapeRenderer::size)
        .Field("radius", &ShapeRenderer::radius)
        .Field("cornerRadius", &ShapeRenderer::cornerRadius)
        .Field("points", &ShapeRenderer::points)
        .Field("offset", &ShapeRenderer::offset)
        .Field("color", &ShapeRenderer::color)
        .Field("outlineColor", &ShapeRenderer::outlineColor)
        .Field("outlineWidth", &ShapeRenderer::outlineWidth);
    registry.Describe<SegmentRenderer>("SegmentRenderer")
        .Base<Renderer>()
        .Field("positions", &SegmentRenderer::positions)
        .Field("width", &SegmentRenderer::width)
        .Field("color", &SegmentRenderer::color)
        .Field("useWorldSpace", &SegmentRenderer::useWorldSpace)
        .Field("loop", &SegmentRenderer::loop)
        .Field("dashLength", &SegmentRenderer::dashLength)
        .Field("gapLength", &SegmentRenderer::gapLength);
    // Only the settings are described; the live particles and the random generator are private
    // state. Play takes no argument and uses burstCount, while Emit takes its own count.
    registry.Describe<ParticleSystem>("ParticleSystem")
        .Base<Renderer>()
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("minSpeed", &ParticleSystem::minSpeed)
        .Field("maxSpeed", &ParticleSystem::maxSpeed)
        .Field("direction", &ParticleSystem::direction)
        .Field("spreadDegrees", &ParticleSystem::spreadDegrees)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Method("Play", &ParticleSystem::Play)
        .Method("Emit", &ParticleSystem::Emit);
}

}  // namespace engine
