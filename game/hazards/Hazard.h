#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Behaviour;
class SceneObject;
}  // namespace engine

namespace inkguard {

// What every hazard shows of itself to the probe and the tests, whatever its type. A hazard
// behaviour derives from engine::Behaviour and from this.
class Hazard {
public:
    virtual ~Hazard() = default;
    // The kind the report names: "Bomb", "Rock", "SpikeBall", ...
    virtual std::string_view HazardKind() const = 0;
    // Its state now: an enumeration value's name, or the animation that stands for it.
    virtual std::string HazardState() const = 0;
};

// Physics body settings a hazard takes from the game's tuning values when it is created; the
// unset ones stay as the template has them.
struct BodyTuning {
    std::optional<float> gravityScale = {};
    std::optional<float> mass = {};
    std::optional<float> linearDrag = {};
    std::optional<float> angularDrag = {};
};

// Applies tuning to the physics body on the hazard's own object. A hazard whose template lacks
// the body gets one warning naming it, and plays on without.
void ApplyBodyTuning(const engine::Behaviour& hazard, const BodyTuning& tuning);

// Tells whoever observes the run (the probe, tests) that a hazard did something notable:
// event is "explosion", "shot", "spawn" (a drop or bullet), "attack" or "death". The event
// carries the hazard's kind and its object's path in the stage, plus detail's members.
void TraceHazard(std::string_view event, const engine::Behaviour& hazard,
                 const nlohmann::json& detail = nlohmann::json::object());

// Says once per missing piece and hazard that its template lacks something the hazard uses:
// "<Kind> on '<path>' has no <what>; <skipped>".
class MissingPieces {
public:
    void Warn(const engine::Behaviour& hazard, std::string_view what,
              std::string_view skipped = "that step is skipped");

private:
    std::vector<std::string> warned_;
};

// Effects a hazard spawns beside itself draw at this depth, in front of the stage.
inline constexpr float kEffectDepth = -1.0f;

// Places an active copy of `effect` (an inactive template) beside `at`: under at's parent, at its
// x and y, at kEffectDepth, playing `animation` once on its skeletal animator. Returns false when
// the copy has no skeletal animator to play it.
bool SpawnEffect(const engine::SceneObject& effect, const engine::SceneObject& at,
                 const std::string& animation);

// The object's path below the stage it belongs to ("Hazards/Bomb"), or its name outside one.
std::string PathInStage(const engine::Behaviour& behaviour);

}  // namespace inkguard
