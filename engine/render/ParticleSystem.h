#pragma once

#include <random>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Bursts of round particles in world space: each flies from the object's position at a random
// angle within `spreadDegrees` around `direction`, falls with `gravity`, shrinks from
// `startSize` to `endSize` and fades from `startColor` to `endColor` over `lifetime` seconds.
// Its randomness is its own, so effects never change the game's random draws.
class ParticleSystem : public Renderer {
public:
    int burstCount = 20;
    bool playOnAwake = false;
    float lifetime = 1.0f;
    float minSpeed = 2.0f;
    float maxSpeed = 5.0f;
    // Degrees, 0 = +x, 90 = up.
    float direction = 90.0f;
    float spreadDegrees = 360.0f;
    glm::vec2 gravity{0.0f, -9.81f};
    float startSize = 0.2f;
    float endSize = 0.05f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};

    // Emits a burst of `burstCount` particles.
    void Play() { Emit(burstCount); }
    void Emit(int count);
    std::size_t aliveCount() const { return particles_.size(); }

    void Awake() override;
    void Update() override;
    void Draw(const DrawContext& context, Mesh& mesh) const override;

private:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
    };
    std::vector<Particle> particles_;
    std::mt19937 random_{7};
};

}  // namespace engine
