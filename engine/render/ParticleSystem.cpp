/*
 * Simulates and draws short-lived particles. Emit adds them at the object's position, Update
 * moves, ages and removes them, and Draw turns those left into circles. Once emitted, a particle
 * no longer follows the object.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Tessellate.h"

namespace engine {

void ParticleSystem::Awake() {
    // Seeded before Play, which already draws from it; the same id gives the same sequence.
    random_.seed(static_cast<std::uint32_t>(InstanceId()));
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Emit(int count) {
    const glm::vec2 origin(transform().position());
    for (int i = 0; i < count; ++i) {
        // Subtracting a half centres the spread: with direction 90 and spreadDegrees 60, a draw of
        // 0 gives 60 degrees and 0.5 gives 90.
        const float degrees = direction + (UnitFloat(random_) - 0.5f) * spreadDegrees;
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float speed = minSpeed + (maxSpeed - minSpeed) * UnitFloat(random_);
        particles_.push_back(
            {origin, speed * glm::vec2(std::cos(radians), std::sin(radians)), 0.0f});
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        // Velocity changes first, so the move below already uses this frame's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleSystem::Draw(const DrawContext& context, Mesh& mesh) const {
    for (const Particle& p : particles_) {
        // With a lifetime of zero, a particle may be drawn before Update removes it; it then shows
        // its end state instead of dividing by zero.
        const float t = lifetime > 0 ? p.age / lifetime : 1.0f;
        const float size = startSize + (endSize - startSize) * t;
        Tessellate::Circle(mesh, context.Screen(p.position), size * 0.5f * context.pixelsPerUnit,
                           Lerp(startColor, endColor, t));
    }
}

}  // namespace engine
